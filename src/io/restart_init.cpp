// Reader of the RESTART section: whether the run starts from a restart record and whether it
// leaves one. The input restart file is opened here and stays open for the entry point. The
// output restart file is only checked for being writable: it is neither created nor emptied
// while the INI file is read, because the record is written at the end of a successful run
// to a temporary file that then replaces it, so a run that reads and writes the same restart
// file keeps its input, and a failed run keeps the previous record.
#include <cstdio>
#include <string>

#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"
#include "zan/run_files.h"

namespace zan {

namespace {

// True when `name` can later be written: an existing file is opened for update without being
// truncated, a missing one is created exclusively and removed again.
bool restart_output_writable(const std::string &written_name)
{
    const std::string name = run_path(written_name);
    if (std::FILE *existing = std::fopen(name.c_str(), "r+b")) {
        std::fclose(existing);
        return true;
    }
    if (std::FILE *created = std::fopen(name.c_str(), "wbx")) {
        std::fclose(created);
        std::remove(name.c_str());
        return true;
    }
    return false;
}

// The name of the output restart file, checked for being writable.
int scan_restart_output(file &init, file &out_restart)
{
    std::string name;
    if (scan_value(init, name, FILE_NAME_MAX) != 0) {
        con_print("Error reading filename from %s... Exiting\n", init.name.c_str());
        return 1;
    }
    out_restart.name = name;
    if (!restart_output_writable(name)) {
        con_print("Can't open %s for binary write\n", name.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int restart_init(file &init, restart_ctrl_struct &restart)
{
    int status = scan_keyword(init, "RESTART", "Error reading keyword for restart data",
                              "Expecting keyword --> %s in file %s\n");
    if (status == 0 && scan_value(init, restart.read_restart) != 0) {
        con_print("Error reading input restart flag\n");
        status = 1;
    }
    if (status == 0 && scan_value(init, restart.write_restart) != 0) {
        con_print("Error reading output restart flag\n");
        status = 1;
    }
    if (status == 0 && scan_value(init, restart.keep_metyr) != 0) {
        con_print("Error reading keep_metyr flag\n");
        status = 1;
    }
    if (status == 0) {
        std::string name;
        if (restart.read_restart != 0) {
            if (scan_open(init, restart.in_restart, 'r') != 0) {
                con_print("Error opening input restart file\n");
                status = 1;
            }
        } else if (scan_value(init, name) != 0) {
            con_print("Error scanning input restart filename\n");
            status = 1;
        }
    }
    if (status == 0) {
        std::string name;
        if (restart.write_restart != 0) {
            if (scan_restart_output(init, restart.out_restart) != 0) {
                con_print("Error opening output restart file\n");
                status = 1;
            }
        } else if (scan_value(init, name) != 0) {
            con_print("Error scanning output restart filename\n");
            status = 1;
        }
    }
    return status;
}

} // namespace zan
