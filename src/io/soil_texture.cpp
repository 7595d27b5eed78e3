// Conversion of sand and silt percentages to exact micro-percent integers.
#include "soil_texture.h"

#include <cmath>

namespace zan {

namespace {

constexpr double PERCENT_MAX = 100.0; // %

bool is_percentage(double value)
{
    return value >= 0.0 && value <= PERCENT_MAX; // false for NaN
}

} // namespace

bool texture_to_micro(double sand, double silt, texture_micro &texture)
{
    if (!is_percentage(sand) || !is_percentage(silt)) {
        return false;
    }
    const auto units = static_cast<double>(TEXTURE_UNITS_PER_PERCENT);
    texture.sand = std::llround(sand * units);
    texture.silt = std::llround(silt * units);
    texture.clay = 100 * TEXTURE_UNITS_PER_PERCENT - texture.sand - texture.silt;
    return true;
}

} // namespace zan
