// The day's weather: copies the whole-run arrays at the weather day index into metvar,
// updates the growing degree days with the crop's flowering and maturity switches in epvar,
// and on the first day of the record sets the starting soil surface temperatures. Reads the
// weather arrays, run control, site, EPC, planting, harvesting and snow; writes metv and epv.
#include <algorithm>

#include "zan/console.h"
#include "zan/io.h"
#include "zan/phenology.h"

namespace zan {

namespace {

constexpr double KG_PER_M2_PER_CM = 10.0;   // kg/m2 of water per cm of precipitation
constexpr double SURFACE_WEIGHT_BARE = 0.1; // pull of the record mean on the surface, no snow
constexpr double SURFACE_WEIGHT_SNOW = 0.2; // the same under snow
constexpr int DEEPEST_LAYER = N_SOILLAYERS - 1;

// Days held by every weather array (they are all of one length once read).
std::size_t record_days(const metarr_struct &m)
{
    return std::min({m.tmax.size(), m.tmin.size(), m.prcp.size(), m.vpd.size(), m.swavgfd.size(),
                     m.par.size(), m.dayl.size(), m.tday.size(), m.tavg.size(), m.tavg11_ra.size(),
                     m.tavg10_ra.size(), m.tavg30_ra.size(), m.F_temprad.size(),
                     m.F_temprad_ra.size()});
}

void copy_day(const metarr_struct &m, std::size_t i, metvar_struct &metv)
{
    metv.prcp = m.prcp[i] * KG_PER_M2_PER_CM;
    metv.tmax = m.tmax[i];
    metv.tmin = m.tmin[i];
    metv.tavg = m.tavg[i];
    metv.tday = m.tday[i];
    metv.tnight = (metv.tday + metv.tmin) / 2.0;
    metv.tavg11_ra = m.tavg11_ra[i];
    metv.tavg30_ra = m.tavg30_ra[i];
    metv.tavg10_ra = m.tavg10_ra[i];
    metv.F_temprad = m.F_temprad[i];
    metv.F_temprad_ra = m.F_temprad_ra[i];
}

// Growing degree days above the base temperature: the season restarts on the first day of
// the phenological year (in the south half a year after the calendar year, so that a season
// is never cut in two), or, with planting management, before planting (and on the first day
// of the phenological year when no harvest ends the season). No management acts in the
// spin-up phase, so there the degree days follow the phenological year as without planting.
constexpr int SPINUP_PHASE = 1; // ctrl.spinup of the spin-up phase itself

void degree_days(const control_struct &ctrl, const siteconst_struct &sitec,
                 const epconst_struct &epc, const planting_struct &PLT,
                 const harvesting_struct &HRV, epvar_struct &epv, metvar_struct &metv)
{
    const bool planting = ctrl.PLT_flag != 0 && ctrl.spinup != SPINUP_PHASE;
    const bool planted = PLT.afterPLT != 0;
    const int pday = phenological_day(sitec, ctrl.yday);
    if (!planting) {
        if (pday == 0) {
            metv.GDD = 0.0;
        }
    } else if (!planted || (pday == 0 && HRV.HRV_flag == 0)) {
        metv.GDD = 0.0;
    }
    const bool accumulate = planting ? planted : pday > 0;
    const double base = static_cast<double>(epc.base_temp);
    if (accumulate && metv.tavg > base) {
        metv.GDD += metv.tavg - base;
    }
    epv.flowering = (metv.GDD > epc.GDD_fruitalloc) ? 1 : 0;
    epv.maturity = (metv.GDD > epc.GDD_maturity) ? 1 : 0;
}

} // namespace

int daymet_first_day(const wstate_struct &ws, double tair_annavg, metvar_struct &metv)
{
    const double f = (ws.snoww == 0.0) ? SURFACE_WEIGHT_BARE : SURFACE_WEIGHT_SNOW;
    metv.tsoil_surface = metv.tavg11_ra + f * (tair_annavg - metv.tavg11_ra);
    metv.tsoil_surface_pre = metv.tsoil_surface;
    metv.tday_pre = (metv.tmax + metv.tmin) / 2.0;
    return 0;
}

int daymet(const control_struct &ctrl, const metarr_struct &metarr, const siteconst_struct &sitec,
           const epconst_struct &epc, const planting_struct &PLT, const harvesting_struct &HRV,
           const wstate_struct &ws, epvar_struct &epv, metvar_struct &metv, double tair_annavg,
           int metday)
{
    const std::size_t ndays = record_days(metarr);
    if (metday < 0 || static_cast<std::size_t>(metday) >= ndays) {
        con_print("Error in daymet(): weather day index %d lies outside the weather record of "
                  "%zu days\n",
                  metday, ndays);
        return 1;
    }
    const auto i = static_cast<std::size_t>(metday);
    copy_day(metarr, i, metv);
    degree_days(ctrl, sitec, epc, PLT, HRV, epv, metv);
    if (metday == 0 && daymet_first_day(ws, tair_annavg, metv) != 0) {
        return 1;
    }
    // The lower boundary of the soil; the soil temperature routine sets the other layers.
    metv.tsoil[DEEPEST_LAYER] = sitec.tair_annavg;
    metv.vpd = metarr.vpd[i];
    metv.swavgfd = metarr.swavgfd[i];
    metv.par = metarr.par[i];
    metv.dayl = metarr.dayl[i];
    return 0;
}

} // namespace zan
