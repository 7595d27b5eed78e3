// Reader of the IRRIGATION section: the irrigation flag and the two event tables (irrigation
// days, water applied). Fills irrigation_struct.
#include "zan/io.h"
#include "zan/management.h"

namespace zan {

// Each step runs only while status is 0, so the first failure skips the later reads and its status
// is returned.
int irrigation_init(file &init, const control_struct &ctrl, irrigation_struct &IRG)
{
    IRG = irrigation_struct{};
    mgm_source source;
    const mgm_flag_texts texts{
        "But it is not a problem (it is only due to the reading of irrigation file)",
        "INFORMATION: irrigation information from file",
        "Error reading irrigation calculating file"};
    int status = mgm_section_start(init, ctrl, "IRRIGATION", texts, source);
    if (status == 0) {
        IRG.IRG_flag = source.flag;
        // The tables are scanned in sequence, so their order here must match the input: days
        // first, then quantities.
        status = mgm_read_tables(init, ctrl, source, "Error opening IRG_file, irrigation_int",
                                 {{&IRG.IRGdays_array, "Error reading IRGdays_array"},
                                  {&IRG.IRGquantity_array, "Error reading H2Oquantity_array"}});
    }
    if (status == 0) {
        // Amounts are checked only where the day is not negative: day -1 with amount -5 passes,
        // day 120 with -5 is refused.
        status =
            mgm_check_events("IRRIGATION", IRG.IRG_flag, {&IRG.IRGdays_array, "irrigation days"},
                             {{&IRG.IRGquantity_array, "water applied", 0.0}});
    }
    // No event is marked until management() sets the day's column.
    IRG.mgmd = -1;
    return status;
}

} // namespace zan
