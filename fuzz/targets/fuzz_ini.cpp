// Fuzz target of the INI file. The input is a bundle: the INI file, then the files it names
// (weather, ecophysiological constants, annual values, management calendars). The first line
// and the section readers run in the program's order until one fails, and END_INIT closes
// the file. Every file the readers open or create must stay in the scratch directory: see
// names_stay_inside.
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "zan/bundles.h"
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

namespace {

constexpr std::string_view INI_NAME = "fuzz.ini";
constexpr int HEADER_BUFFER = 100; // the program keeps at most 99 characters of the first line

// What the INI sections fill, as in the program.
struct ini_records {
    point_struct point;
    zanin_struct zanin;
    restart_ctrl_struct restart;
    climchange_struct scc;
    output_struct output;
};

int read_header(file &ini, point_struct &point)
{
    char line[HEADER_BUFFER] = {};
    if (std::fgets(line, HEADER_BUFFER, ini.ptr.get()) == nullptr) {
        con_print("Error reading header string: pointzan\n");
        return 1;
    }
    point.header = line;
    return 0;
}

// The sections up to the output settings, then the files of on-screen output.
int read_run_sections(file &ini, ini_records &r)
{
    zanin_struct &in = r.zanin;
    if (met_init(ini, r.point) != 0 || restart_init(ini, r.restart) != 0 ||
        time_init(ini, in.ctrl) != 0 || scc_init(ini, r.scc) != 0 ||
        co2_init(ini, in.co2, in.ctrl.simyears) != 0 ||
        ndep_init(ini, in.ndep, in.ctrl.simyears) != 0 || sitec_init(ini, in.sitec) != 0 ||
        epc_init(ini, in.epc, in.ctrl) != 0 || wstate_init(ini, in.sitec, in.ws) != 0 ||
        cnstate_init(ini, in.epc, in.cs, in.cinit, in.ns) != 0 || GSI_init(ini, in.GSI) != 0 ||
        output_init(ini, r.output) != 0) {
        return 1;
    }
    in.ctrl.onscreen = r.output.onscreen;
    if (r.output.onscreen != 0 &&
        (file_open(r.output.control_file, 'o') != 0 || file_open(in.GSI.GSI_file, 'o') != 0)) {
        return 1;
    }
    return 0;
}

// The management sections and the closing keyword.
int read_management_sections(file &ini, ini_records &r)
{
    zanin_struct &in = r.zanin;
    const control_struct &ctrl = in.ctrl;
    if (planting_init(ini, ctrl, in.PLT) != 0 || thinning_init(ini, ctrl, in.THN) != 0 ||
        mowing_init(ini, ctrl, in.MOW) != 0 || grazing_init(ini, ctrl, in.GRZ) != 0 ||
        harvesting_init(ini, ctrl, in.HRV) != 0 || ploughing_init(ini, ctrl, in.PLG) != 0 ||
        fertilizing_init(ini, ctrl, in.FRZ) != 0 || irrigation_init(ini, ctrl, in.IRG) != 0) {
        return 1;
    }
    return end_init(ini);
}

// False when a file name read from the INI text could leave the working directory. A name is
// read as a token starting behind blanks, or directly behind a number read before it on the
// same line (a digit or a decimal point). It leaves the directory when it starts with '/' or
// has a ".." part; a name with a '/' elsewhere needs a directory inside the scratch
// directory, and the readers create none. So a '/' at the start of the text or behind a
// blank, a digit or a '.' puts the text outside this target; comments like "kgC/m2" remain.
bool names_stay_inside(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '/') {
            continue;
        }
        if (i == 0) {
            return false;
        }
        const auto before = static_cast<unsigned char>(text[i - 1]);
        if (std::isspace(before) != 0 || std::isdigit(before) != 0 || before == '.') {
            return false;
        }
    }
    return true;
}

} // namespace

int fuzz_ini(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::string_view ini_text;
    std::vector<fuzz::named_file> extra;
    if (!fuzz::split_bundle(input, INI_NAME, ini_text, extra) || !names_stay_inside(ini_text)) {
        return fuzz::NOT_AN_INPUT;
    }
    const fuzz::scratch_dir dir;
    if (!dir.ok() || !fuzz::write_file(dir / INI_NAME, ini_text) ||
        !fuzz::write_bundle(dir, extra)) {
        fuzz::environment_failure("the INI bundle cannot be written to a scratch directory");
    }
    const fuzz::working_dir in_dir(dir.path());
    if (!in_dir.ok()) {
        fuzz::environment_failure("cannot work in the scratch directory");
    }

    std::string messages;
    int status = 1;
    {
        const console_capture capture(messages);
        auto records = std::make_unique<ini_records>();
        file ini;
        ini.name = INI_NAME;
        status = file_open(ini, 'i') != 0 || read_header(ini, records->point) != 0 ||
                         read_run_sections(ini, *records) != 0 ||
                         read_management_sections(ini, *records) != 0
                     ? 1
                     : 0;
    }
    return fuzz::reported(status, messages);
}

} // namespace zan
