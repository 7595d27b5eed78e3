// Fuzz target of the restart record: the input is the restart file. A whole record is then
// taken over by a run that keeps the weather year of the record, so the stored weather-year
// position is checked against the run's three weather years. An accepted position outside the
// weather record would index the weather arrays out of range: the target aborts on it.
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/restart_io.h"
#include "zan/run.h"

namespace zan {

namespace {

constexpr std::string_view RESTART_NAME = "fuzz.rst";
constexpr int MET_YEARS = 3; // weather years of the run

// C:N ratios of a woody plant; soft stems carry no nitrogen (ratio 0).
epconst_struct woody_ratios()
{
    epconst_struct epc{};
    epc.leaf_cn = 25.0;
    epc.froot_cn = 45.0;
    epc.fruit_cn = 30.0;
    epc.softstem_cn = 0.0;
    epc.livewood_cn = 50.0;
    epc.deadwood_cn = 300.0;
    return epc;
}

// restart_read and restart_input as a restarted run calls them.
int read_and_take_over(file &in, int &metyr)
{
    restart_data_struct restart{};
    if (restart_read(in, restart) != 0) {
        con_print("Error reading restart file %s: the file does not hold a whole restart "
                  "record\n",
                  in.name.c_str());
        return 1;
    }
    control_struct ctrl{};
    ctrl.keep_metyr = 1;
    ctrl.metyears = MET_YEARS;
    wstate_struct ws{};
    cstate_struct cs{};
    nstate_struct ns{};
    epvar_struct epv{};
    return restart_input(ctrl, woody_ratios(), restart, ws, cs, ns, epv, metyr);
}

} // namespace

int fuzz_restart(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const fuzz::scratch_dir dir;
    if (!dir.ok() || !fuzz::write_file(dir / RESTART_NAME, input)) {
        fuzz::environment_failure("the restart file cannot be written to a scratch directory");
    }

    std::string messages;
    int status = 1;
    int metyr = -1;
    {
        const console_capture capture(messages);
        file in;
        in.name = dir / RESTART_NAME;
        if (file_open(in, 'r') != 0) {
            fuzz::environment_failure("the restart file cannot be opened");
        }
        status = read_and_take_over(in, metyr);
    }
    if (status == 0 && (metyr < 0 || metyr >= MET_YEARS)) {
        std::abort();
    }
    return fuzz::reported(status, messages);
}

} // namespace zan
