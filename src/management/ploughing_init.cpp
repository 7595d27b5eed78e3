// Reader of the PLOUGHING section: the ploughing flag and the three event tables (ploughing
// days, depth codes, dissolution fractions of the ploughing pool). Fills ploughing_struct;
// the ploughing pool starts empty.
#include "zan/io.h"
#include "zan/management.h"

namespace zan {

int ploughing_init(file &init, const control_struct &ctrl, ploughing_struct &PLG)
{
    PLG = ploughing_struct{};
    mgm_source source;
    const mgm_flag_texts texts{
        "But it is not a problem (it is only due to the reading of ploughing file)",
        "INFORMATION: ploughing information from file", "Error reading ploughing calculating file"};
    int status = mgm_section_start(init, ctrl, "PLOUGHING", texts, source);
    if (status == 0) {
        PLG.PLG_flag = source.flag;
        status = mgm_read_tables(init, ctrl, source, "Error opening PLG_file, ploughing_int",
                                 {{&PLG.PLGdays_array, "Error reading first day of ploughing"},
                                  {&PLG.PLGdepths_array, "Error reading depth of ploughing"},
                                  {&PLG.dissolv_coeff_array, "Error reading dissolv_coeff_array"}});
    }
    // The depth code is checked on the ploughing day itself.
    if (status == 0) {
        status = mgm_check_events(
            "PLOUGHING", PLG.PLG_flag, {&PLG.PLGdays_array, "ploughing days"},
            {{&PLG.dissolv_coeff_array, "dissolution fraction of ploughed litter", 0.0, 1.0}});
    }
    // The ploughing pool and its dissolution fraction keep their empty start values.
    PLG.mgmd = -1;
    return status;
}

} // namespace zan
