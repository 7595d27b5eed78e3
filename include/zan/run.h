// Building blocks of the run drivers: the first-day state and the cleared accumulators of a
// run, precision control and the daily water, carbon and nitrogen balance checks, the
// zero-valued flux records of the daily reset, the transfer between the driver's records and
// the restart record, and the daily summary variables.
#pragma once

#include <cstddef>
#include <string>

#include "zan/carbon_records.h"
#include "zan/management_records.h"
#include "zan/nitrogen_records.h"
#include "zan/output_records.h"
#include "zan/phenology_records.h"
#include "zan/run_records.h"
#include "zan/site_epc_records.h"
#include "zan/water_records.h"

namespace zan {

// First day of a run that does not start from a restart record: plant pools from the
// first-year maxima, soil water variables at field capacity, litterfall and turnover rates.
// Needs the phenology day arrays of the run (prephenology) to be filled.
// The day-to-day variables every run or phase starts with: no days since rain or soil-water
// stress, no flowering or maturity, soil water variables at field capacity, soil temperatures
// at the site's mean annual air temperature.
void first_day_variables(const siteconst_struct &sitec, epvar_struct &epv, metvar_struct &metv);

[[nodiscard]] int firstday(const siteconst_struct &sitec, const epconst_struct &epc,
                           const cinit_struct &cinit, const phenarray_struct &phenarr,
                           epvar_struct &epv, cstate_struct &cs, nstate_struct &ns,
                           metvar_struct &metv);

// Clears the run-long sources, sinks and balance errors of the state records and the cumulative
// sums of the summary, at the start of a run or phase.
[[nodiscard]] int zero_srcsnk(cstate_struct &cs, nstate_struct &ns, wstate_struct &ws,
                              summary_struct &summary);

// Moves state values shrunk to numerical noise into litter or a sink, so no mass is lost.
[[nodiscard]] int precision_control(wstate_struct &ws, cstate_struct &cs, nstate_struct &ns);

// Sets every field of the three flux records to zero; the drivers reset the day's fluxes by
// copying them.
[[nodiscard]] int make_zero_flux_struct(wflux_struct &wf, cflux_struct &cf, nflux_struct &nf);

// Daily balance checks. Each fails (returns 1, with a message) when a stock is negative or a
// stock or the balance is not finite, and records the largest day-to-day change of the balance
// in the state record's balanceERR. `first_balance` is 1 on the first day of a run or phase,
// which only stores its balance. The previous day's balances live in `balance`, which must
// last for the whole program (spin-up and transient phase alike).
[[nodiscard]] int check_water_balance(wstate_struct &ws, int first_balance,
                                      balance_state_struct &balance);
[[nodiscard]] int check_carbon_balance(cstate_struct &cs, int first_balance,
                                       balance_state_struct &balance);
[[nodiscard]] int check_nitrogen_balance(nstate_struct &ns, int first_balance,
                                         balance_state_struct &balance);

// Copies the end state of a run and the weather-year position `metyr` into the restart record.
[[nodiscard]] int restart_output(const wstate_struct &ws, const cstate_struct &cs,
                                 const nstate_struct &ns, const epvar_struct &epv, int metyr,
                                 restart_data_struct &restart);

// Sets the driver's records from the restart record, plant nitrogen from the carbon and the
// current C:N ratios; `metyr` becomes the stored weather-year position when ctrl.keep_metyr is
// set (a stored position equal to the number of weather years wraps to 0; outside 0 to that
// number the record is rejected), else 0.
[[nodiscard]] int restart_input(const control_struct &ctrl, const epconst_struct &epc,
                                const restart_data_struct &restart, wstate_struct &ws,
                                cstate_struct &cs, nstate_struct &ns, epvar_struct &epv,
                                int &metyr);

// A run continuing exactly from its restart record (the companion state matched): plant
// nitrogen is taken as stored wherever it agrees with the carbon and the current C:N ratios
// to round-off (1e-12 relative), so that the recomputation does not change its last bits;
// a pool whose ratio has changed keeps the recomputed value. Call after restart_input.
void restart_stored_plant_nitrogen(const restart_data_struct &restart, nstate_struct &ns);

// Stores the day-to-day variables that the restart record does not hold into `state` and
// marks it valid.
void restart_state_output(const metvar_struct &metv, const wstate_struct &ws,
                          const epvar_struct &epv, const planting_struct &PLT,
                          const harvesting_struct &HRV, const grazing_struct &GRZ,
                          const ploughing_struct &PLG, const fertilizing_struct &FRZ,
                          restart_state_struct &state);

// Sets those variables from `state`.
void restart_state_input(const restart_state_struct &state, metvar_struct &metv, wstate_struct &ws,
                         epvar_struct &epv, planting_struct &PLT, harvesting_struct &HRV,
                         grazing_struct &GRZ, ploughing_struct &PLG, fertilizing_struct &FRZ);

// True when every value of `state` is finite and every integer variable a whole number.
[[nodiscard]] bool restart_state_plausible(const restart_state_struct &state);

// The name of stored value `index` ("tsoil[3]"), empty past the last one.
[[nodiscard]] std::string restart_state_name(std::size_t index);

// The carbon and nitrogen pool totals of the summary from the states.
void pool_totals(const cstate_struct &cs, const nstate_struct &ns, summary_struct &summary);

// Daily summary: ecosystem carbon fluxes, pool totals, changes by management and senescence,
// run-long sums; keeps the above- and below-ground split of the litter in cs.
[[nodiscard]] int cnw_summary(int yday, const cflux_struct &cf, const nstate_struct &ns,
                              const nflux_struct &nf, const wflux_struct &wf,
                              const epvar_struct &epv, cstate_struct &cs, summary_struct &summary);

} // namespace zan
