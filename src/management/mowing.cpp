// Mowing: the above-ground herbaceous biomass (leaves, fruit, soft stem and their reserves,
// and the standing dead biomass) is cut down to a residual leaf area index, on the event days
// of the calendar or, in the LAI mode, on every day on which the canopy is denser than the
// trigger LAI. The transported share of the cut organs leaves the site; the rest, with the
// cut reserves, becomes cut-down dead biomass, which falls into the litter day by day (also
// on days without mowing). Reads ctrl, epc and the mowing record; writes the mowing fluxes,
// the plant, standing dead, cut-down and litter pools, the accounts and the canopy water.
#include "event_value.h"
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
    const double r = cut.remained_prop;

    // Cut fluxes.
    cf.leafc_to_MOW = cs.leafc * coeff;
    cf.leafc_storage_to_MOW = cs.leafc_storage * reserve;
    cf.leafc_transfer_to_MOW = cs.leafc_transfer * reserve;
    cf.fruitc_to_MOW = cs.fruitc * coeff;
    cf.fruitc_storage_to_MOW = cs.fruitc_storage * reserve;
    cf.fruitc_transfer_to_MOW = cs.fruitc_transfer * reserve;
    cf.softstemc_to_MOW = cs.softstemc * coeff;
    cf.softstemc_storage_to_MOW = cs.softstemc_storage * reserve;
    cf.softstemc_transfer_to_MOW = cs.softstemc_transfer * reserve;
    cf.gresp_storage_to_MOW = cs.gresp_storage * reserve;
    cf.gresp_transfer_to_MOW = cs.gresp_transfer * reserve;
    const double stdb1c = cs.STDB_litr1c * coeff;
    const double stdb2c = cs.STDB_litr2c * coeff;
    const double stdb3c = cs.STDB_litr3c * coeff;
    const double stdb4c = cs.STDB_litr4c * coeff;
    cf.STDBc_to_MOW = stdb1c + stdb2c + stdb3c + stdb4c;

    nf.leafn_to_MOW = ns.leafn * coeff;
    nf.leafn_storage_to_MOW = ns.leafn_storage * reserve;
    nf.leafn_transfer_to_MOW = ns.leafn_transfer * reserve;
    nf.fruitn_to_MOW = ns.fruitn * coeff;
    nf.fruitn_storage_to_MOW = ns.fruitn_storage * reserve;
    nf.fruitn_transfer_to_MOW = ns.fruitn_transfer * reserve;
    nf.softstemn_to_MOW = ns.softstemn * coeff;
    nf.softstemn_storage_to_MOW = ns.softstemn_storage * reserve;
    nf.softstemn_transfer_to_MOW = ns.softstemn_transfer * reserve;
    nf.retransn_to_MOW = ns.retransn * reserve;
    const double stdb1n = ns.STDB_litr1n * coeff;
    const double stdb2n = ns.STDB_litr2n * coeff;
    const double stdb3n = ns.STDB_litr3n * coeff;
    const double stdb4n = ns.STDB_litr4n * coeff;
    nf.STDBn_to_MOW = stdb1n + stdb2n + stdb3n + stdb4n;

    wf.canopyw_to_MOW = ws.canopyw * coeff;

    // Plant and standing dead pools lose the cut; the standing dead part also leaves its
    // account of wilted biomass.
    cs.leafc -= cf.leafc_to_MOW;
    cs.leafc_storage -= cf.leafc_storage_to_MOW;
    cs.leafc_transfer -= cf.leafc_transfer_to_MOW;
    cs.fruitc -= cf.fruitc_to_MOW;
    cs.fruitc_storage -= cf.fruitc_storage_to_MOW;
    cs.fruitc_transfer -= cf.fruitc_transfer_to_MOW;
    cs.softstemc -= cf.softstemc_to_MOW;
    cs.softstemc_storage -= cf.softstemc_storage_to_MOW;
    cs.softstemc_transfer -= cf.softstemc_transfer_to_MOW;
    cs.gresp_storage -= cf.gresp_storage_to_MOW;
    cs.gresp_transfer -= cf.gresp_transfer_to_MOW;
    cs.STDB_litr1c -= stdb1c;
    cs.STDB_litr2c -= stdb2c;
    cs.STDB_litr3c -= stdb3c;
    cs.STDB_litr4c -= stdb4c;
    cs.STDBc -= cf.STDBc_to_MOW;
    cs.SNSCsrc += cf.STDBc_to_MOW;
    const double reserves_c = cf.leafc_storage_to_MOW + cf.leafc_transfer_to_MOW +
                              cf.fruitc_storage_to_MOW + cf.fruitc_transfer_to_MOW +
                              cf.softstemc_storage_to_MOW + cf.softstemc_transfer_to_MOW +
                              cf.gresp_storage_to_MOW + cf.gresp_transfer_to_MOW;
    cs.MOWsnk +=
        cf.leafc_to_MOW + cf.fruitc_to_MOW + cf.softstemc_to_MOW + reserves_c + cf.STDBc_to_MOW;

    ns.leafn -= nf.leafn_to_MOW;
    ns.leafn_storage -= nf.leafn_storage_to_MOW;
    ns.leafn_transfer -= nf.leafn_transfer_to_MOW;
    ns.fruitn -= nf.fruitn_to_MOW;
    ns.fruitn_storage -= nf.fruitn_storage_to_MOW;
    ns.fruitn_transfer -= nf.fruitn_transfer_to_MOW;
    ns.softstemn -= nf.softstemn_to_MOW;
    ns.softstemn_storage -= nf.softstemn_storage_to_MOW;
    ns.softstemn_transfer -= nf.softstemn_transfer_to_MOW;
    ns.retransn -= nf.retransn_to_MOW;
    ns.STDB_litr1n -= stdb1n;
    ns.STDB_litr2n -= stdb2n;
    ns.STDB_litr3n -= stdb3n;
    ns.STDB_litr4n -= stdb4n;
    ns.STDBn -= nf.STDBn_to_MOW;
    ns.SNSCsrc += nf.STDBn_to_MOW;
    const double reserves_n = nf.leafn_storage_to_MOW + nf.leafn_transfer_to_MOW +
                              nf.fruitn_storage_to_MOW + nf.fruitn_transfer_to_MOW +
                              nf.softstemn_storage_to_MOW + nf.softstemn_transfer_to_MOW +
                              nf.retransn_to_MOW;
    ns.MOWsnk +=
        nf.leafn_to_MOW + nf.fruitn_to_MOW + nf.softstemn_to_MOW + reserves_n + nf.STDBn_to_MOW;

    // The transported share of the cut organs leaves the site; reserves never do.
    cs.MOW_transportC +=
        (cf.leafc_to_MOW + cf.fruitc_to_MOW + cf.softstemc_to_MOW + cf.STDBc_to_MOW) * (1.0 - r);
    ns.MOW_transportN +=
        (nf.leafn_to_MOW + nf.fruitn_to_MOW + nf.softstemn_to_MOW + nf.STDBn_to_MOW) * (1.0 - r);

    // The rest lies on the field as cut-down dead biomass, by litter quality.
    cs.CTDB_litr1c += (cf.leafc_to_MOW * epc.leaflitr_flab + cf.fruitc_to_MOW * epc.fruitlitr_flab +
                       cf.softstemc_to_MOW * epc.softstemlitr_flab + stdb1c) *
                          r +
                      reserves_c;
    cs.CTDB_litr2c +=
        (cf.leafc_to_MOW * epc.leaflitr_fucel + cf.fruitc_to_MOW * epc.fruitlitr_fucel +
         cf.softstemc_to_MOW * epc.softstemlitr_fucel + stdb2c) *
        r;
    cs.CTDB_litr3c +=
        (cf.leafc_to_MOW * epc.leaflitr_fscel + cf.fruitc_to_MOW * epc.fruitlitr_fscel +
         cf.softstemc_to_MOW * epc.softstemlitr_fscel + stdb3c) *
        r;
    cs.CTDB_litr4c += (cf.leafc_to_MOW * epc.leaflitr_flig + cf.fruitc_to_MOW * epc.fruitlitr_flig +
                       cf.softstemc_to_MOW * epc.softstemlitr_flig + stdb4c) *
                      r;
    ns.CTDB_litr1n += (nf.leafn_to_MOW * epc.leaflitr_flab + nf.fruitn_to_MOW * epc.fruitlitr_flab +
                       nf.softstemn_to_MOW * epc.softstemlitr_flab + stdb1n) *
                          r +
                      reserves_n;
    ns.CTDB_litr2n +=
        (nf.leafn_to_MOW * epc.leaflitr_fucel + nf.fruitn_to_MOW * epc.fruitlitr_fucel +
         nf.softstemn_to_MOW * epc.softstemlitr_fucel + stdb2n) *
        r;
    ns.CTDB_litr3n +=
        (nf.leafn_to_MOW * epc.leaflitr_fscel + nf.fruitn_to_MOW * epc.fruitlitr_fscel +
         nf.softstemn_to_MOW * epc.softstemlitr_fscel + stdb3n) *
        r;
    ns.CTDB_litr4n += (nf.leafn_to_MOW * epc.leaflitr_flig + nf.fruitn_to_MOW * epc.fruitlitr_flig +
                       nf.softstemn_to_MOW * epc.softstemlitr_flig + stdb4n) *
                      r;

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
