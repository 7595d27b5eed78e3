// Harvesting: on a harvest day all leaves, all fruit and all standing dead biomass are
// removed, and the soft stem down to the stubble (snag) left standing; their reserves lose
// the management share. The fruit (the yield) and the transported share of the leaves, soft
// stem and standing dead biomass leave the site; the rest and the removed reserves stay on the
// field as cut-down dead biomass, which falls into the litter day by day (also on days without
// harvest). Reads ctrl, epc and the harvesting record; writes the harvesting fluxes, the
// plant, standing dead, cut-down and litter pools, the accounts and the canopy water.
#include "event_value.h"
#include "herb_cut.h"
#include "zan/console.h"
#include "zan/management.h"

namespace zan {

namespace {

constexpr double PERCENT = 100.0;

// Shares removed today and the share of the removed leaves, soft stem and standing dead
// biomass that stays on the field.
struct harvest_shares {
    double leaf = 0.0;          // of leaves and fruit, reserves of the whole plant (0 or 1)
    double softstem = 0.0;      // of the soft stem (0 to 1)
    double remained_prop = 0.0; // left on the field (0 to 1)
};

int todays_harvest(const control_struct &ctrl, const harvesting_struct &HRV,
                   const cstate_struct &cs, harvest_shares &h)
{
    h = harvest_shares{};
    if (HRV.HRV_flag == 0 || HRV.mgmd < 0) {
        return 0;
    }
    const int ny = mgm::event_row(ctrl, HRV.HRV_flag);
    double transport = 0.0;
    double snag = 0.0;
    if (mgm::event_value(HRV.transport_coeff_array, HRV.mgmd, ny, "harvesting", transport) != 0 ||
        mgm::event_value(HRV.snag_array, HRV.mgmd, ny, "harvesting", snag) != 0) {
        return 1;
    }
    h.remained_prop = (PERCENT - transport) / PERCENT;
    h.leaf = 1.0;
    if (cs.softstemc > snag && cs.softstemc > 0.0) {
        h.softstem = 1.0 - snag / cs.softstemc;
    } else {
        h.softstem = 1.0;
        if (ctrl.onscreen != 0) {
            con_print("sofstem carbon content is less than snag set in INI file\n");
        }
    }
    return 0;
}

} // namespace

int harvesting(const control_struct &ctrl, const epconst_struct &epc, const harvesting_struct &HRV,
               cflux_struct &cf, nflux_struct &nf, wflux_struct &wf, cstate_struct &cs,
               nstate_struct &ns, wstate_struct &ws)
{
    harvest_shares h;
    if (todays_harvest(ctrl, HRV, cs, h) != 0) {
        return 1;
    }
    // Leaves, fruit, standing dead biomass and the plant's reserves go with the leaf share,
    // the soft stem and its reserves with the stem share.
    const double leaf_reserve = h.leaf * epc.storage_MGMmort;
    mgm::herb_cut shares;
    shares.leaf = shares.fruit = shares.standing_dead = h.leaf;
    shares.softstem = h.softstem;
    shares.leaf_reserve = shares.fruit_reserve = shares.plant_reserve = leaf_reserve;
    shares.softstem_reserve = h.softstem * epc.storage_MGMmort;
    shares.remained_prop = h.remained_prop;
    shares.fruit_carried_off = true;
    mgm::cut_herb(epc, shares,
                  {&cf.leafc_to_HRV,
                   &cf.leafc_storage_to_HRV,
                   &cf.leafc_transfer_to_HRV,
                   &cf.fruitc_to_HRV,
                   &cf.fruitc_storage_to_HRV,
                   &cf.fruitc_transfer_to_HRV,
                   &cf.softstemc_to_HRV,
                   &cf.softstemc_storage_to_HRV,
                   &cf.softstemc_transfer_to_HRV,
                   &cf.gresp_storage_to_HRV,
                   &cf.gresp_transfer_to_HRV,
                   &cf.STDBc_to_HRV,
                   &nf.leafn_to_HRV,
                   &nf.leafn_storage_to_HRV,
                   &nf.leafn_transfer_to_HRV,
                   &nf.fruitn_to_HRV,
                   &nf.fruitn_storage_to_HRV,
                   &nf.fruitn_transfer_to_HRV,
                   &nf.softstemn_to_HRV,
                   &nf.softstemn_storage_to_HRV,
                   &nf.softstemn_transfer_to_HRV,
                   &nf.retransn_to_HRV,
                   &nf.STDBn_to_HRV},
                  {&cs.HRVsnk, &ns.HRVsnk, &cs.HRV_transportC, &ns.HRV_transportN}, cs, ns);

    wf.canopyw_to_HRV = ws.canopyw * h.leaf;
    ws.canopyw -= wf.canopyw_to_HRV;
    ws.canopyw_HRVsnk += wf.canopyw_to_HRV;

    ctdb_fall_struct fall;
    cut_down_fall(epc, false, cs, ns, cs.HRVsrc, ns.HRVsrc, fall);
    cf.HRV_to_litr1c = fall.litrc[0];
    cf.HRV_to_litr2c = fall.litrc[1];
    cf.HRV_to_litr3c = fall.litrc[2];
    cf.HRV_to_litr4c = fall.litrc[3];
    nf.HRV_to_litr1n = fall.litrn[0];
    nf.HRV_to_litr2n = fall.litrn[1];
    nf.HRV_to_litr3n = fall.litrn[2];
    nf.HRV_to_litr4n = fall.litrn[3];
    return 0;
}

} // namespace zan
