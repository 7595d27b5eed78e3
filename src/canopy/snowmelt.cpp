// Snowpack loss of the day: above freezing the snow melts from air temperature and absorbed
// radiation; at or below freezing it sublimates from absorbed radiation. Reads the day's
// weather and transmitted shortwave (metvar_struct) and the snow water; writes the melt or
// sublimation flux of wflux_struct.
#include <algorithm>

#include "zan/canopy.h"

namespace zan {

namespace {

constexpr double SNOW_ABSORPTIVITY = 0.6;     // share of the transmitted shortwave absorbed (-)
constexpr double ENERGY_SCALE = 0.001;        // J/m2 to kJ/m2
constexpr double LATENT_FUSION = 335.0;       // latent heat of fusion, kJ/kg
constexpr double LATENT_SUBLIMATION = 2845.0; // latent heat of sublimation, kJ/kg
constexpr double TEMP_MELT_COEF = 0.65;       // melt per degree of mean air temperature,
                                              // kg/m2/degC/d

// The day's loss limited to what the pack holds and never negative: a negative loss would
// move water into the snow.
double limited(double loss, double snoww)
{
    return std::max(0.0, std::min(loss, snoww));
}

} // namespace

int snowmelt(const metvar_struct &metv, double snoww, wflux_struct &wf)
{
    const double rn = metv.swtrans * metv.dayl * SNOW_ABSORPTIVITY * ENERGY_SCALE;

    if (metv.tavg > 0.0) {
        // The temperature term uses the mean of maximum and minimum, which can be below
        // freezing on a day whose mean is above it when climate-change offsets are applied.
        const double tmelt = TEMP_MELT_COEF * (metv.tmax + metv.tmin) / 2.0;
        const double rmelt = rn / LATENT_FUSION;
        wf.snoww_to_soilw = limited(tmelt + rmelt, snoww);
    } else {
        wf.snoww_subl = limited(rn / LATENT_SUBLIMATION, snoww);
    }
    return 0;
}

} // namespace zan
