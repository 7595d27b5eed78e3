// Reader of the HARVESTING section: the harvesting flag and the three event tables (harvest
// days, soft stem carbon left as snag, carried-off share). Fills harvesting_struct; no
// harvest has happened at the start.
#include "zan/io.h"
#include "zan/management.h"

namespace zan {

int harvesting_init(file &init, const control_struct &ctrl, harvesting_struct &HRV)
{
    HRV = harvesting_struct{};
    mgm_source source;
    const mgm_flag_texts texts{
        "But it is not a problem (it is only due to the reading of harvesting file)",
        "INFORMATION: harvesting information from file",
        "Error reading harvesting calculating file"};
    int status = mgm_section_start(init, ctrl, "HARVESTING", texts, source);
    if (status == 0) {
        HRV.HRV_flag = source.flag;
        status = mgm_read_tables(init, ctrl, source, "Error opening HRV_file  (harvesting_init)",
                                 {{&HRV.HRVdays_array, "Error reading first day of harvesting"},
                                  {&HRV.snag_array, "Error reading LAI_snag"},
                                  {&HRV.transport_coeff_array, "Error reading transport_coef"}});
    }
    if (status == 0) {
        status = mgm_check_events(
            "HARVESTING", HRV.HRV_flag, {&HRV.HRVdays_array, "harvest days"},
            {{&HRV.snag_array, "snag left standing", 0.0},
             {&HRV.transport_coeff_array, "carried-off share of the harvest (%)", 0.0, 100.0}});
    }
    HRV.mgmd = -1;
    HRV.afterHRV = 0;
    return status;
}

} // namespace zan
