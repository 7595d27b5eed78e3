// Weather, water and daily ecophysiological variable records.
// The weather arrays are filled once by the weather reader; the run driver owns one instance of
// each of the other records and passes them to the process routines. The water flux record is
// reset to zero at the start of every day; the accumulators of wstate_struct only grow.
#pragma once

#include <array>
#include <vector>

#include "zan/constants.h"

namespace zan {

// Whole-run weather arrays, one value per simulated weather day; the element of a day is at
// met year * NDAYS_OF_YEAR + day of year. Allocated and filled by the weather reader, read-only
// afterwards. Temperatures in degrees C; other units as noted. tmax and tmin carry the
// climate-change offsets, prcp, vpd and swavgfd the climate-change scalar.
struct metarr_struct {
    std::vector<double> tmax;         // daily maximum air temperature
    std::vector<double> tmin;         // daily minimum air temperature
    std::vector<double> prcp;         // daily precipitation as read, cm/d
    std::vector<double> vpd;          // daily vapour pressure deficit, Pa
    std::vector<double> swavgfd;      // daylight-average shortwave flux density, W/m2
    std::vector<double> par;          // photosynthetically active radiation (0.45 swavgfd), W/m2
    std::vector<double> dayl;         // day length, s
    std::vector<double> tday;         // daylight-average air temperature
    std::vector<double> tavg;         // daily mean air temperature, (tmax + tmin) / 2 as read
    std::vector<double> tavg11_ra;    // 11-day linearly weighted running average of tavg
    std::vector<double> tavg10_ra;    // 10-day running average of tavg
    std::vector<double> tavg30_ra;    // 30-day running average of tavg
    std::vector<double> F_temprad;    // radiation-adjusted daily temperature
    std::vector<double> F_temprad_ra; // 5-day running average of F_temprad
};

// Weather, radiation and soil temperature of the current day.
// Temperatures in degrees C, water in kg/m2, radiation flux densities in W/m2; other units as
// noted.
struct metvar_struct {
    double prcp = 0.0;                        // precipitation (weather array value x 10)
    double tmax = 0.0;                        // maximum air temperature
    double tmin = 0.0;                        // minimum air temperature
    double tavg = 0.0;                        // mean air temperature
    double tday = 0.0;                        // daylight-average air temperature
    double tnight = 0.0;                      // night temperature, (tday + tmin) / 2
    double tavg11_ra = 0.0;                   // 11-day weighted running average of tavg
    double tavg10_ra = 0.0;                   // 10-day running average of tavg
    double tavg30_ra = 0.0;                   // 30-day running average of tavg
    double F_temprad = 0.0;                   // radiation-adjusted daily temperature
    double F_temprad_ra = 0.0;                // 5-day running average of F_temprad
    double tday_pre = 0.0;                    // previous day's daylight temperature
    double tsoil_surface = 0.0;               // soil surface temperature
    std::array<double, N_SOILLAYERS> tsoil{}; // soil temperature by layer
    double tsoil_avg = 0.0;                   // mean soil temperature over the layers
    double tsoil_surface_pre = 0.0;           // previous day's soil surface temperature
    double vpd = 0.0;                         // vapour pressure deficit, Pa
    double swavgfd = 0.0;                     // daylight-average shortwave flux density
    double swabs = 0.0;                       // shortwave absorbed by the canopy
    double swtrans = 0.0;                     // shortwave transmitted through the canopy
    double swabs_per_plaisun = 0.0;   // absorbed shortwave per unit sunlit projected leaf area
    double swabs_per_plaishade = 0.0; // absorbed shortwave per unit shaded projected leaf area
    double ppfd_per_plaisun = 0.0;    // photon flux density per sunlit leaf area, umol/m2/s
    double ppfd_per_plaishade = 0.0;  // photon flux density per shaded leaf area, umol/m2/s
    double par = 0.0;                 // incident photosynthetically active radiation
    double parabs = 0.0;              // absorbed photosynthetically active radiation
    double pa = 0.0;                  // air pressure at the site elevation, Pa
    double co2 = 0.0;                 // atmospheric CO2 concentration of the year, ppm
    double dayl = 0.0;                // day length, s
    double GDD = 0.0;                 // growing degree days of the current season, degC d
};

// Water stores and the run-long source and sink accumulators of the water balance.
// All amounts in kg/m2 (1 kg/m2 = 1 mm of water). Accumulators (_src, _snk, src, snk) are
// zeroed once before the first day and receive the day's amount every day.
struct wstate_struct {
    std::array<double, N_SOILLAYERS> soilw{}; // water stored in each soil layer
    double soilw_SUM = 0.0;                   // soilw summed over the layers
    double pond_water = 0.0;                  // water ponding on the soil surface
    double snoww = 0.0;                       // snow water
    double canopyw = 0.0;                     // water intercepted on the canopy
    double prcp_src = 0.0;                    // precipitation reaching canopy, soil and snow
    double soilevap_snk = 0.0;                // soil evaporation
    double snowsubl_snk = 0.0;                // snow sublimation
    double canopyevap_snk = 0.0;              // evaporation of intercepted water
    double pondwevap_snk = 0.0;               // evaporation of ponded water
    double trans_snk = 0.0;                   // transpiration
    double runoff_snk = 0.0;                  // surface runoff
    double deeppercolation_snk = 0.0;         // percolation out of the deepest layer
    double deepdiffusion_snk = 0.0;           // diffusion out of the deepest layer
    double deeptrans_src = 0.0;               // transpiration drawn from the deepest layer
    double groundwater_src = 0.0;             // water entering the layers from groundwater
    double pondwater_src = 0.0;               // kept for ponded water; no process changes it
    double canopyw_THNsnk = 0.0;              // canopy water removed by thinning
    double canopyw_MOWsnk = 0.0;              // canopy water removed by mowing
    double canopyw_HRVsnk = 0.0;              // canopy water removed by harvesting
    double canopyw_PLGsnk = 0.0;              // canopy water removed by ploughing
    double canopyw_GRZsnk = 0.0;              // canopy water removed by grazing
    double IRGsrc = 0.0;                      // irrigation water
    double balanceERR = 0.0;                  // largest water balance error found so far
};

// Water fluxes of the current day, all kg/m2 per day; zeroed at the start of every day.
struct wflux_struct {
    double prcp_to_canopyw = 0.0;                   // precipitation intercepted by the canopy
    double prcp_to_soilw = 0.0;                     // precipitation reaching the soil
    double prcp_to_snoww = 0.0;                     // precipitation falling as snow
    double prcp_to_runoff = 0.0;                    // surface runoff
    double canopyw_evap = 0.0;                      // evaporation of intercepted water
    double canopyw_to_soilw = 0.0;                  // drip of intercepted water to the soil
    double pondw_evap = 0.0;                        // evaporation of ponded water
    double snoww_subl = 0.0;                        // snow sublimation
    double snoww_to_soilw = 0.0;                    // snow melt
    double soilw_evap = 0.0;                        // soil evaporation
    std::array<double, N_SOILLAYERS> soilw_trans{}; // transpiration uptake from each layer
    double soilw_trans_SUM = 0.0;                   // total transpiration
    double evapotransp = 0.0;    // canopy + soil evaporation + transpiration + snow sublimation
    double prcp_to_pondw = 0.0;  // kept for precipitation entering the pond; no process sets it
    double pondw_to_soilw = 0.0; // ponded water infiltrating into the soil
    double soilw_to_pondw = 0.0; // excess water of saturated layers backing up into the pond
    std::array<double, N_SOILLAYERS> soilw_percolated{}; // downward percolation out of each layer
    std::array<double, N_SOILLAYERS> soilw_diffused{};   // diffusion out of each layer, downward +
    std::array<double, N_SOILLAYERS> soilw_from_GW{}; // water entering each layer from groundwater
    double canopyw_to_THN = 0.0;                      // canopy water removed by thinning
    double canopyw_to_MOW = 0.0;                      // canopy water removed by mowing
    double canopyw_to_HRV = 0.0;                      // canopy water removed by harvesting
    double canopyw_to_PLG = 0.0;                      // canopy water removed by ploughing
    double canopyw_to_GRZ = 0.0;                      // canopy water removed by grazing
    double IRG_to_prcp = 0.0;                         // irrigation water added
    double pot_evap = 0.0;                            // potential evaporation
};

// Derived daily ecophysiological variables passed between the canopy, soil and carbon-nitrogen
// processes. Units are mixed, so each field states its own: carbon kgC/m2, nitrogen kgN/m2,
// fluxes per day, leaf areas m2/m2, conductances m/s, soil water potential MPa, volumetric water
// content m3/m3; multipliers, scalars and shares are dimensionless.
struct epvar_struct {
    double day_leafc_litfall_increment = 0.0;       // leaf litterfall rate, kgC/m2/d
    double day_fruitc_litfall_increment = 0.0;      // fruit litterfall rate, kgC/m2/d
    double day_softstemc_litfall_increment = 0.0;   // soft stem litterfall rate, kgC/m2/d
    double day_frootc_litfall_increment = 0.0;      // fine root litterfall rate, kgC/m2/d
    double day_livestemc_turnover_increment = 0.0;  // live stem to dead wood rate, kgC/m2/d
    double day_livecrootc_turnover_increment = 0.0; // live coarse root to dead wood rate, kgC/m2/d
    double annmax_leafc = 0.0;                      // this year's maximum leaf carbon, kgC/m2
    double annmax_fruitc = 0.0;                     // this year's maximum fruit carbon, kgC/m2
    double annmax_softstemc = 0.0;                  // this year's maximum soft stem carbon, kgC/m2
    double annmax_frootc = 0.0;                     // this year's maximum fine root carbon, kgC/m2
    double annmax_livestemc = 0.0;                  // this year's maximum live stem carbon, kgC/m2
    double annmax_livecrootc = 0.0; // this year's maximum live coarse root carbon, kgC/m2
    double dsr = 0.0;               // days since the last rain, d
    double dsws = 0.0;              // consecutive soil-water stress days in the season, d
    double dsws_FULL = 0.0;         // consecutive days of complete soil-water stress, d
    double proj_lai = 0.0;          // projected leaf area index, m2/m2
    double all_lai = 0.0;           // all-sided leaf area index, m2/m2
    double plaisun = 0.0;           // sunlit projected leaf area index, m2/m2
    double plaishade = 0.0;         // shaded projected leaf area index, m2/m2
    double sun_proj_sla = 0.0;      // projected specific leaf area of sunlit leaves, m2/kgC
    double shade_proj_sla = 0.0;    // projected specific leaf area of shaded leaves, m2/kgC
    std::array<double, N_SOILLAYERS> rootlength_prop{}; // share of root length in each layer
    std::array<double, N_SOILLAYERS> psi{};             // soil water potential, MPa
    std::array<double, N_SOILLAYERS> pF{};              // log10 of |psi| in cm of water column
    std::array<double, N_SOILLAYERS> hydr_conduct_S{};  // conductivity after first sub-step, m/s
    std::array<double, N_SOILLAYERS> hydr_diffus_S{};   // diffusivity after first sub-step, m2/s
    std::array<double, N_SOILLAYERS> hydr_conduct_E{};  // conductivity after last sub-step, m/s
    std::array<double, N_SOILLAYERS> hydr_diffus_E{};   // diffusivity after last sub-step, m2/s
    std::array<double, N_SOILLAYERS> vwc{};             // volumetric water content, m3/m3
    int n_rootlayers = 0;                               // number of layers reached by roots now
    int n_maxrootlayers = 0;    // number of layers reached at the maximum rooting depth
    double rooting_depth = 0.0; // current rooting depth, m
    double psi_avg = 0.0;       // thickness-weighted psi of the top six layers, MPa
    double vwc_avg = 0.0;       // thickness-weighted vwc of the top six layers, m3/m3
    std::array<double, N_SOILLAYERS> vwc_ratio_crit1{}; // dry stress limit, relative extractable
    std::array<double, N_SOILLAYERS> vwc_ratio_crit2{}; // wet stress limit, relative extractable
    std::array<double, N_SOILLAYERS> vwc_crit1{};       // dry stress limit as content, m3/m3
    std::array<double, N_SOILLAYERS> vwc_crit2{};       // wet stress limit as content, m3/m3
    std::array<double, N_SOILLAYERS> psi_crit1{};       // dry stress limit as potential, MPa
    std::array<double, N_SOILLAYERS> psi_crit2{};       // wet stress limit as potential, MPa
    int flowering = 0;            // 1 while GDD exceeds the fruit allocation limit, else 0
    int maturity = 0;             // 1 while GDD exceeds the maturity limit, else 0
    double dlmr_area_sun = 0.0;   // day leaf maintenance resp. per sunlit leaf area, umol/m2/s
    double dlmr_area_shade = 0.0; // day leaf maintenance resp. per shaded leaf area, umol/m2/s
    double gl_t_wv_sun = 0.0;     // total leaf conductance to water vapour, sunlit, m/s
    double gl_t_wv_shade = 0.0;   // total leaf conductance to water vapour, shaded, m/s
    double assim_sun = 0.0;       // net assimilation of sunlit leaves, umol/m2/s
    double assim_shade = 0.0;     // net assimilation of shaded leaves, umol/m2/s
    std::array<double, N_SOILLAYERS> t_scalar{};    // temperature scalar of decomposition
    std::array<double, N_SOILLAYERS> w_scalar{};    // water scalar of decomposition
    std::array<double, N_SOILLAYERS> rate_scalar{}; // combined decomposition rate scalar
    double rate_scalar_avg = 0.0;    // decomposition rate scalar averaged over the rooted layers
    double daily_gross_nmin = 0.0;   // gross nitrogen mineralization, kgN/m2/d
    double daily_gross_nimmob = 0.0; // gross nitrogen immobilization, kgN/m2/d
    double daily_net_nmin = 0.0;     // net nitrogen mineralization, kgN/m2/d
    double max_conduct = 0.0;        // maximum stomatal conductance, CO2 effect included, m/s
    double m_tmin = 0.0;             // stomatal multiplier for low minimum temperature
    std::array<double, N_SOILLAYERS> m_soilstress_layer{}; // soil-water stress multiplier
    double m_soilstress = 0.0;  // soil-water stress multiplier of the root zone
    double m_ppfd_sun = 0.0;    // stomatal light multiplier, sunlit
    double m_ppfd_shade = 0.0;  // stomatal light multiplier, shaded
    double m_vpd = 0.0;         // stomatal vapour pressure deficit multiplier
    double m_final_sun = 0.0;   // product of the stomatal multipliers, sunlit
    double m_final_shade = 0.0; // product of the stomatal multipliers, shaded
    double gl_bl = 0.0;         // leaf boundary-layer conductance, m/s
    double gl_c = 0.0;          // leaf cuticular conductance, m/s
    double gl_s_sun = 0.0;      // leaf stomatal conductance, sunlit, m/s
    double gl_s_shade = 0.0;    // leaf stomatal conductance, shaded, m/s
    double gl_e_wv = 0.0;       // leaf conductance to evaporated water, m/s
    double gl_sh = 0.0;         // leaf conductance to sensible heat, m/s
    double gc_e_wv = 0.0;       // canopy conductance to evaporated water, m/s
    double gc_sh = 0.0;         // canopy conductance to sensible heat, m/s
    double ytd_maxplai = 0.0;   // year-to-date maximum projected leaf area index, m2/m2
    double n_limitation = 0.0;  // 0 mineral N suffices, 1 retranslocation needed, 2 N-limited
    // Tipping-bucket water movement diagnostics by layer (water in cm, conductivity in cm/d).
    std::array<double, N_SOILLAYERS> drcoeff_tipping{}; // drainage coefficient, 1/d
    std::array<double, N_SOILLAYERS> conduct_tipping{}; // unsaturated conductivity, cm/d
    std::array<double, N_SOILLAYERS> INFILT_tipping{};  // water passed down to the next layer, cm
    std::array<double, N_SOILLAYERS> DRAIN_tipping{};   // drainage out of the layer, cm
    std::array<double, N_SOILLAYERS> DRN_tipping{};     // downward flux out of the layer, cm
    std::array<double, N_SOILLAYERS> HOLD_tipping{};    // room left in the layer, cm
};

} // namespace zan
