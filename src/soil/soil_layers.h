// Small shared pieces of the soil routines: converting layer water amounts to volumetric
// contents and back, the number of rooted layers as an index bound, and the mineral nitrogen
// in the rooted part of the column.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "zan/constants.h"
#include "zan/site_epc_records.h"
#include "zan/water_records.h"

namespace zan::soil {

inline constexpr double WATER_DENSITY =
    1000.0; // kg/m3: layer water (kg/m2) = vwc x thickness (m) x 1000
inline constexpr std::size_t NLAYERS = N_SOILLAYERS;
inline constexpr std::size_t DEEPEST = NLAYERS - 1;    // the pass-through bottom layer
inline constexpr std::size_t AVG_LAYERS = NLAYERS - 1; // layers averaged over the top 3 m

// Water (kg/m2) of a layer of `thickness` m at volumetric content `vwc`.
inline double layer_water(double vwc, double thickness)
{
    return vwc * thickness * WATER_DENSITY;
}

// Volumetric content (m3/m3) of a layer holding `soilw` kg/m2.
inline double layer_vwc(double soilw, double thickness)
{
    return soilw / (thickness * WATER_DENSITY);
}

// Number of rooted layers as a safe loop bound, 0 to 7.
inline std::size_t rooted_layers(int n_rootlayers)
{
    return static_cast<std::size_t>(std::clamp(n_rootlayers, 0, N_SOILLAYERS));
}

// Mineral nitrogen of the root zone: the layers above the deepest rooted one in full and the
// rooted part (by depth) of the deepest rooted layer. Without roots the root zone is empty.
inline double root_zone_sminn(const siteconst_struct &sitec, int n_rootlayers, double rooting_depth,
                              const std::array<double, NLAYERS> &sminn)
{
    const std::size_t n = rooted_layers(n_rootlayers);
    if (n == 0) {
        return 0.0;
    }
    if (n == 1) {
        return sminn[0];
    }
    double total = 0.0;
    for (std::size_t l = 0; l + 1 < n; ++l) {
        total += sminn[l];
    }
    // A rooting depth below the bottom of the column cannot root more than the whole layer.
    const double rooted_share = std::clamp((rooting_depth - sitec.soillayer_depth[n - 2]) /
                                               sitec.soillayer_thickness[n - 1],
                                           0.0, 1.0);
    return total + sminn[n - 1] * rooted_share;
}

} // namespace zan::soil
