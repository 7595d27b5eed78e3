// The accelerated spin-up within the spin-up driver: tallies the cascade of wood, woody debris,
// litter and soil organic matter over a window of years, tests whether it has become steady,
// and if not sets its carbon pools to the steady state of that tally and its nitrogen pools
// from their C:N. Woody debris and litter
// take the C:N of what entered them in the window (their nitrogen leaves with their carbon);
// wood and soil pools keep their own C:N. The steady state is an annual mean, so each pool is
// set to it times the pool's position in its seasonal cycle (today's pool over its mean of the
// last year): fast litter pools, already cycling, stay where they are in the year. Reads the
// day's states and fluxes; writes the pools, the balance checks' previous-day balances and the
// log.
#include "zan/spinup_accel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "zan/cn_cycle.h"
#include "zan/console.h"
#include "zan/constants.h"
#include "zan/run_phase.h"

namespace zan {

namespace {

constexpr int MIN_WINDOW_YEARS = 10;    // a window repeats the weather record to at least this
constexpr int MAX_JUMPS = 100;          // jumps at most, each after its own window
constexpr double SETTLED_JUMP = 0.003;  // a cascade whose steady state differs from it by less
                                        // than this share of its carbon and of its nitrogen is
                                        // at its steady state
constexpr double MAX_RATIO = 0.95;      // extrapolated only while jumps shrink at least this fast
constexpr double MAX_FACTOR = 20.0;     // an extrapolated jump is at most this many jumps
constexpr double TAKEN_BACK = 0.5;      // share of an extrapolated jump that, taken back by the
                                        // next jump, shows it was noise
constexpr int RINGING_WINDOWS = 3;      // windows after an extrapolated jump without a test
constexpr double RATIO_AGREEMENT = 0.2; // two ratios of jumps agree within this share of 1 -
                                        // ratio

// Whole weather records of at least MIN_WINDOW_YEARS years.
int record_window_of(int metyears)
{
    const int records =
        (metyears >= MIN_WINDOW_YEARS) ? 1 : (MIN_WINDOW_YEARS + metyears - 1) / metyears;
    return records * metyears;
}

// A change as a share of the amount it changes; an empty cascade that stays empty has not
// changed.
double share_of(double change, double amount)
{
    if (amount > 0.0) {
        return std::fabs(change) / amount;
    }
    return (change == 0.0) ? 0.0 : HUGE_VAL;
}

using pool_mask = std::array<bool, ACCEL_POOLS>;

// The soil pools of the cascade summed, the pools marked in `skip` left out.
double soil_sum(const cascade_pools &p, const pool_mask &skip = {})
{
    double s = 0.0;
    for (std::size_t i = SOIL1; i <= SOIL4; ++i) {
        s += skip[i] ? 0.0 : p[i];
    }
    return s;
}

// The pools of the cascade summed, the pools marked in `skip` left out.
double sum_pools(const cascade_pools &p, const pool_mask &skip = {})
{
    double s = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(ACCEL_POOLS); ++i) {
        s += skip[i] ? 0.0 : p[i];
    }
    return s;
}

// Pools that gain and never lose (dead wood of a stand without mortality, debris that never
// decays) have no steady state: they keep growing as in the ordinary spin-up. They are marked,
// and taken out of the cascade, so the others are solved without them (what the others pass to
// them leaves the solved cascade).
pool_mask detach_growing_pools(cascade_struct &cascade)
{
    pool_mask growing{};
    const auto n = static_cast<std::size_t>(cascade.npools);
    for (std::size_t i = 0; i < n; ++i) {
        if (cascade_pool_grows_without_end(cascade, i)) {
            growing[i] = true;
            cascade.input[i] = 0.0;
            for (std::size_t from = 0; from < n; ++from) {
                cascade.transfer[i][from] = 0.0;
            }
        }
    }
    return growing;
}

void start_window(const cstate_struct &cs, const nstate_struct &ns, double totalc,
                  spinup_accel_struct &acc)
{
    acc.years = 0;
    acc.totalc_start = totalc;
    cascade_tally_start(ACCEL_POOLS, cascade_carbon(cs), acc.carbon);
    cascade_tally_start(ACCEL_POOLS, cascade_nitrogen(ns), acc.nitrogen);
}

// Nitrogen of the steady cascade: woody debris and litter at the C:N of their inflow in the
// window (their pool's own C:N when nothing entered), wood and soil pools at their own C:N (a
// soil pool without carbon at the soil C:N of the decomposition cascade).
cascade_pools steady_nitrogen(const spinup_accel_struct &acc, const cascade_pools &c_now,
                              const cascade_pools &n_now, const cascade_pools &c_steady)
{
    constexpr double SOIL_CN[4] = {CN_SOIL1, CN_SOIL2, CN_SOIL3, CN_SOIL4};
    cascade_pools n = n_now;
    for (std::size_t i = 0; i < static_cast<std::size_t>(ACCEL_POOLS); ++i) {
        double ratio = (c_now[i] > 0.0) ? n_now[i] / c_now[i] : 0.0; // N per C
        if (i >= static_cast<std::size_t>(CWD) && i <= static_cast<std::size_t>(LITR4)) {
            const double c_in = acc.carbon.end[i] - acc.carbon.start[i] + acc.carbon.loss_sum[i];
            const double n_in =
                acc.nitrogen.end[i] - acc.nitrogen.start[i] + acc.nitrogen.loss_sum[i];
            if (c_in > 0.0 && n_in > 0.0) {
                ratio = n_in / c_in;
            }
        } else if (i >= static_cast<std::size_t>(SOIL1) && c_now[i] <= 0.0) {
            ratio = 1.0 / SOIL_CN[i - static_cast<std::size_t>(SOIL1)];
        }
        if (c_steady[i] != c_now[i]) {
            n[i] = c_steady[i] * ratio;
        }
    }
    return n;
}

// The steady state of the window's mean placed at today's point of each pool's seasonal and
// weather cycle. The window starts and ends on the same day of the weather cycle, so the mean
// of its first and last pool lies as far from the window's mean as today's pool from the
// window's trend: a pool steady over the window stays where it is, a pool that grew or shrank
// steadily goes to its steady state.
cascade_pools seasonal_steady_state(const cascade_tally_struct &tally,
                                    const cascade_pools &steady_mean)
{
    cascade_pools p = steady_mean;
    const double days = tally.ndays;
    for (std::size_t i = 0; i < static_cast<std::size_t>(ACCEL_POOLS); ++i) {
        // The mean of the pools at the start of each day, as the loss rates see them.
        const double mean = (tally.pool_sum[i] - tally.end[i] + tally.start[i]) / days;
        if (steady_mean[i] != tally.end[i] && mean > 0.0) {
            p[i] = steady_mean[i] * 0.5 * (tally.start[i] + tally.end[i]) / mean;
        }
    }
    return p;
}

// The state fields of the cascade's pools, in the order of cascade_pool.
using C = cstate_struct;
using N = nstate_struct;
constexpr std::array<double C::*, ACCEL_POOLS> CARBON_FIELDS = {
    &C::livestemc, &C::deadstemc, &C::livecrootc, &C::deadcrootc, &C::cwdc,
    &C::litr1c,    &C::litr2c,    &C::litr3c,     &C::litr4c,     &C::soil1c,
    &C::soil2c,    &C::soil3c,    &C::soil4c};
constexpr std::array<double N::*, ACCEL_POOLS> NITROGEN_FIELDS = {
    &N::livestemn, &N::deadstemn, &N::livecrootn, &N::deadcrootn, &N::cwdn,
    &N::litr1n,    &N::litr2n,    &N::litr3n,     &N::litr4n,     &N::soil1n,
    &N::soil2n,    &N::soil3n,    &N::soil4n};

template <class State, std::size_t NPOOLS>
cascade_pools get_pools(const State &state, const std::array<double State::*, NPOOLS> &fields)
{
    cascade_pools p{};
    for (std::size_t i = 0; i < NPOOLS; ++i) {
        p[i] = state.*fields[i];
    }
    return p;
}

template <class State, std::size_t NPOOLS>
void set_pools(const cascade_pools &p, const std::array<double State::*, NPOOLS> &fields,
               State &state)
{
    for (std::size_t i = 0; i < NPOOLS; ++i) {
        state.*fields[i] = p[i];
    }
}

// Jumps that repeat the one before in the same direction, each smaller by one ratio rho, are
// steps of a geometric series: the slow pools, mainly through the nitrogen they hold, follow the
// vegetation, which follows them. The whole series, 1 / (1 - rho) times the jump, is taken at
// once (`factor`); every pool keeps at least nothing. The jumps after an extrapolated one start
// a new series.
void extrapolate(double factor, const cascade_pools &now, cascade_pools &after)
{
    for (std::size_t i = 0; i < after.size(); ++i) {
        const double x = now[i] + factor * (after[i] - now[i]);
        after[i] = (x > 0.0) ? x : 0.0;
    }
}

} // namespace

cascade_pools cascade_carbon(const cstate_struct &cs)
{
    return get_pools(cs, CARBON_FIELDS);
}

cascade_pools cascade_nitrogen(const nstate_struct &ns)
{
    return get_pools(ns, NITROGEN_FIELDS);
}

spinup_accel_struct spinup_accel_start(int metyears, const cstate_struct &cs,
                                       const nstate_struct &ns, double totalc)
{
    spinup_accel_struct acc;
    acc.metyears = metyears;
    acc.factor_cap = MAX_FACTOR;
    acc.record_window = record_window_of(metyears);
    acc.window_years = (metyears >= MIN_WINDOW_YEARS) ? MIN_WINDOW_YEARS : acc.record_window;
    start_window(cs, ns, totalc, acc);
    return acc;
}

void spinup_accel_day(const cstate_struct &cs, const cflux_struct &cf, const nstate_struct &ns,
                      const nflux_struct &nf, spinup_accel_struct &acc)
{
    if (acc.done) {
        return;
    }
    cascade_pools loss{};
    loss[LIVESTEM] = cf.livestemc_to_deadstemc + cf.m_livestemc_to_cwdc + cf.m_livestemc_to_fire;
    loss[DEADSTEM] = cf.m_deadstemc_to_cwdc + cf.m_deadstemc_to_fire;
    loss[LIVECROOT] =
        cf.livecrootc_to_deadcrootc + cf.m_livecrootc_to_cwdc + cf.m_livecrootc_to_fire;
    loss[DEADCROOT] = cf.m_deadcrootc_to_cwdc + cf.m_deadcrootc_to_fire;
    loss[CWD] = cf.cwdc_to_litr2c + cf.cwdc_to_litr3c + cf.cwdc_to_litr4c + cf.m_cwdc_to_fire;
    loss[LITR1] = cf.litr1_hr + cf.litr1c_to_soil1c + cf.m_litr1c_to_fire;
    loss[LITR2] = cf.litr2_hr + cf.litr2c_to_soil2c + cf.m_litr2c_to_fire;
    loss[LITR3] = cf.litr3c_to_litr2c + cf.m_litr3c_to_fire;
    loss[LITR4] = cf.litr4_hr + cf.litr4c_to_soil3c + cf.m_litr4c_to_fire;
    loss[SOIL1] = cf.soil1_hr + cf.soil1c_to_soil2c;
    loss[SOIL2] = cf.soil2_hr + cf.soil2c_to_soil3c;
    loss[SOIL3] = cf.soil3_hr + cf.soil3c_to_soil4c;
    loss[SOIL4] = cf.soil4_hr;
    cascade_matrix &t = acc.carbon.transfer_sum;
    t[DEADSTEM][LIVESTEM] += cf.livestemc_to_deadstemc;
    t[CWD][LIVESTEM] += cf.m_livestemc_to_cwdc;
    t[CWD][DEADSTEM] += cf.m_deadstemc_to_cwdc;
    t[DEADCROOT][LIVECROOT] += cf.livecrootc_to_deadcrootc;
    t[CWD][LIVECROOT] += cf.m_livecrootc_to_cwdc;
    t[CWD][DEADCROOT] += cf.m_deadcrootc_to_cwdc;
    t[LITR2][CWD] += cf.cwdc_to_litr2c;
    t[LITR3][CWD] += cf.cwdc_to_litr3c;
    t[LITR4][CWD] += cf.cwdc_to_litr4c;
    t[SOIL1][LITR1] += cf.litr1c_to_soil1c;
    t[SOIL2][LITR2] += cf.litr2c_to_soil2c;
    t[LITR2][LITR3] += cf.litr3c_to_litr2c;
    t[SOIL3][LITR4] += cf.litr4c_to_soil3c;
    t[SOIL2][SOIL1] += cf.soil1c_to_soil2c;
    t[SOIL3][SOIL2] += cf.soil2c_to_soil3c;
    t[SOIL4][SOIL3] += cf.soil3c_to_soil4c;
    cascade_tally_day(cascade_carbon(cs), loss, acc.carbon);

    // Nitrogen leaving woody debris and litter; wood and soil keep their C:N and need none.
    cascade_pools nloss{};
    nloss[CWD] = nf.cwdn_to_litr2n + nf.cwdn_to_litr3n + nf.cwdn_to_litr4n + nf.m_cwdn_to_fire;
    nloss[LITR1] = nf.litr1n_to_soil1n + nf.m_litr1n_to_fire;
    nloss[LITR2] = nf.litr2n_to_soil2n + nf.m_litr2n_to_fire;
    nloss[LITR3] = nf.litr3n_to_litr2n + nf.m_litr3n_to_fire;
    nloss[LITR4] = nf.litr4n_to_soil3n + nf.m_litr4n_to_fire;
    cascade_tally_day(cascade_nitrogen(ns), nloss, acc.nitrogen);
}

int spinup_accel_year_end(int spinyears, int maxspinyears, run_context &c, spinup_accel_struct &acc,
                          file &log)
{
    if (acc.done) {
        return 0;
    }
    if (++acc.years < acc.window_years) {
        return 0;
    }
    ++acc.windows;
    cascade_struct cascade;
    if (cascade_from_tally(acc.carbon, cascade) != 0) {
        con_print("Error in cascade_from_tally() from spinup_zan()\n");
        return 1;
    }
    const pool_mask growing = detach_growing_pools(cascade);
    for (std::size_t i = 0; i < growing.size(); ++i) {
        if (growing[i] && !acc.growing_reported[i]) {
            acc.growing_reported[i] = true;
            if (log_cascade_growing(log, static_cast<int>(i)) != 0) {
                con_print("Error writing to %s\n", log.name.c_str());
                return 1;
            }
        }
    }
    const cascade_pools c_before = cascade_carbon(c.cs);
    const cascade_pools n_before = cascade_nitrogen(c.ns);
    cascade_pools c_steady = c_before;
    if (cascade_equilibrium(cascade, c_steady) != 0) {
        con_print("Error in cascade_equilibrium() from spinup_zan() (pools 0 to 12: live and "
                  "dead stem, live and dead coarse root, woody debris, litter 1 to 4, soil 1 to "
                  "4)\n");
        return 1;
    }
    const cascade_pools c_after = seasonal_steady_state(acc.carbon, c_steady);
    const cascade_pools n_after = steady_nitrogen(acc, c_before, n_before, c_after);

    // How far the cascade moved over the window (both ends on the same day of the weather
    // cycle) and how far it is from its steady state, growing pools left out.
    const double years = acc.window_years;
    const double c_now = sum_pools(c_before, growing);
    const double n_now = sum_pools(n_before, growing);
    const double cascade_c_drift = (c_now - sum_pools(acc.carbon.start, growing)) / years;
    const double soil_c_drift =
        (soil_sum(c_before, growing) - soil_sum(acc.carbon.start, growing)) / years;
    const double cascade_n_drift = (n_now - sum_pools(acc.nitrogen.start, growing)) / years;
    acc.resid_trend = (c.summary.totalc - acc.totalc_start) / years;
    // Nitrogen gained or lost ends up mostly in the soil, which then holds that much more or
    // less carbon at its C:N: the drift of nitrogen is judged as carbon at the soil's C:N.
    const double soil_n = soil_sum(n_before, growing);
    const double c_per_n = (soil_n > 0.0) ? soil_sum(c_before, growing) / soil_n : 0.0;
    // Only a window of whole weather records that ends with a record shows a drift of the
    // cascade rather than of the weather; a spin-up ends only at the end of a record.
    const bool record_end = spinyears % acc.metyears == 0;
    const bool whole = record_end && acc.window_years % acc.metyears == 0;
    const bool still = whole && std::fabs(cascade_c_drift) < SPINUP_STEADY_TREND &&
                       std::fabs(soil_c_drift) < SPINUP_STEADY_TREND &&
                       std::fabs(cascade_n_drift) * c_per_n < SPINUP_STEADY_TREND;
    // At its steady state when the jump to it, with all the jumps it would set going (when the
    // last ones shrank by a ratio), changes the cascade by less than SETTLED_JUMP.
    const double jump_c = sum_pools(c_after, growing) - c_now;
    const double last_ratio = (acc.jump_1 != 0.0) ? jump_c / acc.jump_1 : 0.0;
    // The windows right after an extrapolated jump ring with its shock, and a jump then would
    // take back what the vegetation has not yet followed: no test and no jump until it fades.
    ++acc.since_extrapolation;
    const bool judged = acc.since_extrapolation > RINGING_WINDOWS;
    // An extrapolated jump that the first jump after its shock takes back by more than half
    // was not a series but noise: extrapolations and the series' share in the test count half
    // as much from now on.
    if (acc.since_extrapolation == RINGING_WINDOWS + 1 && jump_c * acc.last_extrapolated < 0.0 &&
        std::fabs(jump_c) > TAKEN_BACK * std::fabs(acc.last_extrapolated)) {
        acc.factor_cap = std::max(1.0, acc.factor_cap / 2.0);
    }
    // The distance left: the jump with the further jumps of its series (the largest ratio of
    // the series extrapolated so far, or of the last two jumps).
    const double ratio_now = std::max((last_ratio > 0.0) ? last_ratio : 0.0, acc.series_ratio);
    const double remaining = std::min(1.0 / (1.0 - std::min(ratio_now, MAX_RATIO)), acc.factor_cap);
    const double c_distance = judged ? remaining * share_of(jump_c, c_now) : HUGE_VAL;
    const double n_distance =
        judged ? remaining * share_of(sum_pools(n_after, growing) - n_now, n_now) : HUGE_VAL;
    const bool at_steady_state = c_distance <= SETTLED_JUMP && n_distance <= SETTLED_JUMP;
    if (whole && log_cascade_test(log, spinyears, acc.window_years, cascade_c_drift, soil_c_drift,
                                  cascade_n_drift, c_distance, n_distance) != 0) {
        con_print("Error writing to %s\n", log.name.c_str());
        return 1;
    }
    // Steady, or at the most spin-up years: the spin-up ends with the state simulated.
    const bool steady = still && at_steady_state;
    if (steady || (record_end && spinyears >= maxspinyears)) {
        acc.done = true;
        if (log_cascade_end(log, steady, spinyears, acc.jumps, acc.window_years, cascade_c_drift,
                            soil_c_drift, cascade_n_drift) != 0) {
            con_print("Error writing to %s\n", log.name.c_str());
            return 1;
        }
        return 0;
    }

    double totalc = c.summary.totalc; // total carbon at the start of the next window
    if (judged && acc.jumps < MAX_JUMPS) {
        // The last three jumps not extrapolated shrinking by one ratio (agreeing within a fifth
        // of the share left by it) are a geometric series.
        const double r1 = (acc.jump_2 != 0.0) ? acc.jump_1 / acc.jump_2 : 0.0;
        const double r2 = last_ratio;
        acc.jump_2 = acc.jump_1;
        acc.jump_1 = jump_c;
        cascade_pools c_set = c_after;
        cascade_pools n_set = n_after;
        double factor = 1.0;
        if (acc.factor_cap > 1.0 && r1 > 0.0 && r2 > 0.0 && r2 < MAX_RATIO &&
            std::fabs(r2 - r1) <= RATIO_AGREEMENT * (1.0 - r2)) {
            factor = std::min(1.0 / (1.0 - r2), acc.factor_cap);
            acc.series_ratio = std::max(acc.series_ratio, r2);
            acc.since_extrapolation = 0;
            extrapolate(factor, c_before, c_set);
            extrapolate(factor, n_before, n_set);
            acc.last_extrapolated = sum_pools(c_set, growing) - c_now;
            acc.jump_1 = 0.0;
            acc.jump_2 = 0.0;
        }
        set_pools(c_set, CARBON_FIELDS, c.cs);
        set_pools(n_set, NITROGEN_FIELDS, c.ns);
        // The jump enters the stores as if from outside: the previous-day balances (in - out -
        // store) move by the same amount, so the next day's balance change excludes it.
        c.balance.old_carbon_balance -= sum_pools(c_set) - sum_pools(c_before);
        c.balance.old_nitrogen_balance -= sum_pools(n_set) - sum_pools(n_before);
        totalc += sum_pools(c_set) - sum_pools(c_before);
        ++acc.jumps;
        if (log_cascade_jump(log, acc.jumps, spinyears, factor, c_before, c_set, n_before, n_set) !=
            0) {
            con_print("Error writing to %s\n", log.name.c_str());
            return 1;
        }
    }
    // The next window ends with the current weather record, or is whole records.
    const int into_record = spinyears % acc.metyears;
    acc.window_years = (into_record != 0) ? acc.metyears - into_record : acc.record_window;
    start_window(c.cs, c.ns, totalc, acc);
    return 0;
}

} // namespace zan
