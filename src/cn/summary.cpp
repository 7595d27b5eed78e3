// Daily summary variables: gross and net primary production, the respiration components, net
// ecosystem production and exchange, net biome production and fire from the day's carbon
// fluxes; the pool totals; the carbon change caused by each management operation and by
// senescence; litter diagnostics and run-long sums. Also keeps the split of the litter into
// above- and below-ground parts (cs.litr_aboveground, cs.litr_belowground).
#include <cmath>
#include <cstddef>
#include <span>

#include "zan/run.h"

namespace zan {
namespace {

constexpr double MG_PER_KG = 1000000.0;      // trace-gas fluxes are in mg/m2 per day
constexpr double LITTER_SPLIT_ROUND = 1e-15; // kgC/m2: a litter part below this is round-off

using F = cflux_struct;
using flux_list = std::span<double F::*const>;

double sum(const cflux_struct &cf, flux_list list)
{
    double total = 0.0;
    for (double F::*f : list) {
        total += cf.*f;
    }
    return total;
}

#define ZAN_LITR4(prefix)                                                                          \
    &F::prefix##_to_litr1c, &F::prefix##_to_litr2c, &F::prefix##_to_litr3c, &F::prefix##_to_litr4c
#define ZAN_POOLS3(pool, op)                                                                       \
    &F::pool##c_to_##op, &F::pool##c_storage_to_##op, &F::pool##c_transfer_to_##op
#define ZAN_GRESP(op) &F::gresp_storage_to_##op, &F::gresp_transfer_to_##op
#define ZAN_GR(part) &F::cpool_##part##_gr, &F::cpool_##part##_storage_gr, &F::transfer_##part##_gr

constexpr double F::*maintenance_resp[] = {&F::leaf_day_mr, &F::leaf_night_mr, &F::froot_mr,
                                           &F::livestem_mr, &F::livecroot_mr,  &F::fruit_mr,
                                           &F::softstem_mr};

// Growth respiration of new displayed growth, new storage growth and transfer growth.
constexpr double F::*growth_resp[] = {ZAN_GR(leaf),     ZAN_GR(froot),     ZAN_GR(livestem),
                                      ZAN_GR(deadstem), ZAN_GR(livecroot), ZAN_GR(deadcroot),
                                      ZAN_GR(fruit),    ZAN_GR(softstem)};
// Growth respiration of the roots, part of soil respiration.
constexpr double F::*root_growth_resp[] = {ZAN_GR(froot), ZAN_GR(livecroot), ZAN_GR(deadcroot)};

constexpr double F::*heterotrophic_resp[] = {&F::litr1_hr, &F::litr2_hr, &F::litr4_hr, &F::soil1_hr,
                                             &F::soil2_hr, &F::soil3_hr, &F::soil4_hr};

// Fire losses of the living plant, litter and woody debris; those of wilted standing and
// cut-down biomass are not counted.
constexpr double F::*fire_losses[] = {
    &F::m_leafc_to_fire,
    &F::m_frootc_to_fire,
    &F::m_leafc_storage_to_fire,
    &F::m_frootc_storage_to_fire,
    &F::m_livestemc_storage_to_fire,
    &F::m_deadstemc_storage_to_fire,
    &F::m_livecrootc_storage_to_fire,
    &F::m_deadcrootc_storage_to_fire,
    &F::m_leafc_transfer_to_fire,
    &F::m_frootc_transfer_to_fire,
    &F::m_livestemc_transfer_to_fire,
    &F::m_deadstemc_transfer_to_fire,
    &F::m_livecrootc_transfer_to_fire,
    &F::m_deadcrootc_transfer_to_fire,
    &F::m_livestemc_to_fire,
    &F::m_deadstemc_to_fire,
    &F::m_livecrootc_to_fire,
    &F::m_deadcrootc_to_fire,
    &F::m_gresp_storage_to_fire,
    &F::m_gresp_transfer_to_fire,
    &F::m_litr1c_to_fire,
    &F::m_litr2c_to_fire,
    &F::m_litr3c_to_fire,
    &F::m_litr4c_to_fire,
    &F::m_cwdc_to_fire,
    &F::m_fruitc_to_fire,
    &F::m_fruitc_storage_to_fire,
    &F::m_fruitc_transfer_to_fire,
    &F::m_softstemc_to_fire,
    &F::m_softstemc_storage_to_fire,
    &F::m_softstemc_transfer_to_fire,
};

constexpr double F::*litter_decomposition[] = {&F::litr1c_to_soil1c, &F::litr2c_to_soil2c,
                                               &F::litr4c_to_soil3c, &F::litr1_hr,
                                               &F::litr2_hr,         &F::litr4_hr};

constexpr double F::*litter_fire[] = {&F::m_litr1c_to_fire, &F::m_litr2c_to_fire,
                                      &F::m_litr3c_to_fire, &F::m_litr4c_to_fire};

// Litter inputs from above ground: leaf, soft stem and fruit, wood into woody debris,
// senescence, and the returns of mowing, grazing, harvesting and thinning.
constexpr double F::*litterfall_above[] = {
    ZAN_LITR4(m_leafc),       &F::m_livestemc_to_cwdc,  &F::m_deadstemc_to_cwdc,
    &F::m_livecrootc_to_cwdc, &F::m_deadcrootc_to_cwdc, ZAN_LITR4(leafc),
    ZAN_LITR4(softstemc),     ZAN_LITR4(fruitc),        ZAN_LITR4(m_softstemc),
    ZAN_LITR4(m_fruitc),      ZAN_LITR4(SNSC),          ZAN_LITR4(MOW),
    ZAN_LITR4(GRZ),           ZAN_LITR4(HRV),           ZAN_LITR4(THN),
};

// Litter inputs from below ground: fine roots, the reserves of dying plants, and ploughing.
constexpr double F::*litterfall_below[] = {
    ZAN_LITR4(m_frootc),
    &F::m_leafc_storage_to_litr1c,
    &F::m_frootc_storage_to_litr1c,
    &F::m_livestemc_storage_to_litr1c,
    &F::m_deadstemc_storage_to_litr1c,
    &F::m_livecrootc_storage_to_litr1c,
    &F::m_deadcrootc_storage_to_litr1c,
    &F::m_leafc_transfer_to_litr1c,
    &F::m_frootc_transfer_to_litr1c,
    &F::m_livestemc_transfer_to_litr1c,
    &F::m_deadstemc_transfer_to_litr1c,
    &F::m_livecrootc_transfer_to_litr1c,
    &F::m_deadcrootc_transfer_to_litr1c,
    &F::m_gresp_storage_to_litr1c,
    &F::m_gresp_transfer_to_litr1c,
    &F::m_softstemc_storage_to_litr1c,
    &F::m_softstemc_transfer_to_litr1c,
    &F::m_fruitc_storage_to_litr1c,
    &F::m_fruitc_transfer_to_litr1c,
    ZAN_LITR4(frootc),
    ZAN_LITR4(PLG),
};

// Plant carbon removed by each operation.
constexpr double F::*thinning_removal[] = {
    ZAN_POOLS3(leaf, THN),      ZAN_POOLS3(froot, THN),
    ZAN_POOLS3(livecroot, THN), ZAN_POOLS3(deadcroot, THN),
    ZAN_POOLS3(livestem, THN),  ZAN_POOLS3(deadstem, THN),
    ZAN_POOLS3(fruit, THN),     ZAN_GRESP(THN),
};
constexpr double F::*mowing_removal[] = {ZAN_POOLS3(leaf, MOW), ZAN_POOLS3(fruit, MOW),
                                         ZAN_POOLS3(softstem, MOW), ZAN_GRESP(MOW),
                                         &F::STDBc_to_MOW};
constexpr double F::*harvest_removal[] = {ZAN_POOLS3(leaf, HRV), ZAN_POOLS3(fruit, HRV),
                                          ZAN_POOLS3(softstem, HRV), ZAN_GRESP(HRV)};
constexpr double F::*plough_removal[] = {
    ZAN_POOLS3(leaf, PLG),  ZAN_POOLS3(fruit, PLG), ZAN_POOLS3(softstem, PLG),
    ZAN_POOLS3(froot, PLG), ZAN_GRESP(PLG),         &F::STDBc_to_PLG};
constexpr double F::*grazing_removal[] = {ZAN_POOLS3(leaf, GRZ), ZAN_POOLS3(fruit, GRZ),
                                          ZAN_POOLS3(softstem, GRZ), ZAN_GRESP(GRZ)};

constexpr double F::*thinning_return[] = {ZAN_LITR4(THN), &F::THN_to_cwdc};
constexpr double F::*mowing_return[] = {ZAN_LITR4(MOW)};
// Ploughed material stays on the site: it returns to the litter as the ploughing pool
// dissolves, as cut material does when it falls.
constexpr double F::*plough_return[] = {ZAN_LITR4(PLG)};
constexpr double F::*grazing_return[] = {ZAN_LITR4(GRZ)};
constexpr double F::*fertilizer_input[] = {ZAN_LITR4(FRZ)};
constexpr double F::*senescence_return[] = {ZAN_LITR4(SNSC)};
constexpr double F::*planting_input[] = {&F::leafc_transfer_from_PLT, &F::frootc_transfer_from_PLT,
                                         &F::fruitc_transfer_from_PLT,
                                         &F::softstemc_transfer_from_PLT};
// Plant carbon moved into wilted standing biomass.
constexpr double F::*senescence_removal[] = {
    &F::m_leafc_to_SNSC,         &F::m_leafc_storage_to_SNSC,     &F::m_leafc_transfer_to_SNSC,
    &F::m_fruitc_to_SNSC,        &F::m_fruitc_storage_to_SNSC,    &F::m_fruitc_transfer_to_SNSC,
    &F::m_softstemc_to_SNSC,     &F::m_softstemc_storage_to_SNSC, &F::m_softstemc_transfer_to_SNSC,
    &F::m_frootc_to_SNSC,        &F::m_frootc_storage_to_SNSC,    &F::m_frootc_transfer_to_SNSC,
    &F::m_gresp_storage_to_SNSC, &F::m_gresp_transfer_to_SNSC,
};

#undef ZAN_LITR4
#undef ZAN_POOLS3
#undef ZAN_GRESP
#undef ZAN_GR

void carbon_fluxes(const cflux_struct &cf, summary_struct &summary)
{
    const double gpp = cf.psnsun_to_cpool + cf.psnshade_to_cpool;
    const double mr = sum(cf, maintenance_resp);
    const double gr = sum(cf, growth_resp);
    const double npp = gpp - mr - gr;
    const double hr = sum(cf, heterotrophic_resp);
    const double nep = npp - hr;
    const double fire = sum(cf, fire_losses);
    summary.daily_gpp = gpp;
    summary.daily_mr = mr;
    summary.daily_gr = gr;
    summary.daily_npp = npp;
    summary.daily_hr = hr;
    summary.daily_nep = nep;
    summary.daily_fire = fire;
    summary.daily_nee = fire - nep; // positive: a net source to the atmosphere
    summary.daily_sr = hr + cf.froot_mr + cf.livecroot_mr + sum(cf, root_growth_resp);
    summary.daily_tr = hr + mr + gr;
}

void run_long_sums(const nflux_struct &nf, const wflux_struct &wf, const epvar_struct &epv,
                   summary_struct &summary)
{
    summary.cum_npp_ann += summary.daily_npp;
    summary.cum_npp += summary.daily_npp;
    summary.cum_nep += summary.daily_nep;
    summary.cum_nee += summary.daily_nee;
    summary.cum_gpp += summary.daily_gpp;
    summary.cum_mr += summary.daily_mr;
    summary.cum_gr += summary.daily_gr;
    summary.cum_hr += summary.daily_hr;
    summary.cum_fire += summary.daily_fire;
    summary.cum_nplus += nf.nplus;
    summary.cum_ET += wf.evapotransp;
    summary.vwc_annavg += epv.vwc_avg;
}

double without_round_off(double x)
{
    return std::fabs(x) < LITTER_SPLIT_ROUND ? 0.0 : x;
}

// The litter's above- and below-ground parts follow the day's change of the litter pool: a
// gain is shared as the day's inputs were; otherwise both parts scale with the pool, written
// as a ratio of pools so that a part that empties ends at zero, never at a tiny negative value.
void litter_split(const cflux_struct &cf, const summary_struct &summary, cstate_struct &cs)
{
    const double prev = cs.litr_aboveground + cs.litr_belowground;
    const double change = summary.daily_litter - prev;
    if (change > 0.0 && summary.daily_litfallc > 0.0) {
        cs.litr_aboveground += change * summary.daily_litfallc_above / summary.daily_litfallc;
        cs.litr_belowground += change * summary.daily_litfallc_below / summary.daily_litfallc;
        if (cs.litr_aboveground < 0.0) {
            cs.litr_belowground += cs.litr_aboveground;
            cs.litr_aboveground = 0.0;
        }
    } else if (prev > 0.0) {
        const double ratio = summary.daily_litter / prev;
        cs.litr_aboveground = without_round_off(cs.litr_aboveground * ratio);
        cs.litr_belowground = without_round_off(cs.litr_belowground * ratio);
    } else {
        cs.litr_aboveground += change / 2.0;
        cs.litr_belowground += change / 2.0;
    }
    // Ploughing turns the whole litter under, also on a bare field where it finds only roots
    // or dead biomass to turn under.
    if (sum(cf, plough_removal) + cf.CTDBc_to_PLG > 0.0) {
        cs.litr_belowground += cs.litr_aboveground;
        cs.litr_aboveground = 0.0;
    }
}

void litter(const cflux_struct &cf, cstate_struct &cs, summary_struct &summary)
{
    summary.daily_litter = cs.litr1c + cs.litr2c + cs.litr3c + cs.litr4c;
    summary.daily_litdecomp = sum(cf, litter_decomposition);
    summary.daily_litfire = sum(cf, litter_fire);
    summary.daily_litfallc_above = sum(cf, litterfall_above);
    summary.daily_litfallc_below = sum(cf, litterfall_below);
    summary.daily_litfallc = summary.daily_litfallc_above + summary.daily_litfallc_below;
    litter_split(cf, summary, cs);
}

void management_changes(const cflux_struct &cf, summary_struct &summary)
{
    summary.Cchange_THN = sum(cf, thinning_return) - sum(cf, thinning_removal);
    summary.Cchange_MOW = sum(cf, mowing_return) - sum(cf, mowing_removal);
    summary.Cchange_HRV = -sum(cf, harvest_removal);
    summary.Cchange_PLG = sum(cf, plough_return) - sum(cf, plough_removal);
    summary.Cchange_GRZ = sum(cf, grazing_return) - sum(cf, grazing_removal);
    summary.Cchange_FRZ = sum(cf, fertilizer_input);
    summary.Cchange_PLT = sum(cf, planting_input);
    summary.Cchange_SNSC = sum(cf, senescence_return) - sum(cf, senescence_removal);

    // Net biome production: thinning and fire do not enter it.
    const double gain = sum(cf, mowing_return) + sum(cf, grazing_return) + sum(cf, plough_return) +
                        sum(cf, fertilizer_input) + summary.Cchange_PLT;
    const double loss = sum(cf, mowing_removal) + sum(cf, harvest_removal) +
                        sum(cf, plough_removal) + sum(cf, grazing_removal);
    summary.daily_nbp = summary.daily_nep + gain - loss;
}

void nitrogen(const nflux_struct &nf, summary_struct &summary)
{
    summary.Nplus_GRZ = nf.GRZ_to_litr1n + nf.GRZ_to_litr2n + nf.GRZ_to_litr3n + nf.GRZ_to_litr4n;
    summary.Nplus_FRZ =
        nf.FRZ_to_sminn + nf.FRZ_to_litr1n + nf.FRZ_to_litr2n + nf.FRZ_to_litr3n + nf.FRZ_to_litr4n;
    summary.daily_N2O = (nf.N2O_flux_FRZ + nf.N2O_flux_GRZ + nf.N2O_flux_soil) / MG_PER_KG;
}

} // namespace

void pool_totals(const cstate_struct &cs, const nstate_struct &ns, summary_struct &summary)
{
    summary.azan = cs.leafc + cs.fruitc + cs.softstemc;
    summary.vegc =
        cs.leafc + cs.leafc_storage + cs.leafc_transfer + cs.frootc + cs.frootc_storage +
        cs.frootc_transfer + cs.fruitc + cs.fruitc_storage + cs.fruitc_transfer + cs.softstemc +
        cs.softstemc_storage + cs.softstemc_transfer + cs.livestemc + cs.livestemc_storage +
        cs.livestemc_transfer + cs.deadstemc + cs.deadstemc_storage + cs.deadstemc_transfer +
        cs.livecrootc + cs.livecrootc_storage + cs.livecrootc_transfer + cs.deadcrootc +
        cs.deadcrootc_storage + cs.deadcrootc_transfer + cs.gresp_storage + cs.gresp_transfer;
    summary.litrc = cs.cwdc + cs.litr1c + cs.litr2c + cs.litr3c + cs.litr4c;
    summary.soilc = cs.soil1c + cs.soil2c + cs.soil3c + cs.soil4c;
    summary.totalc = summary.vegc + summary.litrc + summary.soilc;
    summary.soiln = ns.soil1n + ns.soil2n + ns.soil3n + ns.soil4n;
    // The deepest layer is the lower boundary, held at a fixed value: not counted.
    summary.sminn = 0.0;
    for (std::size_t layer = 0; layer + 1 < ns.sminn.size(); ++layer) {
        summary.sminn += ns.sminn[layer];
    }
}

int cnw_summary(int yday, const cflux_struct &cf, const nstate_struct &ns, const nflux_struct &nf,
                const wflux_struct &wf, const epvar_struct &epv, cstate_struct &cs,
                summary_struct &summary)
{
    if (yday == 0) {
        summary.cum_npp_ann = 0.0;
    }
    pool_totals(cs, ns, summary);
    carbon_fluxes(cf, summary);
    run_long_sums(nf, wf, epv, summary);
    litter(cf, cs, summary);
    management_changes(cf, summary);
    nitrogen(nf, summary);
    return 0;
}

} // namespace zan
