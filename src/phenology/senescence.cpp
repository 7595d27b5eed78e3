// Senescence: plant biomass dying from drought stress and, in crops past maturity, leaves
// dying of age. Dead above-ground matter and the dead reserves become standing dead biomass,
// of which a daily fraction falls to the litter (more on grazing days, when the animals
// trample it down); dead fine roots go to the litter at once. Reads epc, the grazing record
// and the day's water stress and maturity from epv; changes the plant, standing dead and
// litter pools and the senescence accounts directly and records every flux in cf and nf.
#include <algorithm>
#include <array>

#include "zan/phenology.h"

namespace zan {

namespace {

// Standing dead pools below this (labile carbon, kgC/m2) are cleared into the litter.
constexpr double STDB_VANISHING = 1e-10;
// Below-ground drought mortality rises with the stress days at most to this share of its
// full effect.
constexpr double MAX_BELOWGROUND_STRESS_EFFECT = 0.1;

// Daily fractions of the plant pools that die today.
struct senescence_fractions {
    double abovebiom = 0.0; // leaves and soft stems by drought
    double belowbiom = 0.0; // fine roots, storage and transfer pools by drought
    double leafphen = 0.0;  // leaves of a mature crop
    double leaf = 0.0;      // leaves in all: drought and age, at most 1
};

// The base fraction raised towards 1 by the drought effect (0..1); none without a base
// fraction. A full effect takes exactly the whole pool, whatever the rounding of the sum.
double mortality_fraction(double base, double effect)
{
    if (base == 0.0) {
        return 0.0;
    }
    return (effect >= 1.0) ? 1.0 : base + (1.0 - base) * effect;
}

// Drought mortality above and below ground from the depth of today's soil-water stress and
// the length of the stress period; none without leaves or outside a stress period.
void drought_fractions(const epconst_struct &epc, const epvar_struct &epv, const cstate_struct &cs,
                       const nstate_struct &ns, senescence_fractions &f)
{
    if (!(cs.leafc > 0.0 && ns.leafn > 0.0 && epv.dsws > 0.0)) {
        return;
    }
    const double smsi_effect = (epv.m_soilstress < epc.m_soilstress_crit)
                                   ? 1.0 - epv.m_soilstress / epc.m_soilstress_crit
                                   : 1.0;
    const double crit_days = static_cast<double>(epc.n_stressdays_crit);
    const double dsws_effect = (epv.dsws < crit_days) ? epv.dsws / crit_days : 1.0;
    const double dsws_effect_below = std::min(dsws_effect, MAX_BELOWGROUND_STRESS_EFFECT);
    const double a = epc.mort_SNSC_abovebiom;
    const double b = epc.mort_SNSC_belowbiom;
    f.abovebiom = mortality_fraction(a, smsi_effect * dsws_effect);
    f.belowbiom = mortality_fraction(b, smsi_effect * dsws_effect_below);
}

// Leaf senescence of a crop past maturity, limited so that drought and age together take at
// most all leaves.
void leaf_senescence_fraction(const epconst_struct &epc, const epvar_struct &epv,
                              senescence_fractions &f)
{
    f.leafphen = (epv.maturity != 0) ? epc.mort_SNSC_leafphen : 0.0;
    f.leaf = f.abovebiom + f.leafphen;
    if (f.leaf >= 1.0) {
        f.leafphen = 1.0 - f.abovebiom;
        f.leaf = 1.0;
    }
}

// Takes `fraction` of `pool` (kg/m2) out of it and returns what was taken.
double take(double &pool, double fraction)
{
    const double taken = (fraction >= 1.0) ? pool : fraction * pool;
    pool -= taken;
    return taken;
}

// Nitrogen that goes with `taken_c` of an organ whose carbon pool held `pool_c` before: the
// carbon over the organ's C:N, never more than the nitrogen pool, and all of it when all the
// carbon went.
double take_with_carbon(double &pool_n, double taken_c, double pool_c, double cn)
{
    if (!(taken_c > 0.0)) {
        return 0.0;
    }
    const double taken =
        (taken_c >= pool_c) ? pool_n : std::max(0.0, std::min(taken_c / cn, pool_n));
    pool_n -= taken;
    return taken;
}

// Carbon of the organs whose nitrogen follows their carbon, before today's losses (kgC/m2).
struct organ_carbon {
    double leafc = 0.0;
    double frootc = 0.0;
    double softstemc = 0.0;
};

// Carbon out of the plant pools into the senescence fluxes; the pools lose it at once.
void plant_carbon_losses(const senescence_fractions &f, cstate_struct &cs, cflux_struct &cf)
{
    cf.m_leafc_to_SNSC = take(cs.leafc, f.leaf);
    cf.m_softstemc_to_SNSC = take(cs.softstemc, f.abovebiom);
    cf.m_frootc_to_SNSC = take(cs.frootc, f.belowbiom);
    cf.m_leafc_storage_to_SNSC = take(cs.leafc_storage, f.belowbiom);
    cf.m_leafc_transfer_to_SNSC = take(cs.leafc_transfer, f.belowbiom);
    cf.m_frootc_storage_to_SNSC = take(cs.frootc_storage, f.belowbiom);
    cf.m_frootc_transfer_to_SNSC = take(cs.frootc_transfer, f.belowbiom);
    cf.m_softstemc_storage_to_SNSC = take(cs.softstemc_storage, f.belowbiom);
    cf.m_softstemc_transfer_to_SNSC = take(cs.softstemc_transfer, f.belowbiom);
    cf.m_gresp_storage_to_SNSC = take(cs.gresp_storage, f.belowbiom);
    cf.m_gresp_transfer_to_SNSC = take(cs.gresp_transfer, f.belowbiom);
    // Fruit does not die of drought or age: it falls with its own litterfall.
    cf.m_fruitc_to_SNSC = 0.0;
    cf.m_fruitc_storage_to_SNSC = 0.0;
    cf.m_fruitc_transfer_to_SNSC = 0.0;
    cf.m_vegc_to_SNSC =
        cf.m_leafc_to_SNSC + cf.m_leafc_storage_to_SNSC + cf.m_leafc_transfer_to_SNSC +
        cf.m_frootc_to_SNSC + cf.m_frootc_storage_to_SNSC + cf.m_frootc_transfer_to_SNSC +
        cf.m_fruitc_to_SNSC + cf.m_fruitc_storage_to_SNSC + cf.m_fruitc_transfer_to_SNSC +
        cf.m_softstemc_to_SNSC + cf.m_softstemc_storage_to_SNSC + cf.m_softstemc_transfer_to_SNSC +
        cf.m_gresp_storage_to_SNSC + cf.m_gresp_transfer_to_SNSC;
    cs.SNSCsnk += cf.m_vegc_to_SNSC;
}

// Nitrogen out of the plant pools: the organs with their carbon, the reserves and the
// retranslocated nitrogen by the below-ground fraction.
void plant_nitrogen_losses(const epconst_struct &epc, const senescence_fractions &f,
                           const cflux_struct &cf, const organ_carbon &before, nstate_struct &ns,
                           nflux_struct &nf)
{
    nf.m_leafn_to_SNSC = take_with_carbon(ns.leafn, cf.m_leafc_to_SNSC, before.leafc, epc.leaf_cn);
    nf.m_frootn_to_SNSC =
        take_with_carbon(ns.frootn, cf.m_frootc_to_SNSC, before.frootc, epc.froot_cn);
    nf.m_softstemn_to_SNSC =
        take_with_carbon(ns.softstemn, cf.m_softstemc_to_SNSC, before.softstemc, epc.softstem_cn);
    nf.m_leafn_storage_to_SNSC = take(ns.leafn_storage, f.belowbiom);
    nf.m_leafn_transfer_to_SNSC = take(ns.leafn_transfer, f.belowbiom);
    nf.m_frootn_storage_to_SNSC = take(ns.frootn_storage, f.belowbiom);
    nf.m_frootn_transfer_to_SNSC = take(ns.frootn_transfer, f.belowbiom);
    nf.m_softstemn_storage_to_SNSC = take(ns.softstemn_storage, f.belowbiom);
    nf.m_softstemn_transfer_to_SNSC = take(ns.softstemn_transfer, f.belowbiom);
    nf.m_retransn_to_SNSC = take(ns.retransn, f.belowbiom);
    nf.m_fruitn_to_SNSC = 0.0;
    nf.m_fruitn_storage_to_SNSC = 0.0;
    nf.m_fruitn_transfer_to_SNSC = 0.0;
    const double sum =
        nf.m_leafn_to_SNSC + nf.m_leafn_storage_to_SNSC + nf.m_leafn_transfer_to_SNSC +
        nf.m_frootn_to_SNSC + nf.m_frootn_storage_to_SNSC + nf.m_frootn_transfer_to_SNSC +
        nf.m_fruitn_to_SNSC + nf.m_fruitn_storage_to_SNSC + nf.m_fruitn_transfer_to_SNSC +
        nf.m_softstemn_to_SNSC + nf.m_softstemn_storage_to_SNSC + nf.m_softstemn_transfer_to_SNSC +
        nf.m_retransn_to_SNSC;
    ns.SNSCsnk += sum;
}

// Today's dead above-ground matter and reserves by litter class (kg/m2): organs split by
// their litter fractions, the reserves all labile.
using litter_classes = std::array<double, 4>;

litter_classes above_ground_classes(const epconst_struct &epc, double leaf, double fruit,
                                    double softstem, double reserves)
{
    return {
        leaf * epc.leaflitr_flab + fruit * epc.fruitlitr_flab + softstem * epc.softstemlitr_flab +
            reserves,
        leaf * epc.leaflitr_fucel + fruit * epc.fruitlitr_fucel + softstem * epc.softstemlitr_fucel,
        leaf * epc.leaflitr_fscel + fruit * epc.fruitlitr_fscel + softstem * epc.softstemlitr_fscel,
        leaf * epc.leaflitr_flig + fruit * epc.fruitlitr_flig + softstem * epc.softstemlitr_flig};
}

// Dead fine roots by litter class, their reserves all labile.
litter_classes root_classes(const epconst_struct &epc, double froot, double reserves)
{
    return {froot * epc.frootlitr_flab + reserves, froot * epc.frootlitr_fucel,
            froot * epc.frootlitr_fscel, froot * epc.frootlitr_flig};
}

// The standing dead pools of one element and what flows through them today.
struct standing_dead {
    std::array<double *, 4> stdb;      // STDB_litr1 ... STDB_litr4
    std::array<double *, 4> litter;    // litr1 ... litr4
    std::array<double *, 4> to_litter; // SNSC_to_litr1 ... SNSC_to_litr4 fluxes
    double *total;                     // STDBc or STDBn
    double *fall;                      // m_STDBc_to_SNSC or m_STDBn_to_SNSC
    double *src;                       // SNSCsrc
};

// Books today's new standing dead matter, lets `coeff` of each pool fall and sends it with
// the dead roots into the litter.
void fall_to_litter(const litter_classes &new_dead, const litter_classes &roots, double coeff,
                    const standing_dead &p)
{
    double to_litter_sum = 0.0;
    double fall_sum = 0.0;
    for (std::size_t k = 0; k < 4; ++k) {
        *p.stdb[k] += new_dead[k];
        const double fall = *p.stdb[k] * coeff;
        *p.to_litter[k] = fall + roots[k];
        *p.litter[k] += *p.to_litter[k];
        to_litter_sum += *p.to_litter[k];
        *p.stdb[k] -= fall;
        fall_sum += fall;
    }
    *p.src += to_litter_sum;
    *p.fall = fall_sum;
}

// A standing dead stock too small to matter goes to the litter whole, through the same
// fluxes and account, so the balances see it arrive where it was counted.
void clear_remainder(const standing_dead &p)
{
    for (std::size_t k = 0; k < 4; ++k) {
        const double rest = *p.stdb[k];
        *p.to_litter[k] += rest;
        *p.litter[k] += rest;
        *p.src += rest;
        *p.fall += rest;
        *p.stdb[k] = 0.0;
    }
}

void update_total(const standing_dead &p)
{
    *p.total = *p.stdb[0] + *p.stdb[1] + *p.stdb[2] + *p.stdb[3];
}

} // namespace

double STDB_fall_coeff(const epconst_struct &epc, const grazing_struct &GRZ, const cflux_struct &cf)
{
    const double coeff = (cf.leafc_to_GRZ > 0.0) ? epc.mort_SNSC_to_litter * GRZ.trampleff_act
                                                 : epc.mort_SNSC_to_litter;
    return std::clamp(coeff, 0.0, 1.0);
}

int senescence(const epconst_struct &epc, const grazing_struct &GRZ, cstate_struct &cs,
               cflux_struct &cf, nstate_struct &ns, nflux_struct &nf, const epvar_struct &epv)
{
    senescence_fractions f;
    drought_fractions(epc, epv, cs, ns, f);
    leaf_senescence_fraction(epc, epv, f);
    const double coeff = STDB_fall_coeff(epc, GRZ, cf);

    const organ_carbon before{cs.leafc, cs.frootc, cs.softstemc};
    plant_carbon_losses(f, cs, cf);
    plant_nitrogen_losses(epc, f, cf, before, ns, nf);

    const litter_classes new_dead_c =
        above_ground_classes(epc, cf.m_leafc_to_SNSC, cf.m_fruitc_to_SNSC, cf.m_softstemc_to_SNSC,
                             cf.m_leafc_storage_to_SNSC + cf.m_leafc_transfer_to_SNSC +
                                 cf.m_fruitc_storage_to_SNSC + cf.m_fruitc_transfer_to_SNSC +
                                 cf.m_softstemc_storage_to_SNSC + cf.m_softstemc_transfer_to_SNSC +
                                 cf.m_gresp_storage_to_SNSC + cf.m_gresp_transfer_to_SNSC);
    const litter_classes roots_c = root_classes(
        epc, cf.m_frootc_to_SNSC, cf.m_frootc_storage_to_SNSC + cf.m_frootc_transfer_to_SNSC);
    const litter_classes new_dead_n = above_ground_classes(
        epc, nf.m_leafn_to_SNSC, nf.m_fruitn_to_SNSC, nf.m_softstemn_to_SNSC,
        nf.m_leafn_storage_to_SNSC + nf.m_leafn_transfer_to_SNSC + nf.m_fruitn_storage_to_SNSC +
            nf.m_fruitn_transfer_to_SNSC + nf.m_softstemn_storage_to_SNSC +
            nf.m_softstemn_transfer_to_SNSC + nf.m_retransn_to_SNSC);
    const litter_classes roots_n = root_classes(
        epc, nf.m_frootn_to_SNSC, nf.m_frootn_storage_to_SNSC + nf.m_frootn_transfer_to_SNSC);

    const standing_dead carbon = {
        {&cs.STDB_litr1c, &cs.STDB_litr2c, &cs.STDB_litr3c, &cs.STDB_litr4c},
        {&cs.litr1c, &cs.litr2c, &cs.litr3c, &cs.litr4c},
        {&cf.SNSC_to_litr1c, &cf.SNSC_to_litr2c, &cf.SNSC_to_litr3c, &cf.SNSC_to_litr4c},
        &cs.STDBc,
        &cf.m_STDBc_to_SNSC,
        &cs.SNSCsrc};
    const standing_dead nitrogen = {
        {&ns.STDB_litr1n, &ns.STDB_litr2n, &ns.STDB_litr3n, &ns.STDB_litr4n},
        {&ns.litr1n, &ns.litr2n, &ns.litr3n, &ns.litr4n},
        {&nf.SNSC_to_litr1n, &nf.SNSC_to_litr2n, &nf.SNSC_to_litr3n, &nf.SNSC_to_litr4n},
        &ns.STDBn,
        &nf.m_STDBn_to_SNSC,
        &ns.SNSCsrc};
    fall_to_litter(new_dead_c, roots_c, coeff, carbon);
    fall_to_litter(new_dead_n, roots_n, coeff, nitrogen);

    if (cs.STDB_litr1c > 0.0 && cs.STDB_litr1c < STDB_VANISHING) {
        clear_remainder(carbon);
        clear_remainder(nitrogen);
    }
    update_total(carbon);
    update_total(nitrogen);
    return 0;
}

} // namespace zan
