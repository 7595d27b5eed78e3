// Harvesting: on a harvest day all leaves, all fruit and all standing dead biomass are
// removed, and the soft stem down to the stubble (snag) left standing; their reserves lose
// the management share. The fruit (the yield) and the transported share of the leaves, soft
// stem and standing dead biomass leave the site; the rest and the removed reserves stay on the
// field as cut-down dead biomass, which falls into the litter day by day (also on days without
// harvest). Reads ctrl, epc and the harvesting record; writes the harvesting fluxes, the
// plant, standing dead, cut-down and litter pools, the accounts and the canopy water.
#include "event_value.h"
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
    const double leaf_reserve = h.leaf * epc.storage_MGMmort;
    const double stem_reserve = h.softstem * epc.storage_MGMmort;
    const double r = h.remained_prop;

    // Removal.
    cf.leafc_to_HRV = cs.leafc * h.leaf;
    cf.leafc_storage_to_HRV = cs.leafc_storage * leaf_reserve;
    cf.leafc_transfer_to_HRV = cs.leafc_transfer * leaf_reserve;
    cf.fruitc_to_HRV = cs.fruitc * h.leaf;
    cf.fruitc_storage_to_HRV = cs.fruitc_storage * leaf_reserve;
    cf.fruitc_transfer_to_HRV = cs.fruitc_transfer * leaf_reserve;
    cf.softstemc_to_HRV = cs.softstemc * h.softstem;
    cf.softstemc_storage_to_HRV = cs.softstemc_storage * stem_reserve;
    cf.softstemc_transfer_to_HRV = cs.softstemc_transfer * stem_reserve;
    cf.gresp_storage_to_HRV = cs.gresp_storage * leaf_reserve;
    cf.gresp_transfer_to_HRV = cs.gresp_transfer * leaf_reserve;
    const double stdb1c = cs.STDB_litr1c * h.leaf;
    const double stdb2c = cs.STDB_litr2c * h.leaf;
    const double stdb3c = cs.STDB_litr3c * h.leaf;
    const double stdb4c = cs.STDB_litr4c * h.leaf;
    cf.STDBc_to_HRV = stdb1c + stdb2c + stdb3c + stdb4c;

    nf.leafn_to_HRV = ns.leafn * h.leaf;
    nf.leafn_storage_to_HRV = ns.leafn_storage * leaf_reserve;
    nf.leafn_transfer_to_HRV = ns.leafn_transfer * leaf_reserve;
    nf.fruitn_to_HRV = ns.fruitn * h.leaf;
    nf.fruitn_storage_to_HRV = ns.fruitn_storage * leaf_reserve;
    nf.fruitn_transfer_to_HRV = ns.fruitn_transfer * leaf_reserve;
    nf.softstemn_to_HRV = ns.softstemn * h.softstem;
    nf.softstemn_storage_to_HRV = ns.softstemn_storage * stem_reserve;
    nf.softstemn_transfer_to_HRV = ns.softstemn_transfer * stem_reserve;
    nf.retransn_to_HRV = ns.retransn * leaf_reserve;
    const double stdb1n = ns.STDB_litr1n * h.leaf;
    const double stdb2n = ns.STDB_litr2n * h.leaf;
    const double stdb3n = ns.STDB_litr3n * h.leaf;
    const double stdb4n = ns.STDB_litr4n * h.leaf;
    nf.STDBn_to_HRV = stdb1n + stdb2n + stdb3n + stdb4n;

    wf.canopyw_to_HRV = ws.canopyw * h.leaf;

    cs.leafc -= cf.leafc_to_HRV;
    cs.leafc_storage -= cf.leafc_storage_to_HRV;
    cs.leafc_transfer -= cf.leafc_transfer_to_HRV;
    cs.fruitc -= cf.fruitc_to_HRV;
    cs.fruitc_storage -= cf.fruitc_storage_to_HRV;
    cs.fruitc_transfer -= cf.fruitc_transfer_to_HRV;
    cs.softstemc -= cf.softstemc_to_HRV;
    cs.softstemc_storage -= cf.softstemc_storage_to_HRV;
    cs.softstemc_transfer -= cf.softstemc_transfer_to_HRV;
    cs.gresp_storage -= cf.gresp_storage_to_HRV;
    cs.gresp_transfer -= cf.gresp_transfer_to_HRV;
    cs.STDB_litr1c -= stdb1c;
    cs.STDB_litr2c -= stdb2c;
    cs.STDB_litr3c -= stdb3c;
    cs.STDB_litr4c -= stdb4c;
    cs.STDBc -= cf.STDBc_to_HRV;
    cs.SNSCsrc += cf.STDBc_to_HRV;
    // Every removed reserve, the fruit's included, stays on the field.
    const double reserves_c = cf.leafc_storage_to_HRV + cf.leafc_transfer_to_HRV +
                              cf.fruitc_storage_to_HRV + cf.fruitc_transfer_to_HRV +
                              cf.softstemc_storage_to_HRV + cf.softstemc_transfer_to_HRV +
                              cf.gresp_storage_to_HRV + cf.gresp_transfer_to_HRV;
    cs.HRVsnk +=
        cf.leafc_to_HRV + cf.fruitc_to_HRV + cf.softstemc_to_HRV + reserves_c + cf.STDBc_to_HRV;

    ns.leafn -= nf.leafn_to_HRV;
    ns.leafn_storage -= nf.leafn_storage_to_HRV;
    ns.leafn_transfer -= nf.leafn_transfer_to_HRV;
    ns.fruitn -= nf.fruitn_to_HRV;
    ns.fruitn_storage -= nf.fruitn_storage_to_HRV;
    ns.fruitn_transfer -= nf.fruitn_transfer_to_HRV;
    ns.softstemn -= nf.softstemn_to_HRV;
    ns.softstemn_storage -= nf.softstemn_storage_to_HRV;
    ns.softstemn_transfer -= nf.softstemn_transfer_to_HRV;
    ns.retransn -= nf.retransn_to_HRV;
    ns.STDB_litr1n -= stdb1n;
    ns.STDB_litr2n -= stdb2n;
    ns.STDB_litr3n -= stdb3n;
    ns.STDB_litr4n -= stdb4n;
    ns.STDBn -= nf.STDBn_to_HRV;
    ns.SNSCsrc += nf.STDBn_to_HRV;
    const double reserves_n = nf.leafn_storage_to_HRV + nf.leafn_transfer_to_HRV +
                              nf.fruitn_storage_to_HRV + nf.fruitn_transfer_to_HRV +
                              nf.softstemn_storage_to_HRV + nf.softstemn_transfer_to_HRV +
                              nf.retransn_to_HRV;
    ns.HRVsnk +=
        nf.leafn_to_HRV + nf.fruitn_to_HRV + nf.softstemn_to_HRV + reserves_n + nf.STDBn_to_HRV;

    // The whole fruit and the transported share of the rest leave the site.
    cs.HRV_transportC +=
        (cf.leafc_to_HRV + cf.softstemc_to_HRV + cf.STDBc_to_HRV) * (1.0 - r) + cf.fruitc_to_HRV;
    ns.HRV_transportN +=
        (nf.leafn_to_HRV + nf.softstemn_to_HRV + nf.STDBn_to_HRV) * (1.0 - r) + nf.fruitn_to_HRV;

    cs.CTDB_litr1c += (cf.leafc_to_HRV * epc.leaflitr_flab +
                       cf.softstemc_to_HRV * epc.softstemlitr_flab + stdb1c) *
                          r +
                      reserves_c;
    cs.CTDB_litr2c += (cf.leafc_to_HRV * epc.leaflitr_fucel +
                       cf.softstemc_to_HRV * epc.softstemlitr_fucel + stdb2c) *
                      r;
    cs.CTDB_litr3c += (cf.leafc_to_HRV * epc.leaflitr_fscel +
                       cf.softstemc_to_HRV * epc.softstemlitr_fscel + stdb3c) *
                      r;
    cs.CTDB_litr4c += (cf.leafc_to_HRV * epc.leaflitr_flig +
                       cf.softstemc_to_HRV * epc.softstemlitr_flig + stdb4c) *
                      r;
    ns.CTDB_litr1n += (nf.leafn_to_HRV * epc.leaflitr_flab +
                       nf.softstemn_to_HRV * epc.softstemlitr_flab + stdb1n) *
                          r +
                      reserves_n;
    ns.CTDB_litr2n += (nf.leafn_to_HRV * epc.leaflitr_fucel +
                       nf.softstemn_to_HRV * epc.softstemlitr_fucel + stdb2n) *
                      r;
    ns.CTDB_litr3n += (nf.leafn_to_HRV * epc.leaflitr_fscel +
                       nf.softstemn_to_HRV * epc.softstemlitr_fscel + stdb3n) *
                      r;
    ns.CTDB_litr4n += (nf.leafn_to_HRV * epc.leaflitr_flig +
                       nf.softstemn_to_HRV * epc.softstemlitr_flig + stdb4n) *
                      r;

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
