// Precision control: state values that have shrunk to numerical noise are removed, and what
// they held is moved into labile litter or into the sink of the process that would have
// consumed it, so that no mass is lost and the balances stay closed. Reads and writes the water,
// carbon and nitrogen states.
#include <array>
#include <cmath>

#include "zan/run.h"

namespace zan {
namespace {

constexpr double PLANT_C_NOISE = 1e-07; // kgC/m2: plant carbon below this is noise
constexpr double PLANT_N_NOISE = 1e-08; // kgN/m2: plant nitrogen below this is noise
constexpr double POOL_NOISE = 1e-10;    // kgC/m2, kgN/m2 or kg/m2: any other pool

using C = cstate_struct;
using N = nstate_struct;

// The displayed pool of a plant part and its two reserves, carbon and nitrogen.
struct plant_part {
    double C::*c;
    double C::*c_storage;
    double C::*c_transfer;
    double N::*n;
    double N::*n_storage;
    double N::*n_transfer;
};

#define ZAN_PART(cp, np)                                                                           \
    (plant_part{&C::cp, &C::cp##_storage, &C::cp##_transfer, &N::np, &N::np##_storage,             \
                &N::np##_transfer})

// In the order the remainders are moved.
constexpr plant_part plant_parts[] = {
    ZAN_PART(leafc, leafn),           ZAN_PART(frootc, frootn),
    ZAN_PART(fruitc, fruitn),         ZAN_PART(softstemc, softstemn),
    ZAN_PART(livestemc, livestemn),   ZAN_PART(deadstemc, deadstemn),
    ZAN_PART(livecrootc, livecrootn), ZAN_PART(deadcrootc, deadcrootn),
};

#undef ZAN_PART

// A soil or litter pool with the respiration sink that takes its carbon; the shielded
// cellulose litter has no sink of its own and uses that of the lignin litter.
struct soil_pool {
    double C::*c;
    double N::*n;
    double C::*hr_snk;
};

constexpr soil_pool soil_pools[] = {
    {&C::soil1c, &N::soil1n, &C::soil1_hr_snk}, {&C::soil2c, &N::soil2n, &C::soil2_hr_snk},
    {&C::soil3c, &N::soil3n, &C::soil3_hr_snk}, {&C::soil4c, &N::soil4n, &C::soil4_hr_snk},
    {&C::litr1c, &N::litr1n, &C::litr1_hr_snk}, {&C::litr2c, &N::litr2n, &C::litr2_hr_snk},
    {&C::litr3c, &N::litr3n, &C::litr4_hr_snk}, {&C::litr4c, &N::litr4n, &C::litr4_hr_snk},
};

bool tiny(double x, double limit)
{
    return std::fabs(x) < limit && x != 0.0;
}

bool tiny_negative(double x, double limit)
{
    return x < 0.0 && std::fabs(x) < limit;
}

// Moves a carbon and nitrogen pair into labile litter.
void to_labile_litter(double &c, double &n, cstate_struct &cs, nstate_struct &ns)
{
    cs.litr1c += c;
    ns.litr1n += n;
    c = 0.0;
    n = 0.0;
}

// Plant pools: a displayed pool goes when either element is noise; the reserves only lose
// tiny negative values, as a small positive reserve is a real one.
void plant_remainders(cstate_struct &cs, nstate_struct &ns)
{
    for (const plant_part &p : plant_parts) {
        if (tiny(cs.*p.c, PLANT_C_NOISE) || tiny(ns.*p.n, PLANT_N_NOISE)) {
            to_labile_litter(cs.*p.c, ns.*p.n, cs, ns);
        }
        if (tiny_negative(cs.*p.c_storage, PLANT_C_NOISE) ||
            tiny_negative(ns.*p.n_storage, PLANT_N_NOISE)) {
            to_labile_litter(cs.*p.c_storage, ns.*p.n_storage, cs, ns);
        }
        if (tiny_negative(cs.*p.c_transfer, PLANT_C_NOISE) ||
            tiny_negative(ns.*p.n_transfer, PLANT_N_NOISE)) {
            to_labile_litter(cs.*p.c_transfer, ns.*p.n_transfer, cs, ns);
        }
    }
    if (tiny(cs.gresp_transfer, POOL_NOISE)) {
        cs.litr1c += cs.gresp_transfer;
        cs.gresp_transfer = 0.0;
    }
}

// Soil organic matter and litter: a pool whose carbon or nitrogen is noise (or exactly zero)
// is emptied; its carbon is respired, its nitrogen volatilized.
void soil_remainders(cstate_struct &cs, nstate_struct &ns)
{
    for (const soil_pool &p : soil_pools) {
        if (std::fabs(cs.*p.c) < POOL_NOISE || std::fabs(ns.*p.n) < POOL_NOISE) {
            cs.*p.hr_snk += cs.*p.c;
            ns.nvol_snk += ns.*p.n;
            cs.*p.c = 0.0;
            ns.*p.n = 0.0;
        }
    }
}

void nitrogen_remainders(nstate_struct &ns)
{
    if (tiny(ns.retransn, POOL_NOISE)) {
        ns.nvol_snk += ns.retransn;
        ns.retransn = 0.0;
    }
    for (double &n : ns.sminn) {
        if (tiny(n, POOL_NOISE)) {
            ns.nvol_snk += n;
            n = 0.0;
        }
    }
}

// Moves a water store into the evaporation sink that would have emptied it.
void evaporate(double &store, double &snk)
{
    if (std::fabs(store) < POOL_NOISE) {
        snk += store;
        store = 0.0;
    }
}

void water_remainders(wstate_struct &ws)
{
    // The layer total follows its layers, so the water balance stays closed.
    for (double &w : ws.soilw) {
        if (std::fabs(w) < POOL_NOISE) {
            ws.soilevap_snk += w;
            ws.soilw_SUM -= w;
            w = 0.0;
        }
    }
    evaporate(ws.snoww, ws.snowsubl_snk);
    evaporate(ws.canopyw, ws.canopyevap_snk);
    evaporate(ws.pond_water, ws.pondwevap_snk);
}

} // namespace

int precision_control(wstate_struct &ws, cstate_struct &cs, nstate_struct &ns)
{
    // Plant remainders first: labile litter receives them before its own test.
    plant_remainders(cs, ns);
    soil_remainders(cs, ns);
    nitrogen_remainders(ns);
    water_remainders(ws);
    return 0;
}

} // namespace zan
