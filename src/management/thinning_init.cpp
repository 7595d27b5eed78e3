// Reader of the THINNING section: the thinning flag and the four event tables (thinning
// days, removed fraction, carried-off shares of stems and of leaves and fruit). Fills
// thinning_struct.
#include "zan/io.h"
#include "zan/management.h"

namespace zan {

// Runs three steps in a chain, section start, table reading and event check, each entered only
// while status is 0, so the first failure's code is what the caller gets back.
int thinning_init(file &init, const control_struct &ctrl, thinning_struct &THN)
{
    // Clears results of an earlier call, so a failure below cannot leave old tables behind.
    THN = thinning_struct{};
    mgm_source source;
    const mgm_flag_texts texts{
        "But it is not a problem (it is only due to the reading of thinning file)",
        "INFORMATION: thinning information from file", "Error reading thinning calculating file"};
    int status = mgm_section_start(init, ctrl, "THINNING", texts, source);
    if (status == 0) {
        // Stored before the tables are read, so the flag stays set even when reading them fails.
        THN.THN_flag = source.flag;
        status =
            mgm_read_tables(init, ctrl, source, "Error opening THN_file, thinning_int",
                            {{&THN.THNdays_array, "Error reading first day of thinning"},
                             {&THN.thinning_rate_array, "Error reading thinninng rate"},
                             {&THN.transpcoeff_woody_array, "Error reading transpcoeff_woody"},
                             {&THN.transpcoeff_nwoody_array, "Error reading transpcoeff_nwoody"}});
    }
    // Units differ between tables: 30 fits the percentage shares but exceeds the rate's upper
    // bound of 1.0, where thirty percent is 0.3.
    if (status == 0) {
        status = mgm_check_events(
            "THINNING", THN.THN_flag, {&THN.THNdays_array, "thinning days"},
            {{&THN.thinning_rate_array, "thinning rate (fraction)", 0.0, 1.0},
             {&THN.transpcoeff_woody_array, "carried-off share of stems (%)", 0.0, 100.0},
             {&THN.transpcoeff_nwoody_array, "carried-off share of leaves and fruit (%)", 0.0,
              100.0}});
    }
    // Reached on failure too; must follow the reset, which would overwrite it.
    THN.mgmd = -1;
    return status;
}

} // namespace zan
