// The two transfers between a run driver's records and the restart record. restart_output
// stores the end state of a run: water, every carbon and nitrogen pool, the litterfall and
// turnover rates with the annual maxima, the days since rain and the weather-year position.
// restart_input starts a run from it: the same water, carbon and non-plant nitrogen, plant
// nitrogen recomputed from the carbon and the current C:N ratios, and the weather-year position
// when it is kept. Accumulators and everything else keep the values the driver gave them.
#include <cmath>
#include <cstddef>

#include "zan/console.h"
#include "zan/run.h"

namespace zan {
namespace {

using R = restart_data_struct;

template <class S> struct same_field {
    double R::*stored; // field of the restart record
    double S::*state;  // the same-named field of the driver's record
};

// Pairs a restart field with the driver field of the same name, so the two cannot differ.
#define ZAN_SAME(rec, field) (same_field<rec>{&R::field, &rec::field})

// Carbon: every carbon field of the record.
constexpr same_field<cstate_struct> carbon_fields[] = {
    ZAN_SAME(cstate_struct, leafc),
    ZAN_SAME(cstate_struct, leafc_storage),
    ZAN_SAME(cstate_struct, leafc_transfer),
    ZAN_SAME(cstate_struct, frootc),
    ZAN_SAME(cstate_struct, frootc_storage),
    ZAN_SAME(cstate_struct, frootc_transfer),
    ZAN_SAME(cstate_struct, livestemc),
    ZAN_SAME(cstate_struct, livestemc_storage),
    ZAN_SAME(cstate_struct, livestemc_transfer),
    ZAN_SAME(cstate_struct, deadstemc),
    ZAN_SAME(cstate_struct, deadstemc_storage),
    ZAN_SAME(cstate_struct, deadstemc_transfer),
    ZAN_SAME(cstate_struct, livecrootc),
    ZAN_SAME(cstate_struct, livecrootc_storage),
    ZAN_SAME(cstate_struct, livecrootc_transfer),
    ZAN_SAME(cstate_struct, deadcrootc),
    ZAN_SAME(cstate_struct, deadcrootc_storage),
    ZAN_SAME(cstate_struct, deadcrootc_transfer),
    ZAN_SAME(cstate_struct, gresp_storage),
    ZAN_SAME(cstate_struct, gresp_transfer),
    ZAN_SAME(cstate_struct, cwdc),
    ZAN_SAME(cstate_struct, litr1c),
    ZAN_SAME(cstate_struct, litr2c),
    ZAN_SAME(cstate_struct, litr3c),
    ZAN_SAME(cstate_struct, litr4c),
    ZAN_SAME(cstate_struct, STDB_litr1c),
    ZAN_SAME(cstate_struct, STDB_litr2c),
    ZAN_SAME(cstate_struct, STDB_litr3c),
    ZAN_SAME(cstate_struct, STDB_litr4c),
    ZAN_SAME(cstate_struct, CTDB_litr1c),
    ZAN_SAME(cstate_struct, CTDB_litr2c),
    ZAN_SAME(cstate_struct, CTDB_litr3c),
    ZAN_SAME(cstate_struct, CTDB_litr4c),
    ZAN_SAME(cstate_struct, CTDB_cwdc),
    ZAN_SAME(cstate_struct, litr_aboveground),
    ZAN_SAME(cstate_struct, litr_belowground),
    ZAN_SAME(cstate_struct, soil1c),
    ZAN_SAME(cstate_struct, soil2c),
    ZAN_SAME(cstate_struct, soil3c),
    ZAN_SAME(cstate_struct, soil4c),
    ZAN_SAME(cstate_struct, cpool),
    ZAN_SAME(cstate_struct, fruitc),
    ZAN_SAME(cstate_struct, fruitc_storage),
    ZAN_SAME(cstate_struct, fruitc_transfer),
    ZAN_SAME(cstate_struct, softstemc),
    ZAN_SAME(cstate_struct, softstemc_storage),
    ZAN_SAME(cstate_struct, softstemc_transfer),
};

// Nitrogen that a restarted run takes from the record: litter, soil organic matter, wilted
// standing and cut-down biomass, retranslocated nitrogen and the plant nitrogen pool.
constexpr same_field<nstate_struct> soil_nitrogen_fields[] = {
    ZAN_SAME(nstate_struct, litr1n),      ZAN_SAME(nstate_struct, litr2n),
    ZAN_SAME(nstate_struct, litr3n),      ZAN_SAME(nstate_struct, litr4n),
    ZAN_SAME(nstate_struct, STDB_litr1n), ZAN_SAME(nstate_struct, STDB_litr2n),
    ZAN_SAME(nstate_struct, STDB_litr3n), ZAN_SAME(nstate_struct, STDB_litr4n),
    ZAN_SAME(nstate_struct, CTDB_litr1n), ZAN_SAME(nstate_struct, CTDB_litr2n),
    ZAN_SAME(nstate_struct, CTDB_litr3n), ZAN_SAME(nstate_struct, CTDB_litr4n),
    ZAN_SAME(nstate_struct, CTDB_cwdn),   ZAN_SAME(nstate_struct, soil1n),
    ZAN_SAME(nstate_struct, soil2n),      ZAN_SAME(nstate_struct, soil3n),
    ZAN_SAME(nstate_struct, soil4n),      ZAN_SAME(nstate_struct, retransn),
    ZAN_SAME(nstate_struct, npool),
};

// Plant nitrogen and woody debris nitrogen, stored for the record only: a restarted run
// recomputes them from the carbon.
constexpr same_field<nstate_struct> plant_nitrogen_stored[] = {
    ZAN_SAME(nstate_struct, leafn),
    ZAN_SAME(nstate_struct, leafn_storage),
    ZAN_SAME(nstate_struct, leafn_transfer),
    ZAN_SAME(nstate_struct, frootn),
    ZAN_SAME(nstate_struct, frootn_storage),
    ZAN_SAME(nstate_struct, frootn_transfer),
    ZAN_SAME(nstate_struct, livestemn),
    ZAN_SAME(nstate_struct, livestemn_storage),
    ZAN_SAME(nstate_struct, livestemn_transfer),
    ZAN_SAME(nstate_struct, deadstemn),
    ZAN_SAME(nstate_struct, deadstemn_storage),
    ZAN_SAME(nstate_struct, deadstemn_transfer),
    ZAN_SAME(nstate_struct, livecrootn),
    ZAN_SAME(nstate_struct, livecrootn_storage),
    ZAN_SAME(nstate_struct, livecrootn_transfer),
    ZAN_SAME(nstate_struct, deadcrootn),
    ZAN_SAME(nstate_struct, deadcrootn_storage),
    ZAN_SAME(nstate_struct, deadcrootn_transfer),
    ZAN_SAME(nstate_struct, cwdn),
    ZAN_SAME(nstate_struct, fruitn),
    ZAN_SAME(nstate_struct, fruitn_storage),
    ZAN_SAME(nstate_struct, fruitn_transfer),
    ZAN_SAME(nstate_struct, softstemn),
    ZAN_SAME(nstate_struct, softstemn_storage),
    ZAN_SAME(nstate_struct, softstemn_transfer),
};

// Daily litterfall and turnover rates, annual maxima and days since rain.
constexpr same_field<epvar_struct> epvar_fields[] = {
    ZAN_SAME(epvar_struct, day_leafc_litfall_increment),
    ZAN_SAME(epvar_struct, day_frootc_litfall_increment),
    ZAN_SAME(epvar_struct, day_livestemc_turnover_increment),
    ZAN_SAME(epvar_struct, day_livecrootc_turnover_increment),
    ZAN_SAME(epvar_struct, day_fruitc_litfall_increment),
    ZAN_SAME(epvar_struct, day_softstemc_litfall_increment),
    ZAN_SAME(epvar_struct, annmax_leafc),
    ZAN_SAME(epvar_struct, annmax_frootc),
    ZAN_SAME(epvar_struct, annmax_livestemc),
    ZAN_SAME(epvar_struct, annmax_livecrootc),
    ZAN_SAME(epvar_struct, annmax_fruitc),
    ZAN_SAME(epvar_struct, annmax_softstemc),
    ZAN_SAME(epvar_struct, dsr),
};

// Plant nitrogen pools with the carbon pool and the C:N ratio they follow from.
struct plant_nitrogen {
    double nstate_struct::*nitrogen;
    double R::*carbon;
    double epconst_struct::*cn; // C:N ratio of the tissue
};

#define ZAN_PLANT(n, c, ratio) (plant_nitrogen{&nstate_struct::n, &R::c, &epconst_struct::ratio})

constexpr plant_nitrogen plant_nitrogen_fields[] = {
    ZAN_PLANT(leafn, leafc, leaf_cn),
    ZAN_PLANT(leafn_storage, leafc_storage, leaf_cn),
    ZAN_PLANT(leafn_transfer, leafc_transfer, leaf_cn),
    ZAN_PLANT(frootn, frootc, froot_cn),
    ZAN_PLANT(frootn_storage, frootc_storage, froot_cn),
    ZAN_PLANT(frootn_transfer, frootc_transfer, froot_cn),
    ZAN_PLANT(fruitn, fruitc, fruit_cn),
    ZAN_PLANT(fruitn_storage, fruitc_storage, fruit_cn),
    ZAN_PLANT(fruitn_transfer, fruitc_transfer, fruit_cn),
    ZAN_PLANT(softstemn, softstemc, softstem_cn),
    ZAN_PLANT(softstemn_storage, softstemc_storage, softstem_cn),
    ZAN_PLANT(softstemn_transfer, softstemc_transfer, softstem_cn),
    ZAN_PLANT(livestemn, livestemc, livewood_cn),
    ZAN_PLANT(livestemn_storage, livestemc_storage, livewood_cn),
    ZAN_PLANT(livestemn_transfer, livestemc_transfer, livewood_cn),
    ZAN_PLANT(livecrootn, livecrootc, livewood_cn),
    ZAN_PLANT(livecrootn_storage, livecrootc_storage, livewood_cn),
    ZAN_PLANT(livecrootn_transfer, livecrootc_transfer, livewood_cn),
    ZAN_PLANT(deadstemn, deadstemc, deadwood_cn),
    ZAN_PLANT(deadstemn_storage, deadstemc_storage, deadwood_cn),
    ZAN_PLANT(deadstemn_transfer, deadstemc_transfer, deadwood_cn),
    ZAN_PLANT(deadcrootn, deadcrootc, deadwood_cn),
    ZAN_PLANT(deadcrootn_storage, deadcrootc_storage, deadwood_cn),
    ZAN_PLANT(deadcrootn_transfer, deadcrootc_transfer, deadwood_cn),
    ZAN_PLANT(cwdn, cwdc, deadwood_cn),
};

#undef ZAN_SAME
#undef ZAN_PLANT

template <class S, std::size_t N>
void store(const same_field<S> (&fields)[N], const S &state, R &restart)
{
    for (const same_field<S> &f : fields) {
        restart.*f.stored = state.*f.state;
    }
}

template <class S, std::size_t N>
void take(const same_field<S> (&fields)[N], const R &restart, S &state)
{
    for (const same_field<S> &f : fields) {
        state.*f.state = restart.*f.stored;
    }
}

// Nitrogen of a tissue from its carbon; a ratio that is not positive gives no nitrogen.
double nitrogen_of(double carbon, double cn)
{
    return cn > 0.0 ? carbon / cn : 0.0;
}

} // namespace

int restart_output(const wstate_struct &ws, const cstate_struct &cs, const nstate_struct &ns,
                   const epvar_struct &epv, int metyr, restart_data_struct &restart)
{
    restart.soilw = ws.soilw;
    restart.snoww = ws.snoww;
    restart.canopyw = ws.canopyw;
    store(carbon_fields, cs, restart);
    store(plant_nitrogen_stored, ns, restart);
    store(soil_nitrogen_fields, ns, restart);
    restart.sminn = ns.sminn;
    store(epvar_fields, epv, restart);
    restart.metyr = metyr;
    return 0;
}

void restart_stored_plant_nitrogen(const restart_data_struct &restart, nstate_struct &ns)
{
    constexpr double SAME_TO_ROUND_OFF = 1e-12; // relative difference of stored and recomputed
    for (const same_field<nstate_struct> &f : plant_nitrogen_stored) {
        const double stored = restart.*f.stored;
        const double recomputed = ns.*f.state;
        if (std::fabs(stored - recomputed) <= SAME_TO_ROUND_OFF * std::fabs(recomputed)) {
            ns.*f.state = stored;
        }
    }
}

int restart_input(const control_struct &ctrl, const epconst_struct &epc,
                  const restart_data_struct &restart, wstate_struct &ws, cstate_struct &cs,
                  nstate_struct &ns, epvar_struct &epv, int &metyr)
{
    // The stored position is the next weather year to use: the number of weather years itself
    // means the record ended exactly at the end of the weather record, which starts again.
    int start_metyr = 0;
    if (ctrl.keep_metyr != 0) {
        if (restart.metyr < 0 || restart.metyr > ctrl.metyears) {
            con_print("Error: the weather year %d of the restart record is outside 0 to %d, the "
                      "number of weather years (restart_input)\n",
                      restart.metyr, ctrl.metyears);
            return 1;
        }
        start_metyr = restart.metyr == ctrl.metyears ? 0 : restart.metyr;
    }

    ws.soilw = restart.soilw;
    ws.soilw_SUM = 0.0;
    for (double w : ws.soilw) {
        ws.soilw_SUM += w;
    }
    ws.snoww = restart.snoww;
    ws.canopyw = restart.canopyw;
    take(carbon_fields, restart, cs);
    for (const plant_nitrogen &f : plant_nitrogen_fields) {
        ns.*f.nitrogen = nitrogen_of(restart.*f.carbon, epc.*f.cn);
    }
    take(soil_nitrogen_fields, restart, ns);
    ns.sminn = restart.sminn;
    take(epvar_fields, restart, epv);
    metyr = start_metyr;
    return 0;
}

} // namespace zan
