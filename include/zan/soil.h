// Soil processes of the seven-layer column: water content and potential of the layers,
// rooting depth and root distribution, transpiration uptake, vertical water movement (a
// sub-daily Richards solution or a daily tipping bucket), runoff, ponding and a prescribed
// groundwater table, soil temperature, and the daily budget of soil mineral nitrogen.
// Every routine returns 0 on success and 1 on failure after printing its own message.
#pragma once

#include "zan/management_records.h"
#include "zan/nitrogen_records.h"
#include "zan/phenology_records.h"
#include "zan/run_records.h"
#include "zan/site_epc_records.h"
#include "zan/water_records.h"

namespace zan {

// Volumetric water content, potential and pF of every layer with their means over the upper
// six layers; trims a layer that is slightly over saturation (the trimmed water leaves as deep
// percolation) and fails when a layer is clearly over saturation.
[[nodiscard]] int multilayer_hydrolparams(const siteconst_struct &sitec, wstate_struct &ws,
                                          epvar_struct &epv);

// The day's rooting depth, rooted layers, root length distribution and root-zone mineral
// nitrogen; keeps the after-planting and after-harvest memory of the management records.
[[nodiscard]] int multilayer_rootdepth(const control_struct &ctrl, const epconst_struct &epc,
                                       const siteconst_struct &sitec, const phenology_struct &phen,
                                       planting_struct &PLT, harvesting_struct &HRV,
                                       epvar_struct &epv, nstate_struct &ns);

// Takes the day's transpiration from the rooted layers, never below hygroscopic water.
[[nodiscard]] int multilayer_transpiration(const control_struct &ctrl,
                                           const siteconst_struct &sitec, epvar_struct &epv,
                                           wstate_struct &ws, wflux_struct &wf);

// The day's soil water movement: runoff, the vertical flow of the chosen method, soil
// evaporation, the lower boundary, pond evaporation and the limits of the layer contents.
[[nodiscard]] int multilayer_hydrolprocess(const control_struct &ctrl,
                                           const siteconst_struct &sitec, const epconst_struct &epc,
                                           epvar_struct &epv, wstate_struct &ws, wflux_struct &wf);

// Vertical flow by gravity drainage and diffusion with an adaptive sub-daily time step.
[[nodiscard]] int richards(const siteconst_struct &sitec, const epconst_struct &epc,
                           epvar_struct &epv, wstate_struct &ws, wflux_struct &wf);

// Vertical flow by daily tipping-bucket infiltration and drainage with a ponding store and,
// unless SHCM_flag is 2, unsaturated diffusion between neighbouring layers.
[[nodiscard]] int tipping(const siteconst_struct &sitec, const epconst_struct &epc,
                          epvar_struct &epv, wstate_struct &ws, wflux_struct &wf);

// Sets today's groundwater depth and raises the layers it reaches towards saturation.
[[nodiscard]] int groundwater(const control_struct &ctrl, siteconst_struct &sitec,
                              epvar_struct &epv, wstate_struct &ws, wflux_struct &wf);

// Soil surface temperature and the temperature of every layer, by the method of STCM_flag.
[[nodiscard]] int multilayer_tsoil(int yday, const epconst_struct &epc,
                                   const siteconst_struct &sitec, const wstate_struct &ws,
                                   metvar_struct &metv, const epvar_struct &epv);

// The day's budget of mineral nitrogen by layer: soil-process and plant uptake fluxes,
// deposition and fixation, leaching and diffusion with the water fluxes, the fixed content of
// the deepest layer and the root-zone total.
[[nodiscard]] int multilayer_sminn(const epconst_struct &epc, const siteconst_struct &sitec,
                                   const epvar_struct &epv, nstate_struct &ns, nflux_struct &nf,
                                   const wstate_struct &ws, const wflux_struct &wf);

} // namespace zan
