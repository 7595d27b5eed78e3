// Fertilizing: an application adds its amount to the fertilizer pool lying on the field and
// sets the contents and fractions in force for the whole pool. Every day the pool dissolves
// at its dissolution fraction; of the dissolved nitrate, ammonium and carbon the utilized
// share reaches the soil, the nitrate as mineral nitrogen of the top layer, the ammonium and
// carbon in the four litter pools by the litter shares. The pool emits N2O as long as
// anything lies on the field. Reads control_struct and today's application; writes the
// fertilizer pool and fractions in fertilizing_struct, the fertilizing fluxes, the litter and
// top-layer mineral nitrogen and the FRZsrc accounts.
#include "zan/constants.h"
#include "zan/management.h"

namespace zan {

namespace {

constexpr double M2_PER_HA = 10000.0;   // amounts are given in kg/ha
constexpr double PERCENT = 100.0;       // contents and shares are given in %
constexpr double MG_PER_KG = 1000000.0; // trace-gas fluxes in mg/m2 per day
constexpr double NO_NITRATE = 1e-10;    // kgN/m2: a release with less nitrate brings nothing

// Today's application joins the pool; its contents and fractions then hold for all of it.
void apply_fertilizer(const control_struct &ctrl, fertilizing_struct &FRZ)
{
    const auto md = static_cast<std::size_t>(FRZ.mgmd);
    const std::size_t ny = mgm_year_row(ctrl, FRZ.FRZ_flag);
    FRZ.FRZ_pool_act += FRZ.fertilizer_array[md][ny] / M2_PER_HA;
    FRZ.DC_act = FRZ.dissolv_coeff_array[md][ny];
    FRZ.UC_act = FRZ.utiliz_coeff_array[md][ny] / PERCENT;
    FRZ.NH3content_act = FRZ.NH3content_array[md][ny] / PERCENT;
    FRZ.Ccontent_act = FRZ.Ccontent_array[md][ny] / PERCENT;
    FRZ.Ncontent_act = FRZ.Ncontent_array[md][ny] / PERCENT;
    FRZ.flab_act = FRZ.litr_flab_array[md][ny] / PERCENT;
    FRZ.fucel_act = FRZ.litr_fucel_array[md][ny] / PERCENT;
    FRZ.fscel_act = FRZ.litr_fscel_array[md][ny] / PERCENT;
    FRZ.flig_act = FRZ.litr_flig_array[md][ny] / PERCENT;
    FRZ.EFf_N2O_act = FRZ.EFfert_N2O[md][ny] / NDAYS_OF_YEAR;
}

// The day's release from the pool and what of it reaches the soil. A release without
// nitrate brings nothing to the soil, so a fertilizer without nitrate only dissolves and
// emits (its reader warns about it); the part not utilized reaches no pool.
void dissolve(fertilizing_struct &FRZ, cflux_struct &cf, nflux_struct &nf)
{
    double nitrate = 0.0;
    double ammonium = 0.0;
    double carbon = 0.0;
    if (FRZ.FRZ_pool_act > 0.0) {
        const double R = FRZ.FRZ_pool_act * FRZ.DC_act;
        nitrate = R * FRZ.Ncontent_act;
        ammonium = R * FRZ.NH3content_act;
        carbon = R * FRZ.Ccontent_act;
        FRZ.FRZ_pool_act -= R;
    }
    if (nitrate > NO_NITRATE) {
        const double N_used = ammonium * FRZ.UC_act;
        const double C_used = carbon * FRZ.UC_act;
        nf.FRZ_to_sminn = nitrate * FRZ.UC_act;
        nf.FRZ_to_litr1n = FRZ.flab_act * N_used;
        nf.FRZ_to_litr2n = FRZ.fucel_act * N_used;
        nf.FRZ_to_litr3n = FRZ.fscel_act * N_used;
        nf.FRZ_to_litr4n = FRZ.flig_act * N_used;
        cf.FRZ_to_litr1c = FRZ.flab_act * C_used;
        cf.FRZ_to_litr2c = FRZ.fucel_act * C_used;
        cf.FRZ_to_litr3c = FRZ.fscel_act * C_used;
        cf.FRZ_to_litr4c = FRZ.flig_act * C_used;
    } else {
        nf.FRZ_to_sminn = 0.0;
        nf.FRZ_to_litr1n = nf.FRZ_to_litr2n = nf.FRZ_to_litr3n = nf.FRZ_to_litr4n = 0.0;
        cf.FRZ_to_litr1c = cf.FRZ_to_litr2c = cf.FRZ_to_litr3c = cf.FRZ_to_litr4c = 0.0;
    }
    nf.N2O_flux_FRZ = FRZ.FRZ_pool_act * MG_PER_KG * FRZ.EFf_N2O_act;
}

} // namespace

int fertilizing(const control_struct &ctrl, fertilizing_struct &FRZ, cstate_struct &cs,
                nstate_struct &ns, cflux_struct &cf, nflux_struct &nf)
{
    if (FRZ.mgmd >= 0) {
        apply_fertilizer(ctrl, FRZ);
    }
    dissolve(FRZ, cf, nf);

    cs.litr1c += cf.FRZ_to_litr1c;
    cs.litr2c += cf.FRZ_to_litr2c;
    cs.litr3c += cf.FRZ_to_litr3c;
    cs.litr4c += cf.FRZ_to_litr4c;
    cs.FRZsrc += cf.FRZ_to_litr1c + cf.FRZ_to_litr2c + cf.FRZ_to_litr3c + cf.FRZ_to_litr4c;
    ns.litr1n += nf.FRZ_to_litr1n;
    ns.litr2n += nf.FRZ_to_litr2n;
    ns.litr3n += nf.FRZ_to_litr3n;
    ns.litr4n += nf.FRZ_to_litr4n;
    ns.sminn[0] += nf.FRZ_to_sminn;
    ns.FRZsrc +=
        nf.FRZ_to_sminn + nf.FRZ_to_litr1n + nf.FRZ_to_litr2n + nf.FRZ_to_litr3n + nf.FRZ_to_litr4n;
    return 0;
}

} // namespace zan
