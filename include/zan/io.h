// Section readers of the INI file, the weather arrays and the per-day weather step.
// Every routine returns 0 on success and 1 on failure after printing its own message.
#pragma once

#include <array>
#include <vector>

#include "zan/bundles.h"
#include "zan/file.h"

namespace zan {

// MET_INPUT: opens the weather file and skips its header lines.
[[nodiscard]] int met_init(file &init, point_struct &point);
// RESTART, TIME_DEFINE, CO2_CONTROL and NDEP_CONTROL.
[[nodiscard]] int restart_init(file &init, restart_ctrl_struct &restart);
[[nodiscard]] int time_init(file &init, control_struct &ctrl);
[[nodiscard]] int co2_init(file &init, co2control_struct &co2, int simyears);
[[nodiscard]] int ndep_init(file &init, ndep_control_struct &ndep, int simyears);
// CLIM_CHANGE: climate-change shifts and multipliers of the weather.
[[nodiscard]] int scc_init(file &init, climchange_struct &scc);
// SITE: site constants, soil layers and their hydraulic constants.
[[nodiscard]] int sitec_init(file &init, siteconst_struct &sitec);
// Texture class parameters from the sand and silt percentages; 1 when no class matches.
[[nodiscard]] int soilb_estimation(double sand, double silt, double &soil_b, double &vwc_sat,
                                   double &vwc_fc, double &vwc_wp, double &BD, double &RCN);
// EPC_FILE: the ecophysiological constants file and the annually varying parameter files.
[[nodiscard]] int epc_init(file &init, epconst_struct &epc, control_struct &ctrl);
// W_STATE, C_STATE and N_STATE: the initial state.
[[nodiscard]] int wstate_init(file &init, const siteconst_struct &sitec, wstate_struct &ws);
[[nodiscard]] int cnstate_init(file &init, const epconst_struct &epc, cstate_struct &cs,
                               cinit_struct &cinit, nstate_struct &ns);
// GROWING_SEASON: parameters of the growing-season index.
[[nodiscard]] int GSI_init(file &init, GSI_struct &GSI);
// OUTPUT_CONTROL, DAILY_OUTPUT, ANNUAL_OUTPUT: output settings; opens the log and output files.
[[nodiscard]] int output_init(file &init, output_struct &output);
// The management sections.
[[nodiscard]] int planting_init(file &init, const control_struct &ctrl, planting_struct &PLT);
[[nodiscard]] int thinning_init(file &init, const control_struct &ctrl, thinning_struct &THN);
[[nodiscard]] int mowing_init(file &init, const control_struct &ctrl, mowing_struct &MOW);
[[nodiscard]] int grazing_init(file &init, const control_struct &ctrl, grazing_struct &GRZ);
[[nodiscard]] int harvesting_init(file &init, const control_struct &ctrl, harvesting_struct &HRV);
[[nodiscard]] int ploughing_init(file &init, const control_struct &ctrl, ploughing_struct &PLG);
[[nodiscard]] int fertilizing_init(file &init, const control_struct &ctrl, fertilizing_struct &FRZ);
[[nodiscard]] int irrigation_init(file &init, const control_struct &ctrl, irrigation_struct &IRG);

// Reads the weather records into the whole-run arrays and computes the derived arrays.
[[nodiscard]] int metarr_init(file &metf, metarr_struct &metarr, const climchange_struct &scc,
                              const siteconst_struct &sitec, int nyears);
// Trailing running average over w values (linearly weighted when w_flag != 0).
[[nodiscard]] int run_avg(const double *input, double *output, int n, int w, int w_flag);
// Centred smoothing over about w values (triangular weights when w_flag != 0).
[[nodiscard]] int boxcar_smooth(const double *input, double *output, int n, int w, int w_flag);
// Fills the day's weather from the arrays at index metday; degree days and crop switches.
[[nodiscard]] int daymet(const control_struct &ctrl, const metarr_struct &metarr,
                         const siteconst_struct &sitec, const epconst_struct &epc,
                         const planting_struct &PLT, const harvesting_struct &HRV,
                         const wstate_struct &ws, epvar_struct &epv, metvar_struct &metv,
                         double tair_annavg, int metday);
// Starting soil surface temperatures and previous-day daylight temperature of a first day,
// from the day's weather already in metv; daymet calls it on the first day of the record, a
// driver also on the first simulated day of a run or phase.
[[nodiscard]] int daymet_first_day(const wstate_struct &ws, double tair_annavg,
                                   metvar_struct &metv);
// Air pressure (Pa) at elevation elev (m).
[[nodiscard]] int atm_pres(double elev, double &pa);

// Daily groundwater depths of the simulation years, when a groundwater file is present.
[[nodiscard]] int groundwater_init(siteconst_struct &sitec, control_struct &ctrl);

} // namespace zan
