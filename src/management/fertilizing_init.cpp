// Reader of the FERTILIZING section: the fertilizing flag and the twelve event tables
// (application days, amount, nitrate, ammonium and carbon contents, the four litter shares,
// dissolution fraction, utilized share, N2O emission factor). Fills fertilizing_struct; the
// fertilizer pool on the field starts empty.
#include "zan/io.h"
#include "zan/management.h"

namespace zan {

int fertilizing_init(file &init, const control_struct &ctrl, fertilizing_struct &FRZ)
{
    FRZ = fertilizing_struct{};
    mgm_source source;
    const mgm_flag_texts texts{
        "But it is not a problem (it is only due to the reading of fertilizing file)",
        "INFORMATION: fertilizing information from file",
        "Error reading fertilizing calculating file"};
    int status = mgm_section_start(init, ctrl, "FERTILIZING", texts, source);
    if (status == 0) {
        FRZ.FRZ_flag = source.flag;
        status = mgm_read_tables(
            init, ctrl, source, "Error opening FRZ_file, fertilizing_int",
            {{&FRZ.FRZdays_array, "Error reading FRZdays"},
             {&FRZ.fertilizer_array, "Error reading fertilizer"},
             {&FRZ.Ncontent_array, "Error reading prop. of the nitrate_content"},
             {&FRZ.NH3content_array, "Error reading ammonium_content"},
             {&FRZ.Ccontent_array, "Error reading carbon_content"},
             {&FRZ.litr_flab_array, "Error reading litr_flab"},
             {&FRZ.litr_fucel_array, "Error reading litr_fucel"},
             {&FRZ.litr_fscel_array, "Error reading litr_fscel"},
             {&FRZ.litr_flig_array, "Error reading litr_flig"},
             {&FRZ.dissolv_coeff_array, "Error reading dissolv_coeff"},
             {&FRZ.utiliz_coeff_array, "Error reading utilization_coeff"},
             {&FRZ.EFfert_N2O, "Error reading fertilization emission factor of N2O"}});
    }
    // The field pool and the fractions in force keep their empty start values.
    FRZ.mgmd = -1;
    return status;
}

} // namespace zan
