// Daily phenology: growth of leaves, fine roots, stems and coarse roots from their transfer
// pools during leaf-out, litterfall of leaves, fine roots, soft stems and fruit, turnover of
// live wood into dead wood, and the year's maxima of the plant pools. Evergreen plants grow
// and shed evenly through the year; deciduous plants empty their transfer pools at a
// linearly falling rate and drop their leaves at a linearly rising rate that ends with the
// whole canopy on the offset day. Reads the start-of-day pools and the day's signals; writes
// the fluxes and the litterfall increments and annual maxima of epv.
#include <algorithm>

#include "zan/console.h"
#include "zan/phenology.h"

namespace zan {

namespace {

// A deciduous plant moves twice the mean rate at the start of leaf-out, falling linearly to
// nothing; its rates (and litterfall increments) are this factor times the even rate.
constexpr double DECIDUOUS_RAMP = 2.0;

// Today's move out of a transfer pool with n transfer days left.
double transfer_flux(bool deciduous, double pool, double n)
{
    return deciduous ? std::min(DECIDUOUS_RAMP * pool / n, pool) : pool / n;
}

void transfer_growth(const epconst_struct &epc, double n, const cstate_struct &cs,
                     const nstate_struct &ns, cflux_struct &cf, nflux_struct &nf)
{
    if (!(n > 0.0)) {
        return;
    }
    const bool dec = epc.evergreen == 0;
    cf.leafc_transfer_to_leafc = transfer_flux(dec, cs.leafc_transfer, n);
    cf.frootc_transfer_to_frootc = transfer_flux(dec, cs.frootc_transfer, n);
    nf.leafn_transfer_to_leafn = transfer_flux(dec, ns.leafn_transfer, n);
    nf.frootn_transfer_to_frootn = transfer_flux(dec, ns.frootn_transfer, n);
    if (epc.woody != 0) {
        cf.livestemc_transfer_to_livestemc = transfer_flux(dec, cs.livestemc_transfer, n);
        cf.deadstemc_transfer_to_deadstemc = transfer_flux(dec, cs.deadstemc_transfer, n);
        cf.livecrootc_transfer_to_livecrootc = transfer_flux(dec, cs.livecrootc_transfer, n);
        cf.deadcrootc_transfer_to_deadcrootc = transfer_flux(dec, cs.deadcrootc_transfer, n);
        nf.livestemn_transfer_to_livestemn = transfer_flux(dec, ns.livestemn_transfer, n);
        nf.deadstemn_transfer_to_deadstemn = transfer_flux(dec, ns.deadstemn_transfer, n);
        nf.livecrootn_transfer_to_livecrootn = transfer_flux(dec, ns.livecrootn_transfer, n);
        nf.deadcrootn_transfer_to_deadcrootn = transfer_flux(dec, ns.deadcrootn_transfer, n);
    } else {
        cf.softstemc_transfer_to_softstemc = transfer_flux(dec, cs.softstemc_transfer, n);
        nf.softstemn_transfer_to_softstemn = transfer_flux(dec, ns.softstemn_transfer, n);
    }
}

// Today's deciduous litterfall of an organ holding `pool` with r litterfall days left:
// the current increment, which then grows so that the rest of the pool falls by the
// offset day.
double deciduous_litfall(double pool, double r, double &increment)
{
    const double litfall = increment;
    increment += DECIDUOUS_RAMP * (pool - litfall * r) / (r * r);
    return litfall;
}

// Live wood turning into dead wood; the nitrogen that live wood holds above the dead-wood
// C:N is retranslocated.
void wood_turnover(const epconst_struct &epc, double increment, double livec, double liven,
                   double &c_to_dead, double &n_to_dead, double &n_to_retrans)
{
    const double tovrc = std::min(increment, livec);
    const double tovrn = std::min(increment / epc.livewood_cn, liven);
    if (tovrc != 0.0 && tovrn != 0.0) {
        c_to_dead = tovrc;
        n_to_dead = tovrc / epc.deadwood_cn;
        n_to_retrans = tovrn - n_to_dead;
    }
}

void live_wood_turnover(const epconst_struct &epc, const epvar_struct &epv, const cstate_struct &cs,
                        const nstate_struct &ns, cflux_struct &cf, nflux_struct &nf)
{
    wood_turnover(epc, epv.day_livestemc_turnover_increment, cs.livestemc, ns.livestemn,
                  cf.livestemc_to_deadstemc, nf.livestemn_to_deadstemn, nf.livestemn_to_retransn);
    wood_turnover(epc, epv.day_livecrootc_turnover_increment, cs.livecrootc, ns.livecrootn,
                  cf.livecrootc_to_deadcrootc, nf.livecrootn_to_deadcrootn,
                  nf.livecrootn_to_retransn);
}

// Fruit ripens from its transfer pool while the plant flowers and falls by the offset day
// (d days ahead); without flowering, or from the offset day on, all fruit falls. Returns
// today's fruit litterfall.
double fruit_phenology(const epconst_struct &epc, const phenology_struct &phen,
                       const cstate_struct &cs, const nstate_struct &ns, epvar_struct &epv,
                       cflux_struct &cf, nflux_struct &nf)
{
    const int d = phen.offday - phen.pday;
    cf.fruitc_transfer_to_fruitc = 0.0;
    nf.fruitn_transfer_to_fruitn = 0.0;
    if (epv.flowering == 0 || d <= 0) {
        return cs.fruitc;
    }
    const bool dec = epc.evergreen == 0;
    const double k = dec ? DECIDUOUS_RAMP : 1.0;
    cf.fruitc_transfer_to_fruitc = std::min(cs.fruitc_transfer * k / d, cs.fruitc_transfer);
    nf.fruitn_transfer_to_fruitn = std::min(ns.fruitn_transfer * k / d, ns.fruitn_transfer);
    const double litfall = epv.day_fruitc_litfall_increment;
    if (dec) {
        epv.day_fruitc_litfall_increment += DECIDUOUS_RAMP * (cs.fruitc - litfall * d) / (d * d);
    }
    return (litfall > cs.fruitc || d == 1) ? cs.fruitc : litfall;
}

void annual_maxima(const epconst_struct &epc, const cstate_struct &cs, epvar_struct &epv)
{
    if (epc.woody != 0) {
        epv.annmax_livestemc = std::max(epv.annmax_livestemc, cs.livestemc);
        epv.annmax_livecrootc = std::max(epv.annmax_livecrootc, cs.livecrootc);
    }
    epv.annmax_leafc = std::max(epv.annmax_leafc, cs.leafc);
    epv.annmax_frootc = std::max(epv.annmax_frootc, cs.frootc);
    epv.annmax_fruitc = std::max(epv.annmax_fruitc, cs.fruitc);
    epv.annmax_softstemc = std::max(epv.annmax_softstemc, cs.softstemc);
}

// Passes a litterfall to its partition routine: always when `always` is set (evergreen
// plants), otherwise only when there is something to fall. Nothing runs after a failure.
int pass_litfall(int (*partition)(const epconst_struct &, double, cflux_struct &, nflux_struct &),
                 const char *message, const epconst_struct &epc, double litfallc, bool always,
                 cflux_struct &cf, nflux_struct &nf, int status)
{
    if (status != 0 || (!always && litfallc == 0.0)) {
        return status;
    }
    if (partition(epc, litfallc, cf, nf) != 0) {
        con_print("%s\n", message);
        return 1;
    }
    return 0;
}

} // namespace

int phenology(const epconst_struct &epc, const phenology_struct &phen, epvar_struct &epv,
              const cstate_struct &cs, cflux_struct &cf, const nstate_struct &ns, nflux_struct &nf)
{
    const bool evergreen = epc.evergreen != 0;
    const bool woody = epc.woody != 0;
    transfer_growth(epc, phen.remdays_transfer, cs, ns, cf, nf);

    double leaf = 0.0;
    double froot = 0.0;
    double softstem = 0.0;
    const double r = phen.remdays_litfall;
    if (evergreen) {
        leaf = epv.day_leafc_litfall_increment;
        froot = epv.day_frootc_litfall_increment;
        softstem = epv.day_softstemc_litfall_increment;
    } else if (r == 1.0) {
        leaf = cs.leafc;
        froot = cs.frootc;
        softstem = cs.softstemc;
    } else if (r > 0.0) {
        leaf = deciduous_litfall(cs.leafc, r, epv.day_leafc_litfall_increment);
        froot = deciduous_litfall(cs.frootc, r, epv.day_frootc_litfall_increment);
        softstem = deciduous_litfall(cs.softstemc, r, epv.day_softstemc_litfall_increment);
    }
    leaf = std::min(leaf, cs.leafc);
    froot = std::min(froot, cs.frootc);
    softstem = std::min(softstem, cs.softstemc);

    int status = 0;
    status = pass_litfall(leaf_litfall, "Error in call to leaf_litfall() from phenology()", epc,
                          leaf, evergreen, cf, nf, status);
    status = pass_litfall(froot_litfall, "Error in call to froot_litfall() from phenology()", epc,
                          froot, evergreen, cf, nf, status);
    if (woody) {
        live_wood_turnover(epc, epv, cs, ns, cf, nf);
    } else {
        status =
            pass_litfall(softstem_litfall, "Error in call to softstem_litfall() from phenology()",
                         epc, softstem, evergreen, cf, nf, status);
    }

    if (epc.alloc_fruitc_leafc != 0.0) {
        const double fruit = std::min(fruit_phenology(epc, phen, cs, ns, epv, cf, nf), cs.fruitc);
        status = pass_litfall(fruit_litfall, "Error in call to fruit_litfall() from phenology()",
                              epc, fruit, false, cf, nf, status);
    } else {
        cf.fruitc_transfer_to_fruitc = 0.0;
        nf.fruitn_transfer_to_fruitn = 0.0;
    }

    annual_maxima(epc, cs, epv);
    return status;
}

} // namespace zan
