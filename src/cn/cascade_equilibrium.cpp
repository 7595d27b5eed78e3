// Steady state of the linear litter and soil organic matter cascade: every active pool loses
// as much per day as it receives from outside and from the pools above it, k_i x_i = u_i +
// sum_j a_ij k_j x_j, solved by Gaussian elimination with partial pivoting. Also the mean
// cascade of a tally of simulated days. Reads and writes only its arguments.
#include "zan/cascade_equilibrium.h"

#include <cmath>

#include "zan/console.h"

namespace zan {

namespace {

constexpr double SHARE_SLACK = 1e-9;     // rounding allowed in the shares of one pool's loss
constexpr double PIVOT_MIN = 1e-300;     // below this the system has no unique solution
constexpr double NEGATIVE_SLACK = 1e-12; // relative rounding allowed in a steady pool

bool valid_size(int npools)
{
    if (npools < 1 || npools > CASCADE_MAX_POOLS) {
        con_print("Error in cascade_equilibrium: %d pools (1 to %d allowed)\n", npools,
                  CASCADE_MAX_POOLS);
        return false;
    }
    return true;
}

// Rates, inputs and shares must describe matter that is conserved or respired.
bool valid_cascade(const cascade_struct &c)
{
    const auto n = static_cast<std::size_t>(c.npools);
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(c.loss_rate[i]) || c.loss_rate[i] < 0.0 || !std::isfinite(c.input[i]) ||
            c.input[i] < 0.0) {
            con_print("Error in cascade_equilibrium: pool %zu has loss rate %g and input %g\n", i,
                      c.loss_rate[i], c.input[i]);
            return false;
        }
        double shares = 0.0;
        for (std::size_t to = 0; to < n; ++to) {
            const double a = c.transfer[to][i];
            if (!std::isfinite(a) || a < 0.0 || (to == i && a != 0.0)) {
                con_print("Error in cascade_equilibrium: share %g of pool %zu to pool %zu\n", a, i,
                          to);
                return false;
            }
            shares += a;
        }
        if (shares > 1.0 + SHARE_SLACK) {
            con_print("Error in cascade_equilibrium: pool %zu passes on %g of its loss\n", i,
                      shares);
            return false;
        }
    }
    return true;
}

// An inactive pool (no loss) that receives matter grows without end.
bool inactive_pools_receive_nothing(const cascade_struct &c)
{
    const auto n = static_cast<std::size_t>(c.npools);
    for (std::size_t i = 0; i < n; ++i) {
        if (c.loss_rate[i] != 0.0) {
            continue;
        }
        if (cascade_pool_grows_without_end(c, i)) {
            con_print(
                "Error in cascade_equilibrium: pool %zu receives matter but loses none, so it "
                "has no steady state\n",
                i);
            return false;
        }
    }
    return true;
}

// Solves m x = b in place by Gaussian elimination with partial pivoting; false when singular.
bool solve(int n, cascade_matrix &m, cascade_pools &b)
{
    const auto size = static_cast<std::size_t>(n);
    for (std::size_t col = 0; col < size; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < size; ++row) {
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) {
                pivot = row;
            }
        }
        if (!(std::fabs(m[pivot][col]) > PIVOT_MIN)) {
            return false;
        }
        std::swap(m[pivot], m[col]);
        std::swap(b[pivot], b[col]);
        for (std::size_t row = col + 1; row < size; ++row) {
            const double f = m[row][col] / m[col][col];
            for (std::size_t k = col; k < size; ++k) {
                m[row][k] -= f * m[col][k];
            }
            b[row] -= f * b[col];
        }
    }
    for (std::size_t col = size; col-- > 0;) {
        double sum = b[col];
        for (std::size_t k = col + 1; k < size; ++k) {
            sum -= m[col][k] * b[k];
        }
        b[col] = sum / m[col][col];
    }
    return true;
}

} // namespace

bool cascade_pool_grows_without_end(const cascade_struct &c, std::size_t pool)
{
    if (c.loss_rate[pool] != 0.0) {
        return false;
    }
    bool receives = c.input[pool] > 0.0;
    const auto n = static_cast<std::size_t>(c.npools);
    for (std::size_t from = 0; from < n; ++from) {
        receives = receives || (c.loss_rate[from] > 0.0 && c.transfer[pool][from] > 0.0);
    }
    return receives;
}

void cascade_tally_start(int npools, const cascade_pools &pools, cascade_tally_struct &tally)
{
    tally = cascade_tally_struct{};
    tally.npools = npools;
    tally.start = pools;
    tally.end = pools;
}

void cascade_tally_day(const cascade_pools &pools, const cascade_pools &loss,
                       cascade_tally_struct &tally)
{
    const auto n = static_cast<std::size_t>(tally.npools);
    for (std::size_t i = 0; i < n && i < pools.size(); ++i) {
        tally.pool_sum[i] += pools[i];
        tally.loss_sum[i] += loss[i];
    }
    tally.end = pools;
    ++tally.ndays;
}

int cascade_from_tally(const cascade_tally_struct &tally, cascade_struct &cascade)
{
    if (!valid_size(tally.npools)) {
        return 1;
    }
    if (tally.ndays < 1) {
        con_print("Error in cascade_equilibrium: no simulated days in the tally\n");
        return 1;
    }
    cascade = cascade_struct{};
    cascade.npools = tally.npools;
    const auto n = static_cast<std::size_t>(tally.npools);
    const double days = tally.ndays;
    for (std::size_t i = 0; i < n; ++i) {
        // The day's losses act on the pool at the start of the day.
        const double mean_pool = (tally.pool_sum[i] - tally.end[i] + tally.start[i]) / days;
        const double loss = tally.loss_sum[i];
        if (mean_pool > 0.0 && loss > 0.0) {
            cascade.loss_rate[i] = loss / days / mean_pool;
            for (std::size_t to = 0; to < n; ++to) {
                cascade.transfer[to][i] = tally.transfer_sum[to][i] / loss;
            }
        }
        double gained = tally.end[i] - tally.start[i] + loss;
        for (std::size_t from = 0; from < n; ++from) {
            gained -= tally.transfer_sum[i][from];
        }
        cascade.input[i] = (gained > 0.0) ? gained / days : 0.0;
    }
    // A pool that held nothing at the end of any day and lost nothing only ever held
    // round-off (at most a remainder at the start), which the day's precision control removed: its
    // steady state is empty, and what the other pools pass to it leaves the cascade (a stand that
    // died leaves such pools).
    for (std::size_t i = 0; i < n; ++i) {
        if (tally.pool_sum[i] == 0.0 && tally.loss_sum[i] == 0.0) {
            for (std::size_t from = 0; from < n; ++from) {
                cascade.transfer[i][from] = 0.0;
            }
            cascade.input[i] = 0.0;
        }
    }
    return 0;
}

int cascade_equilibrium(const cascade_struct &cascade, cascade_pools &pools)
{
    if (!valid_size(cascade.npools) || !valid_cascade(cascade) ||
        !inactive_pools_receive_nothing(cascade)) {
        return 1;
    }
    const auto n = static_cast<std::size_t>(cascade.npools);

    // The active pools only: index map into a dense system.
    std::array<std::size_t, CASCADE_MAX_POOLS> active{};
    int nactive = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (cascade.loss_rate[i] > 0.0) {
            active[static_cast<std::size_t>(nactive++)] = i;
        }
    }
    const auto na = static_cast<std::size_t>(nactive);
    cascade_matrix m{};
    cascade_pools b{};
    for (std::size_t r = 0; r < na; ++r) {
        const std::size_t i = active[r];
        b[r] = cascade.input[i];
        for (std::size_t col = 0; col < na; ++col) {
            const std::size_t j = active[col];
            m[r][col] =
                (i == j) ? cascade.loss_rate[i] : -cascade.transfer[i][j] * cascade.loss_rate[j];
        }
    }
    if (nactive > 0 && !solve(nactive, m, b)) {
        con_print("Error in cascade_equilibrium: the cascade never respires, so it has no steady "
                  "state\n");
        return 1;
    }
    cascade_pools result = pools;
    for (std::size_t r = 0; r < na; ++r) {
        const std::size_t i = active[r];
        double x = b[r];
        if (!std::isfinite(x) || x < -NEGATIVE_SLACK * (std::fabs(pools[i]) + 1.0)) {
            con_print("Error in cascade_equilibrium: steady pool %zu would be %g\n", i, x);
            return 1;
        }
        result[i] = (x > 0.0) ? x : 0.0;
    }
    pools = result;
    return 0;
}

} // namespace zan
