// Mowing: the above-ground herbaceous biomass (leaves, fruit, soft stem and their reserves,
// and the standing dead biomass) is cut down to a residual leaf area index, on the event days
// of the calendar or, in the LAI mode, on every day on which the canopy is denser than the
// trigger LAI. The transported share of the cut organs leaves the site; the rest, with the
// cut reserves, becomes cut-down dead biomass, which falls into the litter day by day (also
// on days without mowing). Reads ctrl, epc and the mowing record; writes the mowing fluxes,
// the plant, standing dead, cut-down and litter pools, the accounts and the canopy water.
#include "event_value.h"
#include "herb_cut.h"
#include "zan/management.h"

namespace zan {

namespace {

constexpr double PERCENT = 100.0;

// Today's cut: the LAI to leave and the share of the cut organs that stays on the field.
struct mowing_cut {
    double LAI_limit = 0.0;     // projected LAI left after the cut (m2/m2)
    double remained_prop = 0.0; // share of the cut organs left on the field (0 to 1)
};

int todays_cut(const control_struct &ctrl, const mowing_struct &MOW, double befgrass_LAI,
               mowing_cut &cut)
{
    cut = {befgrass_LAI, 0.0}; // no cut
    if (MOW.MOW_flag == 0) {
        return 0;
    }
    const bool by_calendar = MOW.fixday_or_fixLAI_flag == 0 || MOW.MOW_flag == mgm::FLAG_FROM_FILE;
    double transport = 0.0;
    if (by_calendar) {
        if (MOW.mgmd < 0) {
            return 0;
        }
        const int ny = mgm::event_row(ctrl, MOW.MOW_flag);
        if (mgm::event_value(MOW.LAI_limit_array, MOW.mgmd, ny, "mowing", cut.LAI_limit) != 0 ||
            mgm::event_value(MOW.transport_coeff_array, MOW.mgmd, ny, "mowing", transport) != 0) {
            return 1;
        }
    } else {
        if (!(befgrass_LAI > MOW.fixLAI_befMOW)) {
            return 0;
        }
        cut.LAI_limit = MOW.fixLAI_aftMOW;
        if (mgm::event_value(MOW.transport_coeff_array, 0, 0, "mowing", transport) != 0) {
            return 1;
        }
    }
    cut.remained_prop = (PERCENT - transport) / PERCENT;
    return 0;
}

} // namespace

int mowing(const control_struct &ctrl, const epconst_struct &epc, const mowing_struct &MOW,
           cflux_struct &cf, nflux_struct &nf, wflux_struct &wf, cstate_struct &cs,
           nstate_struct &ns, wstate_struct &ws)
{
    const double befgrass_LAI = cs.leafc * epc.avg_proj_sla;
    mowing_cut cut;
    if (todays_cut(ctrl, MOW, befgrass_LAI, cut) != 0) {
        return 1;
    }
    const double coeff = befgrass_LAI > cut.LAI_limit ? 1.0 - cut.LAI_limit / befgrass_LAI : 0.0;
    const double reserve = coeff * epc.storage_MGMmort;
    mgm::herb_cut shares;
    shares.leaf = shares.fruit = shares.softstem = shares.standing_dead = coeff;
    shares.leaf_reserve = shares.fruit_reserve = shares.softstem_reserve = reserve;
    shares.plant_reserve = reserve;
    shares.remained_prop = cut.remained_prop;
    mgm::cut_herb(epc, shares,
                  {&cf.leafc_to_MOW,
                   &cf.leafc_storage_to_MOW,
                   &cf.leafc_transfer_to_MOW,
                   &cf.fruitc_to_MOW,
                   &cf.fruitc_storage_to_MOW,
                   &cf.fruitc_transfer_to_MOW,
                   &cf.softstemc_to_MOW,
                   &cf.softstemc_storage_to_MOW,
                   &cf.softstemc_transfer_to_MOW,
                   &cf.gresp_storage_to_MOW,
                   &cf.gresp_transfer_to_MOW,
                   &cf.STDBc_to_MOW,
                   &nf.leafn_to_MOW,
                   &nf.leafn_storage_to_MOW,
                   &nf.leafn_transfer_to_MOW,
                   &nf.fruitn_to_MOW,
                   &nf.fruitn_storage_to_MOW,
                   &nf.fruitn_transfer_to_MOW,
                   &nf.softstemn_to_MOW,
                   &nf.softstemn_storage_to_MOW,
                   &nf.softstemn_transfer_to_MOW,
                   &nf.retransn_to_MOW,
                   &nf.STDBn_to_MOW},
                  {&cs.MOWsnk, &ns.MOWsnk, &cs.MOW_transportC, &ns.MOW_transportN}, cs, ns);

    wf.canopyw_to_MOW = ws.canopyw * coeff;
    ws.canopyw -= wf.canopyw_to_MOW;
    ws.canopyw_MOWsnk += wf.canopyw_to_MOW;

    ctdb_fall_struct fall;
    cut_down_fall(epc, false, cs, ns, cs.MOWsrc, ns.MOWsrc, fall);
    cf.MOW_to_litr1c = fall.litrc[0];
    cf.MOW_to_litr2c = fall.litrc[1];
    cf.MOW_to_litr3c = fall.litrc[2];
    cf.MOW_to_litr4c = fall.litrc[3];
    nf.MOW_to_litr1n = fall.litrn[0];
    nf.MOW_to_litr2n = fall.litrn[1];
    nf.MOW_to_litr3n = fall.litrn[2];
    nf.MOW_to_litr4n = fall.litrn[3];
    return 0;
}

} // namespace zan
