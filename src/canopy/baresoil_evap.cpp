// Evaporation of the soil surface: the potential rate from the Penman-Monteith equation with
// the shortwave transmitted to the ground and a boundary-layer resistance, and the day's
// actual evaporation, 60 % of the potential on a wet day and falling with the square of the
// days since rain. Reads the day's weather and throughfall; writes wf.pot_evap,
// wf.soilw_evap and the days-since-rain counter.
#include <cmath>

#include "zan/canopy.h"
#include "zan/console.h"

namespace zan {

namespace {

constexpr double KELVIN = 273.15;       // degrees C to K
constexpr double T_REF = 293.15;        // reference temperature of the resistance, K
constexpr double P_REF = 101300.0;      // reference air pressure of the resistance, Pa
constexpr double RCORR_EXPONENT = 1.75; // temperature exponent of gas diffusivity (-)
constexpr double RBL_REF = 107.0;       // boundary-layer resistance of bare soil, s/m
constexpr double WET_DAY_SHARE = 0.6;   // share of the potential evaporated on a wet day (-)
constexpr double DRY_DAY_SHARE = 0.3;   // share on the first dry day, then / dsr^2 (-)

} // namespace

int baresoil_evap(const metvar_struct &metv, wflux_struct &wf, double &dsr)
{
    const double rcorr =
        1.0 / (std::pow((metv.tday + KELVIN) / T_REF, RCORR_EXPONENT) * P_REF / metv.pa);
    const double rbl = RBL_REF * rcorr;

    pmet_struct pmet;
    pmet.ta = metv.tday;
    pmet.pa = metv.pa;
    pmet.vpd = metv.vpd;
    pmet.irad = metv.swtrans;
    pmet.rv = rbl;
    pmet.rh = rbl;
    double et = 0.0;
    if (penmon(pmet, 0, et) != 0) {
        con_print("ERROR: penmon() for bare soil evaporation... \n");
        return 1;
    }
    const double pot_evap = et * metv.dayl;
    wf.pot_evap = pot_evap;

    const double throughfall = wf.prcp_to_soilw;
    double evap = 0.0;
    if (throughfall >= pot_evap) {
        dsr = 0.0;
        evap = WET_DAY_SHARE * pot_evap;
    } else {
        dsr += 1.0;
        evap = pot_evap * DRY_DAY_SHARE / (dsr * dsr);
        // Rain larger than the dry-day evaporation all evaporates, and the day is not dry.
        if (throughfall > evap) {
            evap = throughfall;
            dsr -= 1.0;
        }
    }
    wf.soilw_evap = evap;
    return 0;
}

} // namespace zan
