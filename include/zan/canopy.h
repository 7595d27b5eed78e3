// Canopy processes of the daily step: radiation, interception and snow; stomatal conductance
// and its limitation by soil water; evaporation and transpiration; photosynthesis of sunlit
// and shaded leaves; maintenance respiration. Every routine returns 0 on success and 1 on
// failure after printing its own message; read-only records come first, outputs last.
#pragma once

#include "zan/canopy_records.h"
#include "zan/carbon_records.h"
#include "zan/file.h"
#include "zan/nitrogen_records.h"
#include "zan/phenology_records.h"
#include "zan/run_records.h"
#include "zan/site_epc_records.h"
#include "zan/water_records.h"

namespace zan {

// Leaf areas from the leaf carbon pool and the split of shortwave and photosynthetically
// active radiation between canopy and ground and between sunlit and shaded leaves.
// `albedo` is the site's shortwave albedo.
[[nodiscard]] int radtrans(const cstate_struct &cs, const epconst_struct &epc, double albedo,
                           metvar_struct &metv, epvar_struct &epv);

// Routes the day's precipitation to canopy interception and throughfall (rain) or to snow.
[[nodiscard]] int prcp_route(const metvar_struct &metv, double precip_int_coef, double all_lai,
                             wflux_struct &wf);

// Melts (above freezing) or sublimates (at or below freezing) the snowpack `snoww` (kg/m2).
[[nodiscard]] int snowmelt(const metvar_struct &metv, double snoww, wflux_struct &wf);

// Once per run: the two critical soil water contents and potentials of every layer from the
// EPC soil-water limits, their log-file lines for the top layer.
[[nodiscard]] int conduct_limit_factors(file &logfile, const control_struct &ctrl,
                                        const siteconst_struct &sitec, const epconst_struct &epc,
                                        epvar_struct &epv);

// The day's stomatal multipliers and leaf and canopy conductances. `simyr` selects the year of
// the annually varying maximum conductance.
[[nodiscard]] int conduct_calc(const control_struct &ctrl, const metvar_struct &metv,
                               const epconst_struct &epc, const siteconst_struct &sitec, int simyr,
                               epvar_struct &epv);

// Counts consecutive growing-season days of soil-water stress and of complete stress. The
// season is that of today's phenological year (phen.pday between phen.onday and phen.offday).
[[nodiscard]] int waterstress_days(const phenology_struct &phen, const epconst_struct &epc,
                                   epvar_struct &epv);

// Penman-Monteith evaporation of one surface: with out_flag 0 an evaporation rate
// (kg/m2/s), otherwise a latent heat flux (W/m2).
[[nodiscard]] int penmon(const pmet_struct &in, int out_flag, double &et);

// Potential evaporation of the soil surface and the day's soil evaporation; `dsr` is the
// days-since-rain counter, read and updated.
[[nodiscard]] int baresoil_evap(const metvar_struct &metv, wflux_struct &wf, double &dsr);

// Evaporation of the day's intercepted water and the canopy transpiration demand.
[[nodiscard]] int canopy_et(const epconst_struct &epc, const metvar_struct &metv,
                            const epvar_struct &epv, wflux_struct &wf);

// Net assimilation of one leaf class (C3 or C4) from the inputs of `psn`, which also
// receives the results.
[[nodiscard]] int photosynthesis(const epconst_struct &epc, const metvar_struct &metv,
                                 psn_struct &psn);

// The day's photosynthesis of the canopy: on a day with leaves, growth, daylight and snow
// at or below the snow-cover limit it sets up the sunlit and shaded leaf classes, calls
// photosynthesis for each and books the gross assimilation into the carbon fluxes; on any
// other day it clears the assimilation results. Fails when a photosynthesis call fails.
[[nodiscard]] int daily_photosynthesis(const epconst_struct &epc, const metvar_struct &metv,
                                       const cstate_struct &cs, const phenology_struct &phen,
                                       const wstate_struct &ws, const GSI_struct &GSI,
                                       epvar_struct &epv, psn_struct &psn_sun,
                                       psn_struct &psn_shade, cflux_struct &cf);

// The day's maintenance respiration of the living plant compartments and the leaf day
// respiration per unit leaf area used by photosynthesis.
[[nodiscard]] int maint_resp(const cstate_struct &cs, const nstate_struct &ns,
                             const epconst_struct &epc, const metvar_struct &metv, cflux_struct &cf,
                             epvar_struct &epv);

} // namespace zan
