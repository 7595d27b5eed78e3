// Carbon-nitrogen cycling of the daily step: potential decomposition with the soil trace-gas
// estimates, the daily allocation of carbon and nitrogen under nitrogen limitation (and its
// spin-up variant that adds nitrogen), the daily water, carbon and nitrogen state updates, and
// whole-plant and fire mortality. Every routine returns 0 on success and 1 on failure after
// printing its own message; the caller prints the line naming the failed routine.
#pragma once

#include "zan/carbon_records.h"
#include "zan/nitrogen_records.h"
#include "zan/run_records.h"
#include "zan/site_epc_records.h"
#include "zan/water_records.h"

namespace zan {

// Fixed C:N ratios of the soil organic matter pools, fast to recalcitrant (kgC/kgN), used by
// the actual decomposition in both decomposition and allocation.
inline constexpr double CN_SOIL1 = 12.0;
inline constexpr double CN_SOIL2 = 12.0;
inline constexpr double CN_SOIL3 = 10.0;
inline constexpr double CN_SOIL4 = 10.0;

// Respired fractions of the decomposition steps, labile litter to soil1, cellulose litter to
// soil2, lignin litter to soil3, soil1 to soil2, soil2 to soil3 and soil3 to soil4. Both the
// potential nitrogen fluxes and the actual decomposition use them, so a step's immobilization
// demand is what the step books and every receiving soil pool keeps its fixed C:N. The EPC's
// own values of these fractions are read but not used.
inline constexpr double RF_L1S1 = 0.39;
inline constexpr double RF_L2S2 = 0.55;
inline constexpr double RF_L4S3 = 0.29;
inline constexpr double RF_S1S2 = 0.28;
inline constexpr double RF_S2S3 = 0.46;
inline constexpr double RF_S3S4 = 0.55;

// Share of the fire-killed dead stem and coarse root that burns; the rest becomes coarse woody
// debris through whole-plant mortality.
inline constexpr double DEADWOOD_BURNT = 0.2;

// Potential decomposition of litter and soil organic matter over the maximum rooting zone,
// fragmentation of coarse woody debris, and the day's soil N2O and CH4 estimates. Writes the
// decomposition scalars and gross mineralization into `epv`, the potential losses and mineral
// nitrogen fluxes into `nt` (cleared first), fragmentation and trace gases into `cf` and `nf`.
[[nodiscard]] int decomp(const metvar_struct &metv, const epconst_struct &epc, epvar_struct &epv,
                         const siteconst_struct &sitec, const cstate_struct &cs, cflux_struct &cf,
                         const nstate_struct &ns, nflux_struct &nf, ntemp_struct &nt);

// Soil N2O and CH4 fluxes (mg/m2 per day) from the bulk soil organic C:N ratio `CNR` (0 for a
// soil without organic nitrogen, which then emits no N2O), the top layer's bulk density `BD`
// (g/cm3), volumetric water content `VWC` (m3/m3) and temperature `T` (degrees C).
[[nodiscard]] int otherGHGflux_estimation(const epconst_struct &epc, double CNR, double BD,
                                          double VWC, double T, double &N2O_flux, double &CH4_flux);

// The day's carbon and nitrogen budgets of plant and soil: available carbon, plant and soil
// nitrogen demands, competition for root-zone mineral nitrogen, retranslocation, reduction of
// photosynthesis under nitrogen limitation, allocation to the plant compartments, denitrification
// of surplus mineral nitrogen and the actual decomposition fluxes.
[[nodiscard]] int daily_allocation(const epconst_struct &epc, const siteconst_struct &sitec,
                                   cflux_struct &cf, const cstate_struct &cs, nflux_struct &nf,
                                   nstate_struct &ns, epvar_struct &epv, ntemp_struct &nt);

// The daily allocation of the early spin-up: when the demand exceeds the root-zone mineral
// nitrogen, the share `naddfrac` (0 to 1) of the top layer's shortfall is added to it first.
[[nodiscard]] int spinup_daily_allocation(const epconst_struct &epc, const siteconst_struct &sitec,
                                          cflux_struct &cf, const cstate_struct &cs,
                                          nflux_struct &nf, nstate_struct &ns, epvar_struct &epv,
                                          ntemp_struct &nt, double naddfrac);

// Books the day's canopy, snow, pond and evaporation fluxes into the water stores and their
// accumulators; sets the soil water total and the day's evapotranspiration.
[[nodiscard]] int daily_water_state_update(wflux_struct &wf, wstate_struct &ws);

// Books the day's plant, litter, respiration, decomposition and allocation carbon fluxes into
// the pools. On the annual allocation day (`alloc` non-zero) every storage pool moves into its
// transfer pool. `woody` and `evergreen` are the vegetation's life-form flags.
[[nodiscard]] int daily_carbon_state_update(cflux_struct &cf, cstate_struct &cs, int alloc,
                                            int woody, int evergreen);

// Books the day's plant, litter, decomposition and allocation nitrogen fluxes into the pools;
// the draw on soil mineral nitrogen is summed into `nf.sminn_to_soil_SUM` for the layers.
[[nodiscard]] int daily_nitrogen_state_update(const epconst_struct &epc, nflux_struct &nf,
                                              nstate_struct &ns, int alloc, int woody,
                                              int evergreen);

// Whole-plant mortality into litter and coarse woody debris, then fire, applied at once to the
// pools. `simyr` selects the year of the annually varying whole-plant mortality.
[[nodiscard]] int mortality(const control_struct &ctrl, const epconst_struct &epc,
                            cstate_struct &cs, cflux_struct &cf, nstate_struct &ns,
                            nflux_struct &nf, int simyr);

// The fire step of `mortality`: burns the day's fire rate of the plant, litter and debris
// pools into the fire sinks and of the standing and cut-down dead biomass.
[[nodiscard]] int fire_mortality(const epconst_struct &epc, cstate_struct &cs, cflux_struct &cf,
                                 nstate_struct &ns, nflux_struct &nf);

} // namespace zan
