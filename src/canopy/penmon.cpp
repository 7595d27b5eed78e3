// Penman-Monteith evaporation of one surface from its air temperature, pressure, vapour
// pressure deficit, incident radiation and its resistances to vapour and heat (pmet_struct).
// The sensible-heat resistance acts in parallel with a radiative resistance (longwave
// exchange linearised about the air temperature); the slope of the saturation vapour pressure
// curve is taken by central difference. Result as evaporation rate or latent heat flux.
#include <cmath>

#include "zan/canopy.h"

namespace zan {

namespace {

constexpr double KELVIN = 273.15;        // degrees C to K
constexpr double CP_AIR = 1010.0;        // specific heat of air, J/kg/K
constexpr double RHO_0 = 1.292;          // air density at 0 degC, kg/m3
constexpr double RHO_SLOPE = 0.00428;    // its decrease per degree, kg/m3/K
constexpr double LHVAP_0 = 2502300.0;    // latent heat of vaporisation at 0 degC, J/kg
constexpr double LHVAP_SLOPE = 2430.54;  // its decrease per degree, J/kg/K
constexpr double FOUR_SIGMA = 2.268e-7;  // four times the Stefan-Boltzmann constant, W/m2/K4
constexpr double EPS_WATER_AIR = 0.6219; // ratio of molecular weights of water and air (-)
constexpr double ES_0 = 610.7;           // saturation vapour pressure at 0 degC, Pa
constexpr double ES_A = 17.38;           // coefficients of the saturation vapour pressure
constexpr double ES_B = 239.0;           // curve (-, degC)
constexpr double SLOPE_HALF_STEP = 0.2;  // half-width of the slope's difference, degC

double saturation_vapour_pressure(double t)
{
    return ES_0 * std::exp(ES_A * t / (ES_B + t));
}

} // namespace

int penmon(const pmet_struct &in, int out_flag, double &et)
{
    const double ta = in.ta;
    const double tk = ta + KELVIN;
    const double rho = RHO_0 - RHO_SLOPE * ta;
    const double lhvap = LHVAP_0 - LHVAP_SLOPE * ta;

    const double rr = rho * CP_AIR / (FOUR_SIGMA * (tk * tk * tk));
    const double rhr = (in.rh * rr) / (in.rh + rr);

    const double t1 = ta + SLOPE_HALF_STEP;
    const double t2 = ta - SLOPE_HALF_STEP;
    const double s = (saturation_vapour_pressure(t1) - saturation_vapour_pressure(t2)) / (t1 - t2);

    const double e = (s * in.irad + rho * CP_AIR * in.vpd / rhr) /
                     (((CP_AIR * in.pa * in.rv) / (lhvap * EPS_WATER_AIR * rhr)) + s);

    et = out_flag == 0 ? e / lhvap : e;
    return 0;
}

} // namespace zan
