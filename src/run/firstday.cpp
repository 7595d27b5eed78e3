// First day of a run that does not start from a restart record. The plant pools follow from
// the first-year maximum leaf and stem carbon (cinit): the share that turns over each year
// waits in the transfer pools, and the part of the transfer and litterfall periods already
// past on the first day has happened. Soil water variables start at field capacity. Writes the
// carbon and nitrogen states, the daily variables (epv) and the soil temperatures (metv).
#include <cmath>

#include "zan/console.h"
#include "zan/constants.h"
#include "zan/run.h"

namespace zan {
namespace {

constexpr double CM_PER_MPA = 10000.0; // cm of water column per MPa of soil water potential

using C = cstate_struct;
using N = nstate_struct;

// Nitrogen of a tissue from its carbon; a ratio that is not positive gives no nitrogen.
double nitrogen_of(double carbon, double cn)
{
    return cn > 0.0 ? carbon / cn : 0.0;
}

void clear_reserves(cstate_struct &cs, nstate_struct &ns)
{
    cs.leafc_storage = cs.frootc_storage = cs.livestemc_storage = cs.deadstemc_storage = 0.0;
    cs.livecrootc_storage = cs.deadcrootc_storage = cs.gresp_storage = cs.cpool = 0.0;
    cs.fruitc_storage = cs.softstemc_storage = 0.0;
    ns.leafn_storage = ns.frootn_storage = ns.livestemn_storage = ns.deadstemn_storage = 0.0;
    ns.livecrootn_storage = ns.deadcrootn_storage = ns.retransn = ns.npool = 0.0;
    ns.fruitn_storage = ns.softstemn_storage = 0.0;
}

// First-year maxima of the compartments that grow in proportion to the leaves (kgC/m2).
struct first_year_maxima {
    double froot = 0.0;
    double fruit = 0.0;
    double softstem = 0.0; // 0 for woody vegetation
};

// Splits a maximum into the part that turns over (transfer) and the part displayed already.
void split(double maximum, double turnover, double &displayed, double &transfer)
{
    transfer = maximum * turnover;
    displayed = maximum - transfer;
}

void woody_pools(const epconst_struct &epc, const cinit_struct &cinit, cstate_struct &cs)
{
    const double new_stemc = cs.leafc_transfer * epc.alloc_newstemc_newleafc;
    cs.livestemc_transfer = new_stemc * epc.alloc_newlivewoodc_newwoodc;
    cs.livestemc = cs.livestemc_transfer / epc.livewood_turnover;
    cs.deadstemc_transfer = new_stemc - cs.livestemc_transfer;
    cs.deadstemc = cinit.max_stemc - cs.livestemc_transfer - cs.livestemc - cs.deadstemc_transfer;
    if (cs.deadstemc < 0.0) {
        cs.deadstemc = 0.0;
    }
    cs.livecrootc_transfer = cs.livestemc_transfer * epc.alloc_crootc_stemc;
    cs.livecrootc = cs.livestemc * epc.alloc_crootc_stemc;
    cs.deadcrootc_transfer = cs.deadstemc_transfer * epc.alloc_crootc_stemc;
    cs.deadcrootc = cs.deadstemc * epc.alloc_crootc_stemc;
}

first_year_maxima plant_carbon(const epconst_struct &epc, const cinit_struct &cinit,
                               cstate_struct &cs)
{
    first_year_maxima max;
    split(cinit.max_leafc, epc.leaf_turnover, cs.leafc, cs.leafc_transfer);
    max.froot = cinit.max_leafc * epc.alloc_frootc_leafc;
    split(max.froot, epc.froot_turnover, cs.frootc, cs.frootc_transfer);
    max.fruit = cinit.max_leafc * epc.alloc_fruitc_leafc;
    split(max.fruit, epc.fruit_turnover, cs.fruitc, cs.fruitc_transfer);
    if (epc.woody != 0) {
        woody_pools(epc, cinit, cs);
    } else {
        cs.livestemc = cs.livestemc_transfer = cs.deadstemc = cs.deadstemc_transfer = 0.0;
        cs.livecrootc = cs.livecrootc_transfer = cs.deadcrootc = cs.deadcrootc_transfer = 0.0;
        max.softstem = cinit.max_leafc * epc.alloc_softstemc_leafc;
    }
    split(max.softstem, epc.softstem_turnover, cs.softstemc, cs.softstemc_transfer);
    return max;
}

// Which vegetation a plant compartment belongs to.
enum class life_form { any, woody, non_woody };

// A displayed pool with its transfer pool, carbon and nitrogen, and the tissue's C:N ratio.
struct grown_pool {
    double C::*c;
    double C::*c_transfer;
    double N::*n;
    double N::*n_transfer;
    double epconst_struct::*cn;
    life_form grows_in; // the vegetation that has this compartment
};

#define ZAN_POOL(cp, np, ratio, form)                                                              \
    (grown_pool{&C::cp, &C::cp##_transfer, &N::np, &N::np##_transfer, &epconst_struct::ratio,      \
                life_form::form})

constexpr grown_pool grown_pools[] = {
    ZAN_POOL(leafc, leafn, leaf_cn, any),
    ZAN_POOL(frootc, frootn, froot_cn, any),
    ZAN_POOL(fruitc, fruitn, fruit_cn, any),
    ZAN_POOL(livestemc, livestemn, livewood_cn, woody),
    ZAN_POOL(deadstemc, deadstemn, deadwood_cn, woody),
    ZAN_POOL(livecrootc, livecrootn, livewood_cn, woody),
    ZAN_POOL(deadcrootc, deadcrootn, deadwood_cn, woody),
    ZAN_POOL(softstemc, softstemn, softstem_cn, non_woody),
};

#undef ZAN_POOL

bool grows_in(const grown_pool &p, const epconst_struct &epc)
{
    if (p.grows_in == life_form::any) {
        return true;
    }
    return (p.grows_in == life_form::woody) == (epc.woody != 0);
}

void plant_nitrogen(const epconst_struct &epc, const cstate_struct &cs, nstate_struct &ns)
{
    for (const grown_pool &p : grown_pools) {
        ns.*p.n = nitrogen_of(cs.*p.c, epc.*p.cn);
        ns.*p.n_transfer = nitrogen_of(cs.*p.c_transfer, epc.*p.cn);
    }
}

// The part of the first year's transfer period already past has moved into the displayed
// pools; the part of the litterfall period already past has taken its carbon off the leaves,
// fine roots, fruit and soft stem (the nitrogen stays).
void elapsed_part_of_year(const epconst_struct &epc, const phenarray_struct &phenarr,
                          cstate_struct &cs, nstate_struct &ns)
{
    const double predays_transfer = phenarr.predays_transfer[0];
    const double remdays_transfer = phenarr.remdays_transfer[0];
    if (predays_transfer <= 0.0) {
        return;
    }
    const double p = predays_transfer / (predays_transfer + remdays_transfer);
    for (const grown_pool &pool : grown_pools) {
        if (!grows_in(pool, epc)) {
            continue;
        }
        const double moved_c = cs.*pool.c_transfer * p;
        cs.*pool.c += moved_c;
        cs.*pool.c_transfer -= moved_c;
        const double moved_n = ns.*pool.n_transfer * p;
        ns.*pool.n += moved_n;
        ns.*pool.n_transfer -= moved_n;
    }

    const double predays_litfall = phenarr.predays_litfall[0];
    const double remdays_litfall = phenarr.remdays_litfall[0];
    if (predays_litfall > 0.0) {
        const double q = predays_litfall / (predays_litfall + remdays_litfall);
        cs.leafc -= cs.leafc * q * epc.leaf_turnover;
        cs.frootc -= cs.frootc * q * epc.froot_turnover;
        cs.fruitc -= cs.fruitc * q * epc.fruit_turnover;
        cs.softstemc -= cs.softstemc * q * epc.softstem_turnover;
    }
}

void growth_respiration_reserve(const epconst_struct &epc, cstate_struct &cs)
{
    cs.gresp_transfer =
        (cs.leafc_transfer + cs.frootc_transfer + cs.fruitc_transfer) * epc.GR_ratio;
    if (epc.woody != 0) {
        cs.gresp_transfer += (cs.livestemc_transfer + cs.deadstemc_transfer +
                              cs.livecrootc_transfer + cs.deadcrootc_transfer) *
                             epc.GR_ratio;
    } else {
        cs.gresp_transfer += cs.softstemc_transfer * epc.GR_ratio;
    }
}

void turnover_rates(const epconst_struct &epc, const cinit_struct &cinit,
                    const first_year_maxima &max, const cstate_struct &cs, epvar_struct &epv)
{
    constexpr double days = NDAYS_OF_YEAR;
    if (epc.evergreen != 0) {
        epv.day_leafc_litfall_increment = cinit.max_leafc * epc.leaf_turnover / days;
        epv.day_frootc_litfall_increment = max.froot * epc.froot_turnover / days;
        epv.day_fruitc_litfall_increment = max.fruit * epc.fruit_turnover / days;
        epv.day_softstemc_litfall_increment = max.softstem * epc.softstem_turnover / days;
    } else {
        epv.day_leafc_litfall_increment = epv.day_frootc_litfall_increment = 0.0;
        epv.day_fruitc_litfall_increment = epv.day_softstemc_litfall_increment = 0.0;
    }
    epv.annmax_leafc = epv.annmax_frootc = epv.annmax_fruitc = 0.0;
    epv.annmax_softstemc = epv.annmax_livestemc = epv.annmax_livecrootc = 0.0;
    epv.day_livestemc_turnover_increment = cs.livestemc * epc.livewood_turnover / days;
    epv.day_livecrootc_turnover_increment = cs.livecrootc * epc.livewood_turnover / days;
}

} // namespace

void first_day_variables(const siteconst_struct &sitec, epvar_struct &epv, metvar_struct &metv)
{
    epv.dsr = epv.dsws = epv.dsws_FULL = 0.0;
    epv.flowering = epv.maturity = 0;
    for (int layer = 0; layer < N_SOILLAYERS; ++layer) {
        const auto l = static_cast<std::size_t>(layer);
        epv.vwc[l] = sitec.vwc_fc[l];
        epv.psi[l] = sitec.psi_fc[l];
        epv.hydr_conduct_S[l] = epv.hydr_conduct_E[l] = sitec.hydr_conduct_fc[l];
        epv.hydr_diffus_S[l] = epv.hydr_diffus_E[l] = sitec.hydr_diffus_fc[l];
        epv.pF[l] = std::log10(std::fabs(sitec.psi_fc[l]) * CM_PER_MPA);
        epv.m_soilstress_layer[l] = 1.0;
        epv.drcoeff_tipping[l] = epv.conduct_tipping[l] = epv.INFILT_tipping[l] = 0.0;
        epv.DRAIN_tipping[l] = epv.DRN_tipping[l] = epv.HOLD_tipping[l] = 0.0;
    }
    epv.vwc_avg = sitec.vwc_fc[0];
    epv.psi_avg = sitec.psi_fc[0];
    metv.tsoil_avg = metv.tsoil_surface_pre = sitec.tair_annavg;
    epv.m_soilstress = 1.0;
}

int firstday(const siteconst_struct &sitec, const epconst_struct &epc, const cinit_struct &cinit,
             const phenarray_struct &phenarr, epvar_struct &epv, cstate_struct &cs,
             nstate_struct &ns, metvar_struct &metv)
{
    if (phenarr.predays_transfer.empty() || phenarr.remdays_transfer.empty() ||
        phenarr.predays_litfall.empty() || phenarr.remdays_litfall.empty()) {
        con_print("Error: the phenology of the first year is missing (firstday)\n");
        return 1;
    }
    clear_reserves(cs, ns);
    first_day_variables(sitec, epv, metv);
    const first_year_maxima max = plant_carbon(epc, cinit, cs);
    plant_nitrogen(epc, cs, ns);
    elapsed_part_of_year(epc, phenarr, cs, ns);
    growth_respiration_reserve(epc, cs);
    turnover_rates(epc, cinit, max, cs, epv);
    return 0;
}

} // namespace zan
