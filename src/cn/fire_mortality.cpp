// Fire mortality of the day: the daily fire rate of every plant reserve, litter pool and
// displayed plant pool (the dead wood at its burnt share, the exposed share of coarse woody
// debris) moves into the fire sink; the standing and cut-down dead biomass lose the same share.
// Every pool is listed once, so none burns twice. Reads epc; writes cs, cf, ns, nf.
#include "zan/cn_cycle.h"

#include <array>
#include <span>

namespace zan {

namespace {

// Only the coarse woody debris entries of C_FIRE and N_FIRE use this share. With a daily fire rate
// of 0.01 and 100 units of debris carbon, 0.3 * 0.01 * 100 = 0.3 units burn.
constexpr double CWD_FIRE_EXPOSURE = 0.3; // share of coarse woody debris exposed to fire

using CF = cflux_struct;
using CS = cstate_struct;
using NF = nflux_struct;
using NS = nstate_struct;
using EPC = epconst_struct;

// A pool burning the share `share` of the day's fire rate. Every pool is listed once.
template <class Flux, class State> struct burn {
    double State::*pool;
    // Set by assignment, not added to, so a second entry with the same flux would overwrite the
    // first amount.
    double Flux::*flux;
    // Expected between 0 and 1, so that with a rate in the same range a pool cannot lose more than
    // it holds.
    double share;
};
using c_burn = burn<CF, CS>;
using n_burn = burn<NF, NS>;

// Burnt for both life forms, which is why woody and soft stem reserves stand side by side.
// Displayed stems and coarse roots depend on the life form and come from C_SOFT_FIRE or
// C_WOOD_FIRE. The array size has to match the number of entries: with fewer entries the rest
// would be null member pointers, which burn_pools would dereference.
constexpr std::array<c_burn, 26> C_FIRE = {{
    {&CS::leafc, &CF::m_leafc_to_fire, 1.0},
    {&CS::frootc, &CF::m_frootc_to_fire, 1.0},
    {&CS::fruitc, &CF::m_fruitc_to_fire, 1.0},
    {&CS::leafc_storage, &CF::m_leafc_storage_to_fire, 1.0},
    {&CS::frootc_storage, &CF::m_frootc_storage_to_fire, 1.0},
    {&CS::livestemc_storage, &CF::m_livestemc_storage_to_fire, 1.0},
    {&CS::deadstemc_storage, &CF::m_deadstemc_storage_to_fire, 1.0},
    {&CS::livecrootc_storage, &CF::m_livecrootc_storage_to_fire, 1.0},
    {&CS::deadcrootc_storage, &CF::m_deadcrootc_storage_to_fire, 1.0},
    {&CS::fruitc_storage, &CF::m_fruitc_storage_to_fire, 1.0},
    {&CS::softstemc_storage, &CF::m_softstemc_storage_to_fire, 1.0},
    {&CS::leafc_transfer, &CF::m_leafc_transfer_to_fire, 1.0},
    {&CS::frootc_transfer, &CF::m_frootc_transfer_to_fire, 1.0},
    {&CS::livestemc_transfer, &CF::m_livestemc_transfer_to_fire, 1.0},
    {&CS::deadstemc_transfer, &CF::m_deadstemc_transfer_to_fire, 1.0},
    {&CS::livecrootc_transfer, &CF::m_livecrootc_transfer_to_fire, 1.0},
    {&CS::deadcrootc_transfer, &CF::m_deadcrootc_transfer_to_fire, 1.0},
    {&CS::fruitc_transfer, &CF::m_fruitc_transfer_to_fire, 1.0},
    {&CS::softstemc_transfer, &CF::m_softstemc_transfer_to_fire, 1.0},
    {&CS::gresp_storage, &CF::m_gresp_storage_to_fire, 1.0},
    {&CS::gresp_transfer, &CF::m_gresp_transfer_to_fire, 1.0},
    {&CS::litr1c, &CF::m_litr1c_to_fire, 1.0},
    {&CS::litr2c, &CF::m_litr2c_to_fire, 1.0},
    {&CS::litr3c, &CF::m_litr3c_to_fire, 1.0},
    {&CS::litr4c, &CF::m_litr4c_to_fire, 1.0},
    {&CS::cwdc, &CF::m_cwdc_to_fire, CWD_FIRE_EXPOSURE},
}};
constexpr std::array<c_burn, 1> C_SOFT_FIRE = {{
    {&CS::softstemc, &CF::m_softstemc_to_fire, 1.0},
}};
// The unburnt remainder, 1 - DEADWOOD_BURNT, of the fire-killed dead wood is sent to debris by
// whole_plant_carbon in mortality.cpp, so both places have to use the same constant.
constexpr std::array<c_burn, 4> C_WOOD_FIRE = {{
    {&CS::livestemc, &CF::m_livestemc_to_fire, 1.0},
    {&CS::livecrootc, &CF::m_livecrootc_to_fire, 1.0},
    {&CS::deadstemc, &CF::m_deadstemc_to_fire, DEADWOOD_BURNT},
    {&CS::deadcrootc, &CF::m_deadcrootc_to_fire, DEADWOOD_BURNT},
}};
// Displayed leaf, fine root, fruit and soft stem nitrogen is left out because burn_by_carbon
// derives it from the carbon fluxes; listing it here too would burn it twice.
constexpr std::array<n_burn, 22> N_FIRE = {{
    {&NS::leafn_storage, &NF::m_leafn_storage_to_fire, 1.0},
    {&NS::frootn_storage, &NF::m_frootn_storage_to_fire, 1.0},
    {&NS::livestemn_storage, &NF::m_livestemn_storage_to_fire, 1.0},
    {&NS::deadstemn_storage, &NF::m_deadstemn_storage_to_fire, 1.0},
    {&NS::livecrootn_storage, &NF::m_livecrootn_storage_to_fire, 1.0},
    {&NS::deadcrootn_storage, &NF::m_deadcrootn_storage_to_fire, 1.0},
    {&NS::fruitn_storage, &NF::m_fruitn_storage_to_fire, 1.0},
    {&NS::softstemn_storage, &NF::m_softstemn_storage_to_fire, 1.0},
    {&NS::leafn_transfer, &NF::m_leafn_transfer_to_fire, 1.0},
    {&NS::frootn_transfer, &NF::m_frootn_transfer_to_fire, 1.0},
    {&NS::livestemn_transfer, &NF::m_livestemn_transfer_to_fire, 1.0},
    {&NS::deadstemn_transfer, &NF::m_deadstemn_transfer_to_fire, 1.0},
    {&NS::livecrootn_transfer, &NF::m_livecrootn_transfer_to_fire, 1.0},
    {&NS::deadcrootn_transfer, &NF::m_deadcrootn_transfer_to_fire, 1.0},
    {&NS::fruitn_transfer, &NF::m_fruitn_transfer_to_fire, 1.0},
    {&NS::softstemn_transfer, &NF::m_softstemn_transfer_to_fire, 1.0},
    {&NS::retransn, &NF::m_retransn_to_fire, 1.0},
    {&NS::litr1n, &NF::m_litr1n_to_fire, 1.0},
    {&NS::litr2n, &NF::m_litr2n_to_fire, 1.0},
    {&NS::litr3n, &NF::m_litr3n_to_fire, 1.0},
    {&NS::litr4n, &NF::m_litr4n_to_fire, 1.0},
    {&NS::cwdn, &NF::m_cwdn_to_fire, CWD_FIRE_EXPOSURE},
}};
constexpr std::array<n_burn, 4> N_WOOD_FIRE = {{
    {&NS::livestemn, &NF::m_livestemn_to_fire, 1.0},
    {&NS::livecrootn, &NF::m_livecrootn_to_fire, 1.0},
    {&NS::deadstemn, &NF::m_deadstemn_to_fire, DEADWOOD_BURNT},
    {&NS::deadcrootn, &NF::m_deadcrootn_to_fire, DEADWOOD_BURNT},
}};

// Displayed pools whose burnt nitrogen follows their burnt carbon at the compartment's C:N.
struct burn_by_cn {
    double NS::*pool;
    double NF::*flux;
    // An input here: burn_pools must already have set this flux for the same day.
    double CF::*carbon;
    // Used as a divisor, so the ratio must not be zero.
    double EPC::*cn;
};
constexpr std::array<burn_by_cn, 3> N_FIRE_BY_CN = {{
    {&NS::leafn, &NF::m_leafn_to_fire, &CF::m_leafc_to_fire, &EPC::leaf_cn},
    {&NS::frootn, &NF::m_frootn_to_fire, &CF::m_frootc_to_fire, &EPC::froot_cn},
    {&NS::fruitn, &NF::m_fruitn_to_fire, &CF::m_fruitc_to_fire, &EPC::fruit_cn},
}};
// Separate from N_FIRE_BY_CN because m_softstemc_to_fire is set only for non-woody vegetation; for
// woody vegetation the division would work on a value this run did not write.
constexpr std::array<burn_by_cn, 1> N_SOFT_FIRE_BY_CN = {{
    {&NS::softstemn, &NF::m_softstemn_to_fire, &CF::m_softstemc_to_fire, &EPC::softstem_cn},
}};

// Callers name Flux and State explicitly, because the compiler cannot deduce them through the
// conversion from std::array to std::span.
template <class Flux, class State>
void burn_pools(std::span<const burn<Flux, State>> list, double rate, Flux &f, State &s)
{
    for (const auto &b : list) {
        // The flux is taken from the pool's content before the subtraction below, and then serves
        // for both the pool and the sink, so pool plus sink stays the same.
        f.*b.flux = b.share * rate * s.*b.pool;
        s.*b.pool -= f.*b.flux;
        s.fire_snk += f.*b.flux;
    }
}

// Standing and cut-down dead biomass lie outside the balanced stores: their burnt share is
// recorded as a flux and taken off each class pool, without entering the fire sink.
void burn_dead_biomass(double rate, cstate_struct &cs, cflux_struct &cf, nstate_struct &ns,
                       nflux_struct &nf)
{
    // Standing dead biomass has the four litter classes only; the cut-down biomass below has
    // coarse woody debris as a fifth.
    const std::array<double *, 4> stdb_c = {&cs.STDB_litr1c, &cs.STDB_litr2c, &cs.STDB_litr3c,
                                            &cs.STDB_litr4c};
    const std::array<double *, 5> ctdb_c = {&cs.CTDB_litr1c, &cs.CTDB_litr2c, &cs.CTDB_litr3c,
                                            &cs.CTDB_litr4c, &cs.CTDB_cwdc};
    const std::array<double *, 4> stdb_n = {&ns.STDB_litr1n, &ns.STDB_litr2n, &ns.STDB_litr3n,
                                            &ns.STDB_litr4n};
    const std::array<double *, 5> ctdb_n = {&ns.CTDB_litr1n, &ns.CTDB_litr2n, &ns.CTDB_litr3n,
                                            &ns.CTDB_litr4n, &ns.CTDB_cwdn};
    // Burns the same fraction of every class and returns the sum of the losses. With a rate of 0.1
    // and classes of 10, 20, 30 and 40, the total is 100, the classes drop to 9, 18, 27 and 36,
    // and 10 is returned.
    const auto burn_classes = [rate](std::span<double *const> pools) {
        double total = 0.0;
        for (double *p : pools) {
            total += *p;
        }
        // Runs after the summing loop because the returned flux must rest on the contents before
        // burning.
        for (double *p : pools) {
            *p -= rate * *p;
        }
        return rate * total;
    };
    cf.m_STDBc_to_fire = burn_classes(stdb_c);
    cf.m_CTDBc_to_fire = burn_classes(ctdb_c);
    nf.m_STDBn_to_fire = burn_classes(stdb_n);
    nf.m_CTDBn_to_fire = burn_classes(ctdb_n);
}

// Turns burnt carbon into burnt nitrogen without looking at the nitrogen pool's content: 2 units
// of leaf carbon burnt at a C:N of 40 take 0.05 units of nitrogen from leafn and add them to the
// sink.
void burn_by_carbon(std::span<const burn_by_cn> list, const epconst_struct &epc,
                    const cflux_struct &cf, nstate_struct &ns, nflux_struct &nf)
{
    for (const burn_by_cn &b : list) {
        nf.*b.flux = cf.*b.carbon / epc.*b.cn;
        ns.*b.pool -= nf.*b.flux;
        ns.fire_snk += nf.*b.flux;
    }
}

} // namespace

// Changes the pools directly, so a second call on the same day would burn them again. The result
// is 0 in every case.
int fire_mortality(const epconst_struct &epc, cstate_struct &cs, cflux_struct &cf,
                   nstate_struct &ns, nflux_struct &nf)
{
    const bool woody = epc.woody != 0;
    const double rate = epc.daily_fire_turnover;

    burn_pools<CF, CS>(C_FIRE, rate, cf, cs);
    if (woody) {
        burn_pools<CF, CS>(C_WOOD_FIRE, rate, cf, cs);
    } else {
        // The wood fire fluxes are not written in this branch, just as the displayed soft stem
        // flux is not written in the woody one; they keep whatever value they had on entry.
        burn_pools<CF, CS>(C_SOFT_FIRE, rate, cf, cs);
    }
    // Has to follow the carbon burns above, whose fluxes it divides by the C:N ratios.
    burn_by_carbon(N_FIRE_BY_CN, epc, cf, ns, nf);
    if (!woody) {
        burn_by_carbon(N_SOFT_FIRE_BY_CN, epc, cf, ns, nf);
    }
    burn_pools<NF, NS>(N_FIRE, rate, nf, ns);
    if (woody) {
        // No counterpart for non-woody vegetation is needed here, since its soft stem nitrogen was
        // already burnt through burn_by_carbon.
        burn_pools<NF, NS>(N_WOOD_FIRE, rate, nf, ns);
    }
    burn_dead_biomass(rate, cs, cf, ns, nf);
    return 0;
}

} // namespace zan
