// Prescribed groundwater table: sets today's groundwater depth (siteconst gwd_act) from the
// daily depths read before the run and raises the layers it reaches (wstate soilw, epvar vwc):
// the layer holding the water table by its saturated fraction, every deeper layer to
// saturation. The water added is the day's flux from groundwater (wflux soilw_from_GW).
#include "soil_layers.h"
#include "zan/console.h"
#include "zan/soil.h"

namespace zan {

namespace {

void raise_layer(std::size_t l, double new_soilw, double new_vwc, epvar_struct &epv,
                 wstate_struct &ws, wflux_struct &wf)
{
    wf.soilw_from_GW[l] = new_soilw - ws.soilw[l];
    ws.soilw[l] = new_soilw;
    epv.vwc[l] = new_vwc;
}

} // namespace

int groundwater(const control_struct &ctrl, siteconst_struct &sitec, epvar_struct &epv,
                wstate_struct &ws, wflux_struct &wf)
{
    using namespace soil;
    if (ctrl.GWD_flag == 0) {
        sitec.gwd_act = NODATA;
        return 0;
    }
    // The spin-up phases reuse one year of depths; a normal run has one value per day.
    const long day = (ctrl.spinup != 0) ? static_cast<long>(ctrl.yday)
                                        : static_cast<long>(ctrl.simyr) * NDAYS_OF_YEAR + ctrl.yday;
    if (day < 0 || static_cast<std::size_t>(day) >= sitec.gwd_array.size()) {
        con_print("Error in groundwater(): no groundwater depth for simulation year %d, yday %d\n",
                  ctrl.simyr, ctrl.yday);
        return 1;
    }
    const double gwd = sitec.gwd_array[static_cast<std::size_t>(day)];
    sitec.gwd_act = gwd;

    std::size_t l = 0;
    while (l < NLAYERS && !(sitec.soillayer_depth[l] > gwd)) {
        ++l;
    }
    if (l == NLAYERS) {
        return 0; // the water table lies below the column
    }
    const double thickness = sitec.soillayer_thickness[l];
    const double weight = (sitec.soillayer_depth[l] - gwd) / thickness; // saturated fraction
    const double soilw_sat = layer_water(sitec.vwc_sat[l], thickness);
    const double new_soilw = soilw_sat * weight + (1.0 - weight) * ws.soilw[l];
    raise_layer(l, new_soilw, layer_vwc(new_soilw, thickness), epv, ws, wf);
    for (++l; l < NLAYERS; ++l) {
        raise_layer(l, layer_water(sitec.vwc_sat[l], sitec.soillayer_thickness[l]),
                    sitec.vwc_sat[l], epv, ws, wf);
    }
    return 0;
}

} // namespace zan
