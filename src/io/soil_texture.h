// Soil texture in whole millionths of a percent. Texture classes are bounded by straight
// lines in the sand-silt-clay triangle; deciding them, and whether sand and silt leave a
// non-negative clay share, on exact integers keeps a texture written with a few decimals
// (64.4 % sand, 35.6 % silt) on the side of a boundary that its decimal value lies on,
// instead of the side that binary round-off of 100 - sand - silt happens to give.
#pragma once

namespace zan {

inline constexpr long long TEXTURE_UNITS_PER_PERCENT = 1000000; // micro-percent per %

struct texture_micro {
    long long sand = 0; // micro-percent
    long long silt = 0; // micro-percent
    long long clay = 0; // 100 % - sand - silt, micro-percent (negative for an impossible texture)
};

// Converts sand and silt (%) to micro-percent and derives clay. Returns false, leaving
// `texture` unchanged, when sand or silt is not a number between 0 and 100 %.
[[nodiscard]] bool texture_to_micro(double sand, double silt, texture_micro &texture);

} // namespace zan
