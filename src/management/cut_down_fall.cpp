// Daily fall of the cut-down dead biomass (material left on the ground by thinning, mowing and
// harvesting) into the litter pools, and with woody debris into the coarse woody debris. Each
// of the three operations applies the fall in its own turn and books what reaches the litter
// to its own source account. Remainders too small to follow (below 1e-10 kgC/m2 in the labile
// class, or in the woody class) are moved into the litter and woody debris whole, so that no
// mass leaves every store. Reads the EPC fall rate; writes cstate, nstate and the fall fluxes.
#include "zan/management.h"

#include <array>
#include <cstddef>

namespace zan {

namespace {

constexpr double CLEANUP_LIMIT = 1e-10;      // kgC/m2, smallest cut-down class carried on
constexpr double WOODY_FALL_DIVISOR = 100.0; // woody debris falls 100 times more slowly

// The labile, unshielded cellulose, shielded cellulose and lignin classes of the cut-down
// biomass and the litter pools they fall into.
struct class_pools {
    std::array<double *, 4> ctdb_c;
    std::array<double *, 4> ctdb_n;
    std::array<double *, 4> litr_c;
    std::array<double *, 4> litr_n;
};

class_pools litter_classes(cstate_struct &cs, nstate_struct &ns)
{
    return {{&cs.CTDB_litr1c, &cs.CTDB_litr2c, &cs.CTDB_litr3c, &cs.CTDB_litr4c},
            {&ns.CTDB_litr1n, &ns.CTDB_litr2n, &ns.CTDB_litr3n, &ns.CTDB_litr4n},
            {&cs.litr1c, &cs.litr2c, &cs.litr3c, &cs.litr4c},
            {&ns.litr1n, &ns.litr2n, &ns.litr3n, &ns.litr4n}};
}

// Moves `amount` out of a cut-down pool into its litter pool and its day's flux.
void move(double amount, double &ctdb, double &litter, double &flux)
{
    ctdb -= amount;
    litter += amount;
    flux += amount;
}

} // namespace

void cut_down_fall(const epconst_struct &epc, bool woody_debris, cstate_struct &cs,
                   nstate_struct &ns, double &src_c, double &src_n, ctdb_fall_struct &fall)
{
    fall = ctdb_fall_struct{};
    const double rate = epc.mort_CnW_to_litter;
    const class_pools p = litter_classes(cs, ns);
    for (std::size_t k = 0; k < 4; ++k) {
        move(*p.ctdb_c[k] * rate, *p.ctdb_c[k], *p.litr_c[k], fall.litrc[k]);
        move(*p.ctdb_n[k] * rate, *p.ctdb_n[k], *p.litr_n[k], fall.litrn[k]);
    }
    if (woody_debris) {
        const double woody_rate = rate / WOODY_FALL_DIVISOR;
        move(cs.CTDB_cwdc * woody_rate, cs.CTDB_cwdc, cs.cwdc, fall.cwdc);
        move(ns.CTDB_cwdn * woody_rate, ns.CTDB_cwdn, ns.cwdn, fall.cwdn);
    }

    if (cs.CTDB_litr1c > 0.0 && cs.CTDB_litr1c < CLEANUP_LIMIT) {
        for (std::size_t k = 0; k < 4; ++k) {
            move(*p.ctdb_c[k], *p.ctdb_c[k], *p.litr_c[k], fall.litrc[k]);
            move(*p.ctdb_n[k], *p.ctdb_n[k], *p.litr_n[k], fall.litrn[k]);
        }
    }
    if (woody_debris && cs.CTDB_cwdc > 0.0 && cs.CTDB_cwdc < CLEANUP_LIMIT) {
        move(cs.CTDB_cwdc, cs.CTDB_cwdc, cs.cwdc, fall.cwdc);
        move(ns.CTDB_cwdn, ns.CTDB_cwdn, ns.cwdn, fall.cwdn);
    }

    for (std::size_t k = 0; k < 4; ++k) {
        src_c += fall.litrc[k];
        src_n += fall.litrn[k];
    }
    src_c += fall.cwdc;
    src_n += fall.cwdn;
}

} // namespace zan
