// Litter quality of the ecophysiological constants: from the labile and cellulose
// proportions of a litter type, its labile, unshielded cellulose, lignin-shielded cellulose
// and lignin fractions (the four litter pools that the litter enters). Dead wood has no
// labile part. Writes the fraction fields of epconst_struct given by the caller.
#include <cmath>

#include "epc_parts.h"
#include "zan/console.h"

namespace zan {

namespace {

// The lignin to cellulose ratio decides how much of the cellulose is shielded by lignin:
// none up to RATIO_UNSHIELDED_MAX, rising linearly to SHIELDED_MAX at RATIO_SHIELDED_MAX and
// constant beyond.
constexpr double RATIO_UNSHIELDED_MAX = 0.45; // kg lignin / kg cellulose
constexpr double RATIO_SHIELDED_MAX = 0.7;    // kg lignin / kg cellulose
constexpr double SHIELDED_SLOPE = 3.2;        // shielded share per unit of ratio
constexpr double SHIELDED_MAX = 0.8;          // largest shielded share of the cellulose
constexpr double FRACTION_TOLERANCE = 1e-6;   // allowed excess of the fractions over 1

// Splits the cellulose into its unshielded and shielded parts. Without cellulose both are 0
// (the ratio is undefined then).
void split_cellulose(double lignin, double cellulose, double &fucel, double &fscel)
{
    if (cellulose == 0.0) {
        fucel = 0.0;
        fscel = 0.0;
        return;
    }
    const double ratio = lignin / cellulose;
    if (ratio <= RATIO_UNSHIELDED_MAX) {
        fscel = 0.0;
        fucel = cellulose;
    } else if (ratio < RATIO_SHIELDED_MAX) {
        const double shielded = SHIELDED_SLOPE * (ratio - RATIO_UNSHIELDED_MAX);
        fscel = shielded * cellulose;
        fucel = (1.0 - shielded) * cellulose;
    } else {
        fscel = SHIELDED_MAX * cellulose;
        fucel = (1.0 - SHIELDED_MAX) * cellulose;
    }
}

void print_litter_name(litter_type type)
{
    switch (type) {
    case litter_type::leaf:
        con_print("leaf litter proportions of labile, cellulose, and lignin\n");
        break;
    case litter_type::froot:
        con_print("froot proportions of labile, cellulose, and lignin\n");
        break;
    case litter_type::fruit:
        con_print("fruit proportions of labile, cellulose, and lignin\n");
        break;
    case litter_type::softstem:
        con_print("soft stem proportions of labile, cellulose, and lignin\n");
        break;
    }
}

} // namespace

int litter_fractions(litter_type type, double labile, double cellulose, double &flab, double &fucel,
                     double &fscel, double &flig)
{
    flab = labile;
    flig = 1.0 - cellulose - labile;
    const double sum = labile + cellulose + flig;
    // The lignin is the rest of the litter, so the proportions themselves must be
    // non-negative and leave room for it.
    if (labile < 0.0 || cellulose < 0.0 || labile + cellulose - 1.0 > FRACTION_TOLERANCE ||
        std::fabs(sum - 1.0) > FRACTION_TOLERANCE) {
        con_print("Error in fractions: %.2f %.2f %.2f %.3f\n", labile, cellulose, flig, sum);
        print_litter_name(type);
        con_print("must sum to 1.0. Check initialization file and try again.\n");
        return 1;
    }
    split_cellulose(flig, cellulose, fucel, fscel);
    return 0;
}

int deadwood_fractions(double cellulose, double &fucel, double &fscel, double &flig)
{
    flig = 1.0 - cellulose;
    const double sum = cellulose + flig;
    if (cellulose < 0.0 || cellulose > 1.0 || std::fabs(sum - 1.0) > FRACTION_TOLERANCE) {
        con_print("Error in fractions: %.2f %.2f %.3f\n", cellulose, flig, sum);
        con_print("leaf litter proportions of cellulose, and lignin\n");
        con_print("must sum to 1.0. Check initialization file and try again.\n");
        return 1;
    }
    split_cellulose(flig, cellulose, fucel, fscel);
    return 0;
}

} // namespace zan
