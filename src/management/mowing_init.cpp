// Reader of the MOWING section: the mowing flag, the choice between mowing on event days and
// mowing by leaf area index with its two LAI limits, and the three event tables (mowing days,
// LAI left after the cut, carried-off share). Fills mowing_struct.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"
#include "zan/management.h"

namespace zan {

namespace {

// The mode switch and the two LAI limits of the LAI mode.
int read_lai_mode(file &init, mowing_struct &MOW)
{
    if (scan_value(init, MOW.fixday_or_fixLAI_flag) != 0) {
        con_print("Error reading fixday_or_fixLAI_flag\n");
        return 1;
    }
    if (scan_value(init, MOW.fixLAI_befMOW) != 0) {
        con_print("Error reading fixLAI_befMOW\n");
        return 1;
    }
    if (scan_value(init, MOW.fixLAI_aftMOW) != 0) {
        con_print("Error reading fixLAI_aftMOW\n");
        return 1;
    }
    return 0;
}

// The two LAI limits of the LAI mode, when mowing is on in that mode.
int check_lai_mode(const mowing_struct &MOW)
{
    if (MOW.MOW_flag == 0 || MOW.fixday_or_fixLAI_flag == 0) {
        return 0;
    }
    if (MOW.fixLAI_befMOW < 0.0 || MOW.fixLAI_aftMOW < 0.0) {
        con_print("Error in the MOWING section: the LAI limits of the LAI mode (%g, %g) must "
                  "not be negative\n",
                  MOW.fixLAI_befMOW, MOW.fixLAI_aftMOW);
        return 1;
    }
    return 0;
}

} // namespace

int mowing_init(file &init, const control_struct &ctrl, mowing_struct &MOW)
{
    MOW = mowing_struct{};
    mgm_source source;
    const mgm_flag_texts texts{
        "But it is not a problem (it is only due to the reading of mowing file)",
        "INFORMATION: mowing information from file", "Error reading mowing calculating file"};
    int status = mgm_section_start(init, ctrl, "MOWING", texts, source);
    if (status == 0) {
        MOW.MOW_flag = source.flag;
        status = read_lai_mode(init, MOW);
    }
    if (status == 0) {
        status =
            mgm_read_tables(init, ctrl, source, "Error opening MOW_file, mowing_int",
                            {{&MOW.MOWdays_array, "Error reading MOWdays_array"},
                             {&MOW.LAI_limit_array, "Error reading LAI_limit_array"},
                             {&MOW.transport_coeff_array, "Error reading transport_coeff_array"}});
    }
    if (status == 0) {
        status = check_lai_mode(MOW);
    }
    if (status == 0) {
        status = mgm_check_events(
            "MOWING", MOW.MOW_flag, {&MOW.MOWdays_array, "mowing days"},
            {{&MOW.LAI_limit_array, "LAI left after the cut", 0.0},
             {&MOW.transport_coeff_array, "carried-off share of the cut (%)", 0.0, 100.0}});
    }
    MOW.mgmd = -1;
    return status;
}

} // namespace zan
