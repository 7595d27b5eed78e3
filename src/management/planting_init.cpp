// Reader of the management banner and the PLANTING section: the planting flag and the four
// event tables (planting days, seed quantity, seed carbon content, utilized share of the
// seed). Fills planting_struct; no crop is in the field at the start.
#include "zan/ini.h"
#include "zan/io.h"
#include "zan/management.h"

namespace zan {

namespace {

constexpr const char *BANNER_LINE = "-------------------";

// The three keyword lines that open the management part of the INI file.
int read_banner(file &init)
{
    for (const char *keyword : {BANNER_LINE, "MANAGEMENT_SECTION", BANNER_LINE}) {
        if (scan_keyword(init, keyword, "Error reading keyword for management section",
                         "Expecting keyword --> %s in file %s\n") != 0) {
            return 1;
        }
    }
    return 0;
}

} // namespace

int planting_init(file &init, const control_struct &ctrl, planting_struct &PLT)
{
    PLT = planting_struct{};
    if (read_banner(init) != 0) {
        return 1;
    }
    mgm_source source;
    const mgm_flag_texts texts{
        "But it is not a problem (it is only due to the reading of planting file)",
        "INFORMATION: planting information from file", "Error reading planting calculating file"};
    int status = mgm_section_start(init, ctrl, "PLANTING", texts, source);
    if (status == 0) {
        PLT.PLT_flag = source.flag;
        status = mgm_read_tables(init, ctrl, source, "Error opening PLT_file, planting_int",
                                 {{&PLT.PLTdays_array, "Error reading PLTdays_array"},
                                  {&PLT.seed_quantity_array, "Error reading seed_quantity_array"},
                                  {&PLT.seed_carbon_array, "Error reading seed_carbon_array"},
                                  {&PLT.utiliz_coeff_array, "Error reading utiliz_coeff_array"}});
    }
    if (status == 0) {
        status = mgm_check_events(
            "PLANTING", PLT.PLT_flag, {&PLT.PLTdays_array, "planting days"},
            {{&PLT.seed_quantity_array, "seed quantity", 0.0},
             {&PLT.seed_carbon_array, "carbon content of the seed (%)", 0.0, 100.0},
             {&PLT.utiliz_coeff_array, "utilized share of the seed (%)", 0.0, 100.0}});
    }
    PLT.mgmd = -1;
    PLT.afterPLT = 0;
    return status;
}

} // namespace zan
