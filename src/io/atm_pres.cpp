// Air pressure at the site elevation from the standard atmosphere: pressure falls with height
// as the temperature falls at a constant lapse rate from its sea-level value.
#include <cmath>

#include "zan/console.h"
#include "zan/io.h"

namespace zan {

namespace {

constexpr double P_SEA_LEVEL = 101325.0; // Pa, standard sea-level pressure
constexpr double T_SEA_LEVEL = 288.15;   // K, standard sea-level temperature
constexpr double LAPSE_RATE = 0.0065;    // K/m, standard temperature lapse rate
// g M / (R L): gravity times molar mass of air over gas constant times lapse rate (-).
constexpr double PRESSURE_EXPONENT = 5.255888756257755;

} // namespace

int atm_pres(double elev, double &pa)
{
    const double t_ratio = 1.0 - LAPSE_RATE * elev / T_SEA_LEVEL;
    if (!(t_ratio > 0.0)) {
        con_print("Error in atm_pres(): elevation %g m lies above the standard atmosphere\n", elev);
        return 1;
    }
    pa = P_SEA_LEVEL * std::pow(t_ratio, PRESSURE_EXPONENT);
    return 0;
}

} // namespace zan
