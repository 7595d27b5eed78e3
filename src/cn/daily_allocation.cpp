// Daily allocation: closes the day's carbon and nitrogen budgets of plant and soil. The carbon
// available for growth and the allometry of new growth set the plant's nitrogen demand; plant
// and soil immobilization compete for the root-zone mineral nitrogen, retranslocated nitrogen
// fills the plant's gap, and where nitrogen still falls short photosynthesis is cut back. The
// new carbon and nitrogen go to the plant compartments, and the potential decomposition of the
// day becomes actual, scaled down where immobilization is nitrogen-limited. Reads the day's
// assimilation and respiration (cf), the pools (cs, ns) and the potential decomposition (nt);
// writes the allocation and decomposition fluxes (cf, nf), epv's nitrogen diagnostics and
// ns.sum_ndemand. The spin-up variant may first add nitrogen to the top soil layer.
#include <algorithm>

#include "zan/cn_cycle.h"
#include "zan/console.h"

namespace zan {

namespace {

constexpr double WET_SOIL_SHARE = 0.95; // top layer wetter than this share of saturation is wet
constexpr double G2 = 1.0; // share of the growth respiration of storage growth paid at once
// A remaining plant demand up to this share of the day's whole nitrogen demand is round-off of
// the proportional sharing of mineral nitrogen (on a day without new growth the plant's share
// comes out as a difference of two nearly equal numbers), and counts as met (-).
constexpr double MET_DEMAND_SHARE = 1e-12;

// Nitrogen limitation state of the day, as reported in epv.n_limitation.
constexpr int N_SUFFICIENT = 0;      // mineral nitrogen covers plant and soil demand
constexpr int N_RETRANSLOCATION = 1; // retranslocated nitrogen fills the plant's gap
constexpr int N_LIMITED = 2;         // nitrogen limits growth, photosynthesis is cut back

struct carbon_budget {
    double day_gpp = 0.0; // gross photosynthesis
    double avail_c = 0.0; // carbon available for new growth
};

// Carbon and nitrogen needed per unit of new leaf carbon (growth respiration included).
struct growth_allometry {
    double c = 0.0;
    double n = 0.0;
};

// Outcome of the competition for mineral nitrogen.
struct nitrogen_share {
    double plant_calloc = 0.0; // carbon allocated to new growth (with growth respiration)
    double actual_immob = 0.0; // immobilization granted to decomposition
    double fpi = 1.0;          // share of the potential immobilization granted
    bool immob_limited = false;
    int n_limitation = N_SUFFICIENT;
};

carbon_budget available_carbon(const epconst_struct &epc, const cflux_struct &cf,
                               const cstate_struct &cs)
{
    carbon_budget b;
    b.day_gpp = cf.psnsun_to_cpool + cf.psnshade_to_cpool;
    double day_mresp = cf.leaf_day_mr + cf.leaf_night_mr + cf.froot_mr + cf.fruit_mr;
    if (epc.woody != 0) {
        day_mresp += cf.livestem_mr + cf.livecroot_mr;
    } else {
        day_mresp += cf.softstem_mr;
    }
    b.avail_c = (b.day_gpp > day_mresp) ? b.day_gpp - day_mresp : 0.0;
    // A negative assimilate pool (respiration paid on credit) is repaid first.
    if (cs.cpool < 0.0) {
        b.avail_c = (b.avail_c > -cs.cpool) ? b.avail_c + cs.cpool : 0.0;
    }
    return b;
}

// For woody vegetation the fruit nitrogen term is part of the base allometry, so flowering
// counts it a second time.
growth_allometry new_growth_allometry(const epconst_struct &epc, int flowering)
{
    const double f1 = epc.alloc_frootc_leafc;
    const double f2 = epc.alloc_fruitc_leafc;
    const double f3 = epc.alloc_softstemc_leafc;
    const double f4 = epc.alloc_crootc_stemc;
    const double f5 = epc.alloc_newstemc_newleafc;
    const double f6 = epc.alloc_newlivewoodc_newwoodc;
    const double g1 = epc.GR_ratio;
    growth_allometry a;
    if (epc.woody != 0) {
        a.c = (1.0 + g1) * (1.0 + f1 + f5 * (1.0 + f4));
        a.n = 1.0 / epc.leaf_cn + f1 / epc.froot_cn + f2 / epc.fruit_cn +
              f5 * f6 * (1.0 + f4) / epc.livewood_cn +
              f5 * (1.0 - f6) * (1.0 + f4) / epc.deadwood_cn;
    } else {
        a.c = 1.0 + g1 + f1 + f1 * g1 + f3 + f3 * g1;
        a.n = 1.0 / epc.leaf_cn + f1 / epc.froot_cn + f3 / epc.softstem_cn;
    }
    if (flowering != 0) {
        a.c += f2 + f2 * g1;
        a.n += f2 / epc.fruit_cn;
    }
    return a;
}

// Spin-up only: a share of the gap between the demand and the top layer's content is added to
// the top layer from outside. A top layer already holding more than the demand (the roots
// reach only part of it) receives nothing.
void add_spinup_nitrogen(double sum_ndemand, double naddfrac, nstate_struct &ns, nflux_struct &nf)
{
    nf.nplus = 0.0;
    if (sum_ndemand <= ns.sminn_RZ) {
        return;
    }
    const double dif = sum_ndemand - ns.sminn[0];
    if (dif <= 0.0) {
        return;
    }
    const double add = naddfrac * dif;
    ns.sminn[0] += add;
    ns.sminn_RZ += add;
    ns.ndep_src += add;
    nf.nplus = add;
}

// Mineral nitrogen covers every demand: the plant draws on retranslocated and mineral nitrogen
// in proportion to their stocks, and part of the surplus is denitrified.
void share_sufficient(const epconst_struct &epc, const siteconst_struct &sitec,
                      const epvar_struct &epv, const nstate_struct &ns, const ntemp_struct &nt,
                      const carbon_budget &b, double plant_ndemand, double sum_ndemand,
                      nflux_struct &nf, nitrogen_share &s)
{
    s.n_limitation = N_SUFFICIENT;
    s.actual_immob = nt.potential_immob;
    const double supply = ns.retransn + ns.sminn_RZ;
    nf.retransn_to_npool = (supply != 0.0) ? plant_ndemand * ns.retransn / supply : 0.0;
    nf.sminn_to_npool = plant_ndemand - nf.retransn_to_npool;
    s.plant_calloc = b.avail_c;
    const double excessn = ns.sminn_RZ - sum_ndemand;
    const bool wet = epv.vwc[0] > WET_SOIL_SHARE * sitec.vwc_sat[0];
    nf.sminn_to_denitrif =
        excessn * (wet ? epc.bulkN_denitrif_prop_WET : epc.bulkN_denitrif_prop_DRY);
}

// Mineral nitrogen falls short: it is shared in proportion to the demands; retranslocated
// nitrogen fills the plant's gap as far as it goes, and beyond that the carbon that nitrogen
// cannot support is taken off the day's photosynthesis.
int share_limited(const nstate_struct &ns, const ntemp_struct &nt, const carbon_budget &b,
                  const growth_allometry &a, double plant_ndemand, double sum_ndemand,
                  cflux_struct &cf, nflux_struct &nf, nitrogen_share &s)
{
    s.immob_limited = true;
    // The immobilisation share is at most 1; round-off must not let it exceed the mineral
    // nitrogen, which would leave the plant a negative supply on a day without demand.
    s.actual_immob = (sum_ndemand > 0.0)
                         ? std::min(ns.sminn_RZ * nt.potential_immob / sum_ndemand, ns.sminn_RZ)
                         : 0.0;
    s.fpi = (nt.potential_immob != 0.0) ? s.actual_immob / nt.potential_immob : 0.0;
    // The plant's share of the mineral nitrogen, formed from its own demand so that a plant
    // without demand gets exactly 0 (the difference sminn_RZ - actual_immob can round to a
    // tiny negative amount, which would pass for a nitrogen limitation without photosynthesis).
    nf.sminn_to_npool = (sum_ndemand > 0.0) ? ns.sminn_RZ * plant_ndemand / sum_ndemand : 0.0;
    const double remaining = plant_ndemand - nf.sminn_to_npool;

    // A negative retranslocated pool or no remaining demand leaves the carbon budget as it is.
    const bool met = remaining <= MET_DEMAND_SHARE * sum_ndemand;
    if (ns.retransn < 0.0 || met || ns.retransn >= remaining) {
        nf.retransn_to_npool = remaining;
        s.plant_calloc = b.avail_c;
        s.n_limitation = N_RETRANSLOCATION;
        return 0;
    }
    nf.retransn_to_npool = ns.retransn;
    const double plant_nalloc = nf.retransn_to_npool + nf.sminn_to_npool;
    s.plant_calloc = plant_nalloc * a.c / a.n;
    s.n_limitation = N_LIMITED;
    const double excess_c = b.avail_c - s.plant_calloc;
    if (excess_c > 0.0) {
        if (b.day_gpp <= 0.0) {
            con_print("FATAL ERROR: Negative GPP value (daily_allocation)\n");
            return 1;
        }
        const double sun = cf.psnsun_to_cpool;
        const double shade = cf.psnshade_to_cpool;
        cf.psnsun_to_cpool = sun - excess_c * sun / b.day_gpp;
        cf.psnshade_to_cpool = shade - excess_c * shade / b.day_gpp;
    }
    return 0;
}

// Splits the carbon of one compartment `share` x `nlc` between displayed growth and storage;
// the nitrogen follows at the compartment's C:N ratio `cn`.
void grow(double nlc, double share, double pnow, double cn, double &c_now, double &c_storage,
          double &n_now, double &n_storage)
{
    c_now = nlc * share * pnow;
    c_storage = nlc * share * (1.0 - pnow);
    n_now = c_now / cn;
    n_storage = c_storage / cn;
}

void new_growth(const epconst_struct &epc, const epvar_struct &epv, const growth_allometry &a,
                double plant_calloc, cflux_struct &cf, nflux_struct &nf)
{
    const double nlc = plant_calloc / a.c; // new leaf carbon
    const double pnow = epc.alloc_prop_curgrowth;
    const double f4 = epc.alloc_crootc_stemc;
    const double f5 = epc.alloc_newstemc_newleafc;
    const double f6 = epc.alloc_newlivewoodc_newwoodc;

    if (plant_calloc > 0.0 && epv.flowering != 0) {
        grow(nlc, epc.alloc_fruitc_leafc, pnow, epc.fruit_cn, cf.cpool_to_fruitc,
             cf.cpool_to_fruitc_storage, nf.npool_to_fruitn, nf.npool_to_fruitn_storage);
    } else {
        cf.cpool_to_fruitc = cf.cpool_to_fruitc_storage = 0.0;
        nf.npool_to_fruitn = nf.npool_to_fruitn_storage = 0.0;
    }
    grow(nlc, 1.0, pnow, epc.leaf_cn, cf.cpool_to_leafc, cf.cpool_to_leafc_storage,
         nf.npool_to_leafn, nf.npool_to_leafn_storage);
    grow(nlc, epc.alloc_frootc_leafc, pnow, epc.froot_cn, cf.cpool_to_frootc,
         cf.cpool_to_frootc_storage, nf.npool_to_frootn, nf.npool_to_frootn_storage);
    double storage =
        cf.cpool_to_leafc_storage + cf.cpool_to_frootc_storage + cf.cpool_to_fruitc_storage;
    if (epc.woody != 0) {
        grow(nlc, f5 * f6, pnow, epc.livewood_cn, cf.cpool_to_livestemc,
             cf.cpool_to_livestemc_storage, nf.npool_to_livestemn, nf.npool_to_livestemn_storage);
        grow(nlc, f5 * (1.0 - f6), pnow, epc.deadwood_cn, cf.cpool_to_deadstemc,
             cf.cpool_to_deadstemc_storage, nf.npool_to_deadstemn, nf.npool_to_deadstemn_storage);
        grow(nlc, f4 * f5 * f6, pnow, epc.livewood_cn, cf.cpool_to_livecrootc,
             cf.cpool_to_livecrootc_storage, nf.npool_to_livecrootn,
             nf.npool_to_livecrootn_storage);
        grow(nlc, f4 * f5 * (1.0 - f6), pnow, epc.deadwood_cn, cf.cpool_to_deadcrootc,
             cf.cpool_to_deadcrootc_storage, nf.npool_to_deadcrootn,
             nf.npool_to_deadcrootn_storage);
        storage += cf.cpool_to_livestemc_storage + cf.cpool_to_deadstemc_storage +
                   cf.cpool_to_livecrootc_storage + cf.cpool_to_deadcrootc_storage;
    } else {
        grow(nlc, epc.alloc_softstemc_leafc, pnow, epc.softstem_cn, cf.cpool_to_softstemc,
             cf.cpool_to_softstemc_storage, nf.npool_to_softstemn, nf.npool_to_softstemn_storage);
        storage += cf.cpool_to_softstemc_storage;
    }
    cf.cpool_to_gresp_storage = storage * epc.GR_ratio * (1.0 - G2);
}

// Scales an immobilizing step's potential carbon loss and mineral nitrogen flux to the granted
// share of immobilization.
void limit_immobilization(const nitrogen_share &s, double &closs, double &pmnf)
{
    if (s.immob_limited && pmnf > 0.0) {
        closs *= s.fpi;
        pmnf *= s.fpi;
    }
}

// One litter step: respiration, carbon and nitrogen passed to the soil pool, mineral exchange.
void litter_step(double litrc, double litrn, double rf, double closs, double pmnf, double &hr,
                 double &c_to_soil, double &n_to_soil, double &sminn_to_soil)
{
    hr = rf * closs;
    c_to_soil = (1.0 - rf) * closs;
    n_to_soil = (litrn > 0.0) ? closs / (litrc / litrn) : 0.0;
    sminn_to_soil = pmnf;
}

// One soil step from a pool of C:N `cn`.
void soil_step(double rf, double cn, double closs, double pmnf, double &hr, double &c_to_next,
               double &n_to_next, double &sminn_to_next)
{
    hr = rf * closs;
    c_to_next = (1.0 - rf) * closs;
    n_to_next = closs / cn;
    sminn_to_next = pmnf;
}

// The actual decomposition fluxes; returns the day's net nitrogen mineralization.
double actual_decomposition(const cstate_struct &cs, const nstate_struct &ns,
                            const nitrogen_share &s, ntemp_struct &nt, cflux_struct &cf,
                            nflux_struct &nf)
{
    // Shielded cellulose follows the lignin step's limitation, judged before its scaling.
    const bool lignin_immobilizing = nt.pmnf_l4s3 > 0.0;
    if (cs.litr1c > 0.0) {
        limit_immobilization(s, nt.plitr1c_loss, nt.pmnf_l1s1);
        litter_step(cs.litr1c, ns.litr1n, RF_L1S1, nt.plitr1c_loss, nt.pmnf_l1s1, cf.litr1_hr,
                    cf.litr1c_to_soil1c, nf.litr1n_to_soil1n, nf.sminn_to_soil1n_l1);
    }
    if (cs.litr2c > 0.0) {
        limit_immobilization(s, nt.plitr2c_loss, nt.pmnf_l2s2);
        litter_step(cs.litr2c, ns.litr2n, RF_L2S2, nt.plitr2c_loss, nt.pmnf_l2s2, cf.litr2_hr,
                    cf.litr2c_to_soil2c, nf.litr2n_to_soil2n, nf.sminn_to_soil2n_l2);
    }
    if (cs.litr4c > 0.0) {
        limit_immobilization(s, nt.plitr4c_loss, nt.pmnf_l4s3);
        litter_step(cs.litr4c, ns.litr4n, RF_L4S3, nt.plitr4c_loss, nt.pmnf_l4s3, cf.litr4_hr,
                    cf.litr4c_to_soil3c, nf.litr4n_to_soil3n, nf.sminn_to_soil3n_l4);
    }
    if (cs.litr3c > 0.0) {
        const double scale = (s.immob_limited && lignin_immobilizing) ? s.fpi : 1.0;
        cf.litr3c_to_litr2c = nt.kl4 * cs.litr3c * scale;
        nf.litr3n_to_litr2n = nt.kl4 * ns.litr3n * scale;
    }
    if (cs.soil1c > 0.0) {
        limit_immobilization(s, nt.psoil1c_loss, nt.pmnf_s1s2);
        soil_step(RF_S1S2, CN_SOIL1, nt.psoil1c_loss, nt.pmnf_s1s2, cf.soil1_hr,
                  cf.soil1c_to_soil2c, nf.soil1n_to_soil2n, nf.sminn_to_soil2n_s1);
    }
    if (cs.soil2c > 0.0) {
        limit_immobilization(s, nt.psoil2c_loss, nt.pmnf_s2s3);
        soil_step(RF_S2S3, CN_SOIL2, nt.psoil2c_loss, nt.pmnf_s2s3, cf.soil2_hr,
                  cf.soil2c_to_soil3c, nf.soil2n_to_soil3n, nf.sminn_to_soil3n_s2);
    }
    if (cs.soil3c > 0.0) {
        limit_immobilization(s, nt.psoil3c_loss, nt.pmnf_s3s4);
        soil_step(RF_S3S4, CN_SOIL3, nt.psoil3c_loss, nt.pmnf_s3s4, cf.soil3_hr,
                  cf.soil3c_to_soil4c, nf.soil3n_to_soil4n, nf.sminn_to_soil4n_s3);
    }
    if (cs.soil4c > 0.0) {
        cf.soil4_hr = nt.psoil4c_loss;
        nf.soil4n_to_sminn = nt.psoil4c_loss / CN_SOIL4;
    }
    return -(nt.pmnf_l1s1 + nt.pmnf_l2s2 + nt.pmnf_l4s3 + nt.pmnf_s1s2 + nt.pmnf_s2s3 +
             nt.pmnf_s3s4) +
           nf.soil4n_to_sminn;
}

int allocate(const epconst_struct &epc, const siteconst_struct &sitec, cflux_struct &cf,
             const cstate_struct &cs, nflux_struct &nf, nstate_struct &ns, epvar_struct &epv,
             ntemp_struct &nt, bool spinup, double naddfrac)
{
    const carbon_budget b = available_carbon(epc, cf, cs);
    const growth_allometry a = new_growth_allometry(epc, epv.flowering);
    const double plant_ndemand = b.avail_c * a.n / a.c;
    const double sum_ndemand = nt.potential_immob + plant_ndemand;
    if (spinup) {
        add_spinup_nitrogen(sum_ndemand, naddfrac, ns, nf);
    } else {
        ns.sum_ndemand = sum_ndemand;
    }

    nitrogen_share s;
    if (ns.sminn_RZ >= sum_ndemand) {
        share_sufficient(epc, sitec, epv, ns, nt, b, plant_ndemand, sum_ndemand, nf, s);
    } else if (share_limited(ns, nt, b, a, plant_ndemand, sum_ndemand, cf, nf, s) != 0) {
        return 1;
    }

    new_growth(epc, epv, a, s.plant_calloc, cf, nf);
    epv.daily_net_nmin = actual_decomposition(cs, ns, s, nt, cf, nf);
    epv.daily_gross_nimmob = s.actual_immob;
    if (!spinup) {
        epv.n_limitation = s.n_limitation;
    }
    return 0;
}

} // namespace

int daily_allocation(const epconst_struct &epc, const siteconst_struct &sitec, cflux_struct &cf,
                     const cstate_struct &cs, nflux_struct &nf, nstate_struct &ns,
                     epvar_struct &epv, ntemp_struct &nt)
{
    return allocate(epc, sitec, cf, cs, nf, ns, epv, nt, false, 0.0);
}

int spinup_daily_allocation(const epconst_struct &epc, const siteconst_struct &sitec,
                            cflux_struct &cf, const cstate_struct &cs, nflux_struct &nf,
                            nstate_struct &ns, epvar_struct &epv, ntemp_struct &nt, double naddfrac)
{
    return allocate(epc, sitec, cf, cs, nf, ns, epv, nt, true, naddfrac);
}

} // namespace zan
