// Reader of the FERTILIZING section: the fertilizing flag and the twelve event tables
// (application days, amount, nitrate, ammonium and carbon contents, the four litter shares,
// dissolution fraction, utilized share, N2O emission factor). Fills fertilizing_struct; the
// fertilizer pool on the field starts empty.
#include "zan/console.h"
#include "zan/constants.h"
#include "zan/io.h"
#include "zan/management.h"

namespace zan {

namespace {

// Only a release with nitrate brings anything to the soil: an application without nitrate
// but with ammonium or carbon dissolves and emits N2O, and its nitrogen and carbon reach no
// pool.
void warn_without_nitrate(const fertilizing_struct &FRZ)
{
    if (FRZ.FRZ_flag == 0) {
        return;
    }
    const std::size_t rows = FRZ.FRZdays_array[0].size();
    for (std::size_t ny = 0; ny < rows; ++ny) {
        for (std::size_t md = 0; md < static_cast<std::size_t>(N_MGMDAYS); ++md) {
            if (FRZ.FRZdays_array[md][ny] >= 0.0 && FRZ.Ncontent_array[md][ny] == 0.0 &&
                (FRZ.NH3content_array[md][ny] > 0.0 || FRZ.Ccontent_array[md][ny] > 0.0)) {
                con_print("WARNING: the fertilizer of column %d, row %d holds no nitrate: its "
                          "ammonium and carbon do not reach the soil (fertilizing_init)\n",
                          static_cast<int>(md), static_cast<int>(ny));
            }
        }
    }
}

} // namespace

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
    if (status == 0) {
        status = mgm_check_events(
            "FERTILIZING", FRZ.FRZ_flag, {&FRZ.FRZdays_array, "application days"},
            {{&FRZ.fertilizer_array, "amount of fertilizer", 0.0},
             {&FRZ.Ncontent_array, "nitrate content (%)", 0.0, 100.0},
             {&FRZ.NH3content_array, "ammonium content (%)", 0.0, 100.0},
             {&FRZ.Ccontent_array, "carbon content (%)", 0.0, 100.0},
             {&FRZ.litr_flab_array, "labile share (%)", 0.0, 100.0},
             {&FRZ.litr_fucel_array, "unshielded cellulose share (%)", 0.0, 100.0},
             {&FRZ.litr_fscel_array, "shielded cellulose share (%)", 0.0, 100.0},
             {&FRZ.litr_flig_array, "lignin share (%)", 0.0, 100.0},
             {&FRZ.dissolv_coeff_array, "dissolution fraction of the fertilizer", 0.0, 1.0},
             {&FRZ.utiliz_coeff_array, "utilized share of the fertilizer (%)", 0.0, 100.0},
             {&FRZ.EFfert_N2O, "N2O emission factor of the fertilizer", 0.0}});
    }
    if (status == 0) {
        warn_without_nitrate(FRZ);
    }
    // The field pool and the fractions in force keep their empty start values.
    FRZ.mgmd = -1;
    return status;
}

} // namespace zan
