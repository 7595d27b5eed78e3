// Centred smoothing of a series over an odd window (an even width is widened by one), with
// equal weights or, when w_flag is set, triangular weights 1, 2, ..., tail + 1, ..., 2, 1.
// Near both ends only the values inside the series count.
#include <algorithm>

#include "zan/console.h"
#include "zan/io.h"

namespace zan {

namespace {

// Weight of window position j of a window of `width` values (centre at width / 2).
double window_weight(int j, int width, int w_flag)
{
    return (w_flag != 0) ? static_cast<double>(std::min(j, width - 1 - j) + 1) : 1.0;
}

} // namespace

int boxcar_smooth(const double *input, double *output, int n, int w, int w_flag)
{
    if (n / 2 < w) {
        con_print("Boxcar window longer than 1/2 array length...\n");
        con_print("Resize window and try again\n");
        return 1;
    }
    if (w < 0) {
        con_print("Error: boxcar window must not be negative (boxcar_smooth)\n");
        return 1;
    }
    const int width = (w % 2 == 0) ? w + 1 : w;
    const int tail = width / 2;
    for (int i = 0; i < n; ++i) {
        // Window position j holds value i + j - tail; positions outside 0 .. n - 1 are left out.
        const int first = std::max(0, tail - i);
        const int last = static_cast<int>(
            std::min<long long>(width - 1, static_cast<long long>(n) + tail - i - 1));
        double sum = 0.0;
        double weights = 0.0;
        for (int j = first; j <= last; ++j) {
            const double wt = window_weight(j, width, w_flag);
            sum += wt * input[i + j - tail];
            weights += wt;
        }
        output[i] = sum / weights;
    }
    return 0;
}

} // namespace zan
