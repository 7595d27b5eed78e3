// Thinning: on a thinning day the thinning rate of every plant pool (leaves, fine roots,
// fruit, live and dead stems, live and dead coarse roots, their reserves) and of the standing
// dead biomass is removed. The transported share of the stems (timber) and of the leaves,
// fruit and standing dead biomass leaves the site; the rest, with all removed roots and
// reserves, stays as cut-down dead biomass: stems and coarse roots in its woody class, which
// falls into the coarse woody debris, the rest in its litter classes. The fall goes on every
// day. Reads ctrl, epc and the thinning record; writes the thinning fluxes, the plant,
// standing dead, cut-down, litter and woody debris pools, the accounts and the canopy water.
#include <array>

#include "event_value.h"
#include "zan/management.h"

namespace zan {

namespace {

constexpr double PERCENT = 100.0;

struct thinning_shares {
    double rate = 0.0;            // share of every plant pool removed (0 to 1)
    double remained_woody = 0.0;  // share of the removed stems left on site
    double remained_nwoody = 0.0; // share of the removed leaves, fruit, standing dead left
};

int todays_thinning(const control_struct &ctrl, const thinning_struct &THN, thinning_shares &t)
{
    t = thinning_shares{};
    if (THN.THN_flag == 0 || THN.mgmd < 0) {
        return 0;
    }
    const int ny = mgm::event_row(ctrl, THN.THN_flag);
    double woody = 0.0;
    double nwoody = 0.0;
    if (mgm::event_value(THN.thinning_rate_array, THN.mgmd, ny, "thinning", t.rate) != 0 ||
        mgm::event_value(THN.transpcoeff_woody_array, THN.mgmd, ny, "thinning", woody) != 0 ||
        mgm::event_value(THN.transpcoeff_nwoody_array, THN.mgmd, ny, "thinning", nwoody) != 0) {
        return 1;
    }
    t.remained_woody = (PERCENT - woody) / PERCENT;
    t.remained_nwoody = (PERCENT - nwoody) / PERCENT;
    return 0;
}

// One plant organ: its pool, reserve pools and their removal fluxes.
struct organ {
    double *pool, *storage, *transfer;
    double *to_thn, *storage_to_thn, *transfer_to_thn;
};

// Removes `rate` of the organ and `reserve_rate` of its reserves; returns the reserves removed.
double remove_organ(const organ &o, double rate, double reserve_rate)
{
    *o.to_thn = *o.pool * rate;
    *o.storage_to_thn = *o.storage * reserve_rate;
    *o.transfer_to_thn = *o.transfer * reserve_rate;
    *o.pool -= *o.to_thn;
    *o.storage -= *o.storage_to_thn;
    *o.transfer -= *o.transfer_to_thn;
    return *o.storage_to_thn + *o.transfer_to_thn;
}

// Removes the thinning rate of every standing dead class; returns the total removed.
double remove_standing_dead(const std::array<double *, 4> &classes, double rate)
{
    double removed = 0.0;
    for (double *c : classes) {
        const double take = *c * rate;
        *c -= take;
        removed += take;
    }
    return removed;
}

// Amounts of one element (carbon or nitrogen) removed from each organ today.
struct removed_organs {
    double leaf, froot, fruit, livestem, deadstem, livecroot, deadcroot, stdb, reserves;
};

// Books the removed amounts of one element: transport, cut-down classes and woody class.
void leave_on_site(const epconst_struct &epc, const thinning_shares &t, const removed_organs &m,
                   double &transport, const std::array<double *, 4> &ctdb, double &ctdb_cwd)
{
    const double rn = t.remained_nwoody;
    const double rw = t.remained_woody;
    const double stems = m.livestem + m.deadstem;
    transport += (m.leaf + m.fruit + m.stdb) * (1.0 - rn) + stems * (1.0 - rw);
    *ctdb[0] += (m.leaf * epc.leaflitr_flab + m.fruit * epc.fruitlitr_flab + m.stdb) * rn +
                m.froot * epc.frootlitr_flab + m.reserves;
    *ctdb[1] += (m.leaf * epc.leaflitr_fucel + m.fruit * epc.fruitlitr_fucel) * rn +
                m.froot * epc.frootlitr_fucel;
    *ctdb[2] += (m.leaf * epc.leaflitr_fscel + m.fruit * epc.fruitlitr_fscel) * rn +
                m.froot * epc.frootlitr_fscel;
    *ctdb[3] += (m.leaf * epc.leaflitr_flig + m.fruit * epc.fruitlitr_flig) * rn +
                m.froot * epc.frootlitr_flig;
    ctdb_cwd += m.livecroot + m.deadcroot + stems * rw;
}

double organ_sum(const removed_organs &m)
{
    return m.leaf + m.froot + m.fruit + m.livestem + m.deadstem + m.livecroot + m.deadcroot +
           m.reserves;
}

removed_organs remove_carbon(const thinning_shares &t, double reserve, cflux_struct &cf,
                             cstate_struct &cs)
{
    const double r = t.rate;
    removed_organs m{};
    m.reserves += remove_organ({&cs.leafc, &cs.leafc_storage, &cs.leafc_transfer, &cf.leafc_to_THN,
                                &cf.leafc_storage_to_THN, &cf.leafc_transfer_to_THN},
                               r, reserve);
    m.reserves +=
        remove_organ({&cs.frootc, &cs.frootc_storage, &cs.frootc_transfer, &cf.frootc_to_THN,
                      &cf.frootc_storage_to_THN, &cf.frootc_transfer_to_THN},
                     r, reserve);
    m.reserves +=
        remove_organ({&cs.fruitc, &cs.fruitc_storage, &cs.fruitc_transfer, &cf.fruitc_to_THN,
                      &cf.fruitc_storage_to_THN, &cf.fruitc_transfer_to_THN},
                     r, reserve);
    m.reserves += remove_organ({&cs.livestemc, &cs.livestemc_storage, &cs.livestemc_transfer,
                                &cf.livestemc_to_THN, &cf.livestemc_storage_to_THN,
                                &cf.livestemc_transfer_to_THN},
                               r, reserve);
    m.reserves += remove_organ({&cs.deadstemc, &cs.deadstemc_storage, &cs.deadstemc_transfer,
                                &cf.deadstemc_to_THN, &cf.deadstemc_storage_to_THN,
                                &cf.deadstemc_transfer_to_THN},
                               r, reserve);
    m.reserves += remove_organ({&cs.livecrootc, &cs.livecrootc_storage, &cs.livecrootc_transfer,
                                &cf.livecrootc_to_THN, &cf.livecrootc_storage_to_THN,
                                &cf.livecrootc_transfer_to_THN},
                               r, reserve);
    m.reserves += remove_organ({&cs.deadcrootc, &cs.deadcrootc_storage, &cs.deadcrootc_transfer,
                                &cf.deadcrootc_to_THN, &cf.deadcrootc_storage_to_THN,
                                &cf.deadcrootc_transfer_to_THN},
                               r, reserve);
    cf.gresp_storage_to_THN = cs.gresp_storage * reserve;
    cf.gresp_transfer_to_THN = cs.gresp_transfer * reserve;
    cs.gresp_storage -= cf.gresp_storage_to_THN;
    cs.gresp_transfer -= cf.gresp_transfer_to_THN;
    m.reserves += cf.gresp_storage_to_THN + cf.gresp_transfer_to_THN;
    m.leaf = cf.leafc_to_THN;
    m.froot = cf.frootc_to_THN;
    m.fruit = cf.fruitc_to_THN;
    m.livestem = cf.livestemc_to_THN;
    m.deadstem = cf.deadstemc_to_THN;
    m.livecroot = cf.livecrootc_to_THN;
    m.deadcroot = cf.deadcrootc_to_THN;
    m.stdb = remove_standing_dead(
        {&cs.STDB_litr1c, &cs.STDB_litr2c, &cs.STDB_litr3c, &cs.STDB_litr4c}, r);
    cf.STDBc_to_THN = m.stdb;
    return m;
}

removed_organs remove_nitrogen(const thinning_shares &t, double reserve, nflux_struct &nf,
                               nstate_struct &ns)
{
    const double r = t.rate;
    removed_organs m{};
    m.reserves += remove_organ({&ns.leafn, &ns.leafn_storage, &ns.leafn_transfer, &nf.leafn_to_THN,
                                &nf.leafn_storage_to_THN, &nf.leafn_transfer_to_THN},
                               r, reserve);
    m.reserves +=
        remove_organ({&ns.frootn, &ns.frootn_storage, &ns.frootn_transfer, &nf.frootn_to_THN,
                      &nf.frootn_storage_to_THN, &nf.frootn_transfer_to_THN},
                     r, reserve);
    m.reserves +=
        remove_organ({&ns.fruitn, &ns.fruitn_storage, &ns.fruitn_transfer, &nf.fruitn_to_THN,
                      &nf.fruitn_storage_to_THN, &nf.fruitn_transfer_to_THN},
                     r, reserve);
    m.reserves += remove_organ({&ns.livestemn, &ns.livestemn_storage, &ns.livestemn_transfer,
                                &nf.livestemn_to_THN, &nf.livestemn_storage_to_THN,
                                &nf.livestemn_transfer_to_THN},
                               r, reserve);
    m.reserves += remove_organ({&ns.deadstemn, &ns.deadstemn_storage, &ns.deadstemn_transfer,
                                &nf.deadstemn_to_THN, &nf.deadstemn_storage_to_THN,
                                &nf.deadstemn_transfer_to_THN},
                               r, reserve);
    m.reserves += remove_organ({&ns.livecrootn, &ns.livecrootn_storage, &ns.livecrootn_transfer,
                                &nf.livecrootn_to_THN, &nf.livecrootn_storage_to_THN,
                                &nf.livecrootn_transfer_to_THN},
                               r, reserve);
    m.reserves += remove_organ({&ns.deadcrootn, &ns.deadcrootn_storage, &ns.deadcrootn_transfer,
                                &nf.deadcrootn_to_THN, &nf.deadcrootn_storage_to_THN,
                                &nf.deadcrootn_transfer_to_THN},
                               r, reserve);
    // Retranslocated nitrogen goes with the removed share of the stand.
    nf.retransn_to_THN = ns.retransn * r;
    ns.retransn -= nf.retransn_to_THN;
    m.reserves += nf.retransn_to_THN;
    m.leaf = nf.leafn_to_THN;
    m.froot = nf.frootn_to_THN;
    m.fruit = nf.fruitn_to_THN;
    m.livestem = nf.livestemn_to_THN;
    m.deadstem = nf.deadstemn_to_THN;
    m.livecroot = nf.livecrootn_to_THN;
    m.deadcroot = nf.deadcrootn_to_THN;
    m.stdb = remove_standing_dead(
        {&ns.STDB_litr1n, &ns.STDB_litr2n, &ns.STDB_litr3n, &ns.STDB_litr4n}, r);
    nf.STDBn_to_THN = m.stdb;
    return m;
}

} // namespace

int thinning(const control_struct &ctrl, const epconst_struct &epc, const thinning_struct &THN,
             cflux_struct &cf, nflux_struct &nf, wflux_struct &wf, cstate_struct &cs,
             nstate_struct &ns, wstate_struct &ws)
{
    thinning_shares t;
    if (todays_thinning(ctrl, THN, t) != 0) {
        return 1;
    }
    const double reserve = t.rate * epc.storage_MGMmort;

    const removed_organs mc = remove_carbon(t, reserve, cf, cs);
    cs.STDBc -= mc.stdb;
    cs.SNSCsrc += mc.stdb;
    cs.THNsnk += organ_sum(mc) + mc.stdb;
    leave_on_site(epc, t, mc, cs.THN_transportC,
                  {&cs.CTDB_litr1c, &cs.CTDB_litr2c, &cs.CTDB_litr3c, &cs.CTDB_litr4c},
                  cs.CTDB_cwdc);

    const removed_organs mn = remove_nitrogen(t, reserve, nf, ns);
    ns.STDBn -= mn.stdb;
    ns.SNSCsrc += mn.stdb;
    ns.THNsnk += organ_sum(mn) + mn.stdb;
    leave_on_site(epc, t, mn, ns.THN_transportN,
                  {&ns.CTDB_litr1n, &ns.CTDB_litr2n, &ns.CTDB_litr3n, &ns.CTDB_litr4n},
                  ns.CTDB_cwdn);

    wf.canopyw_to_THN = ws.canopyw * t.rate;
    ws.canopyw -= wf.canopyw_to_THN;
    ws.canopyw_THNsnk += wf.canopyw_to_THN;

    ctdb_fall_struct fall;
    cut_down_fall(epc, true, cs, ns, cs.THNsrc, ns.THNsrc, fall);
    cf.THN_to_litr1c = fall.litrc[0];
    cf.THN_to_litr2c = fall.litrc[1];
    cf.THN_to_litr3c = fall.litrc[2];
    cf.THN_to_litr4c = fall.litrc[3];
    cf.THN_to_cwdc = fall.cwdc;
    nf.THN_to_litr1n = fall.litrn[0];
    nf.THN_to_litr2n = fall.litrn[1];
    nf.THN_to_litr3n = fall.litrn[2];
    nf.THN_to_litr4n = fall.litrn[3];
    nf.THN_to_cwdn = fall.cwdn;
    return 0;
}

} // namespace zan
