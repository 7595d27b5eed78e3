// Trailing running average of a daily series: each day averages itself and the w - 1 days
// before it, the newest day weighted most (weights 1, 2, ..., w) when w_flag is set. Near the
// start of the series the window shrinks to the days available.
#include "zan/console.h"
#include "zan/io.h"

namespace zan {

namespace {

// Weight of window position j (0 = oldest day of the window).
double window_weight(int j, int w_flag)
{
    return (w_flag != 0) ? static_cast<double>(j + 1) : 1.0;
}

} // namespace

int run_avg(const double *input, double *output, int n, int w, int w_flag)
{
    if (w > n) {
        con_print("Error: averaging window longer than input array\n");
        return 1;
    }
    if (w < 1) {
        con_print("Error: averaging window must hold at least one value (run_avg)\n");
        return 1;
    }
    for (int k = 0; k < n; ++k) {
        // Window position j holds day k - w + 1 + j; positions before day 0 are left out.
        const int first = (k >= w - 1) ? 0 : w - k - 1;
        double sum = 0.0;
        double weights = 0.0;
        for (int j = first; j < w; ++j) {
            const double wt = window_weight(j, w_flag);
            sum += wt * input[k - w + 1 + j];
            weights += wt;
        }
        output[k] = sum / weights;
    }
    return 0;
}

} // namespace zan
