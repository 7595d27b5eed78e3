// The log report of an accelerated spin-up's jump: which jump, after how many spin-up years,
// the carbon and nitrogen of every cascade pool before and after it, and what it added; and
// the line of its end.
#include <cmath>

#include "zan/ini.h"
#include "zan/spinup_accel.h"

namespace zan {

namespace {

constexpr double G_PER_KG = 1000.0; // the log reports carbon and nitrogen in g/m2

// Indexed by pool number, so the order must match that of the cascade_pools arrays:
// log_cascade_jump prints name i beside c_before[i]. A list shorter than ACCEL_POOLS still
// compiles and leaves null pointers at its end, so a new pool needs its name added here.
constexpr const char *POOL_NAMES[ACCEL_POOLS] = {
    "livestem", "deadstem", "livecroot", "deadcroot", "cwd",   "litr1", "litr2",
    "litr3",    "litr4",    "soil1",     "soil2",     "soil3", "soil4"};

} // namespace

int log_cascade_end(file &log, bool steady, int spinyears, int jumps, int window_years,
                    double cascade_c_drift, double soil_c_drift, double cascade_n_drift)
{
    // Both phrases are completed by the year count that follows, as in "steady after 1200 spinup
    // years".
    const char *how = steady ? "steady after" : "stopped at the most spin-up years,";
    return file_printf(log,
                       "accelerated spinup: %s %d spinup years and %d jumps; change over the "
                       "last %d years: wood, woody debris, litter and soil carbon %.3f gC/m2/yr, "
                       "soil carbon %.3f gC/m2/yr, their nitrogen %.4f gN/m2/yr\n",
                       how, spinyears, jumps, window_years, cascade_c_drift * G_PER_KG,
                       soil_c_drift * G_PER_KG, cascade_n_drift * G_PER_KG);
}

// `pool` must lie between 0 and ACCEL_POOLS - 1, since it indexes the name table without a check.
int log_cascade_growing(file &log, int pool)
{
    return file_printf(log,
                       "accelerated spinup: WARNING: %s gains and never loses, so it has no "
                       "steady state; it keeps growing as in the ordinary spin-up, outside the "
                       "jumps and the test\n",
                       POOL_NAMES[static_cast<std::size_t>(pool)]);
}

// Writes one log line in two pieces: the first ends in "; " without a newline, and one of the two
// endings below completes it. If the first piece fails, its status is returned and no ending is
// written.
int log_cascade_test(file &log, int spinyears, int window_years, double cascade_c_drift,
                     double soil_c_drift, double cascade_n_drift, double c_distance,
                     double n_distance)
{
    constexpr double PERCENT = 100.0;
    int status = file_printf(log,
                             "accelerated spinup: test after %d spinup years: change over the "
                             "last %d years: wood, woody debris, litter and soil carbon %.3f "
                             "gC/m2/yr, soil carbon %.3f gC/m2/yr, their nitrogen %.4f gN/m2/yr; ",
                             spinyears, window_years, cascade_c_drift * G_PER_KG,
                             soil_c_drift * G_PER_KG, cascade_n_drift * G_PER_KG);
    // Infinity in both distances marks a test that was not judged. If only one is infinite, the
    // numeric ending is used. Distances are fractions, so 0.005 prints as 0.500 %.
    if (status == 0 && std::isinf(c_distance) && std::isinf(n_distance)) {
        status = file_printf(log, "distance to the steady state not judged while the shock of "
                                  "an extrapolated jump fades\n");
    } else if (status == 0) {
        status = file_printf(log,
                             "distance to the steady state %.3f %% of the carbon, %.3f %% of the "
                             "nitrogen\n",
                             c_distance * PERCENT, n_distance * PERCENT);
    }
    return status;
}

// Every write depends on the status of the one before, so the first failure ends the report and is
// the value returned.
int log_cascade_jump(file &log, int jump, int spinyears, double factor,
                     const cascade_pools &c_before, const cascade_pools &c_after,
                     const cascade_pools &n_before, const cascade_pools &n_after)
{
    int status = file_printf(log,
                             "accelerated spinup: jump %d after %d spinup years to the steady "
                             "state of wood, woody debris, litter and soil organic matter\n",
                             jump, spinyears);
    // A factor of exactly 1.0 means a plain jump and gets no extra line; 1.0 has an exact binary
    // form, so the direct comparison is reliable.
    if (status == 0 && factor != 1.0) {
        status = file_printf(log,
                             "extrapolated: %.2f times the change to the steady state, as the "
                             "last three jumps shrank by a constant ratio\n",
                             factor);
    }
    if (status == 0) {
        status = file_printf(log, "pool      C before (g/m2)  C after (g/m2)  N before (g/m2)  "
                                  "N after (g/m2)\n");
    }
    // Net sums over the pools, kept in kg/m2 and scaled only when printed.
    double dc = 0.0;
    double dn = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(ACCEL_POOLS) && status == 0; ++i) {
        status = file_printf(log, "%-9s %13.3f %15.3f %16.4f %15.4f\n", POOL_NAMES[i],
                             c_before[i] * G_PER_KG, c_after[i] * G_PER_KG, n_before[i] * G_PER_KG,
                             n_after[i] * G_PER_KG);
        // A shrinking pool counts negatively: 0.20 before and 0.15 after contributes -0.05 kg/m2,
        // or -50 g/m2, so the "added" totals can be below zero.
        dc += c_after[i] - c_before[i];
        dn += n_after[i] - n_before[i];
    }
    // Reached with status 0 only after all pool rows were written, so a partial sum is never
    // reported.
    if (status == 0) {
        status = file_printf(log,
                             "carbon added by the jump: %.3f g/m2, nitrogen added: %.4f g/m2 "
                             "(booked as a source of the balance checks)\n",
                             dc * G_PER_KG, dn * G_PER_KG);
    }
    return status;
}

} // namespace zan
