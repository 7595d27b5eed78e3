// The fast path of the locale-independent number reading: a plain decimal number converted
// without the general conversion, with exactly the general conversion's result. Shared by the
// reading layer and the weather reader, which reads most of the numbers of a run.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zan {

inline constexpr int FAST_DIGITS_MAX =
    15; // decimal digits that always fit a double's mantissa exactly
inline constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr int EXACT_POWER_MAX =
    22; // 10^22 is the largest power of ten a double holds exactly

constexpr bool is_decimal_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The common plain decimal form (optional "-", digits, a point, digits; at most 15 digits, no
// exponent) converted directly: the digits form an exact integer and the power of ten is
// exact, so their one division is correctly rounded, the value the general conversion gives.
// Returns the length used, or 0 to leave the token to the general conversion.
inline std::size_t plain_decimal_prefix(const char *text, std::size_t size, double &value)
{
    std::size_t i = 0;
    const bool negative = size > 0 && text[0] == '-';
    if (negative) {
        i = 1;
    }
    std::uint64_t digits = 0;
    int n_int = 0;
    int n_frac = 0;
    for (; i < size && is_decimal_digit(text[i]); ++i, ++n_int) {
        digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    if (i < size && text[i] == '.') {
        for (++i; i < size && is_decimal_digit(text[i]); ++i, ++n_frac) {
            digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
        }
    }
    const bool exponent_follows = i < size && (text[i] == 'e' || text[i] == 'E');
    if (n_int == 0 || (n_frac == 0 && i > 0 && text[i - 1] == '.') || exponent_follows ||
        n_int + n_frac > FAST_DIGITS_MAX || n_frac > EXACT_POWER_MAX) {
        return 0;
    }
    const double magnitude = static_cast<double>(digits) / EXACT_POWERS_OF_TEN[n_frac];
    value = negative ? -magnitude : magnitude;
    return i;
}

} // namespace zan
