// The management calendar and the reading of the management sections: the event tables of
// the eight operations come either from the INI file (one row, the same events every year)
// or from a management file (one row per simulation year). Every routine returns 0 on
// success and 1 on failure after printing its own message.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <limits>

#include "zan/carbon_records.h"
#include "zan/file.h"
#include "zan/management_records.h"
#include "zan/nitrogen_records.h"
#include "zan/run_records.h"
#include "zan/site_epc_records.h"
#include "zan/water_records.h"

namespace zan {

// The daily calendar: marks in mgmd of every operation the event that falls on ctrl.yday of
// simulation year ctrl.simyr (-1 when none) and, with on-screen output, prints the event
// lines. The only value it changes is mgmd.
[[nodiscard]] int management(const control_struct &ctrl, fertilizing_struct &FRZ,
                             grazing_struct &GRZ, harvesting_struct &HRV, mowing_struct &MOW,
                             planting_struct &PLT, ploughing_struct &PLG, thinning_struct &THN,
                             irrigation_struct &IRG);

// The event-table row of the current simulation year: its own row when the events come from a
// management file (flag 2), the single row otherwise. The calendar has checked that the row
// exists before it marks an event.
inline std::size_t mgm_year_row(const control_struct &ctrl, int MGM_flag)
{
    return static_cast<std::size_t>(MGM_flag == 2 ? ctrl.simyr : 0);
}

// Irrigation: on an irrigation day the event's water (kg/m2) becomes wf.IRG_to_prcp, which the
// day's soil water movement takes in with rain and snow melt, and is added to ws.IRGsrc.
[[nodiscard]] int irrigation(const control_struct &ctrl, const irrigation_struct &IRG,
                             wstate_struct &ws, wflux_struct &wf);

// Grazing: on every day of a grazing period the animals eat above-ground plant material and
// standing dead biomass, return part of it as excrement to the litter and emit N2O and CH4.
// Writes the grazing fluxes and applies them to the carbon, nitrogen and canopy water states.
[[nodiscard]] int grazing(const control_struct &ctrl, const epconst_struct &epc,
                          grazing_struct &GRZ, cflux_struct &cf, nflux_struct &nf, wflux_struct &wf,
                          cstate_struct &cs, nstate_struct &ns, wstate_struct &ws);

// Ploughing: on a ploughing day the non-woody plant, standing and cut-down dead biomass go
// into the ploughing pool and the top one to three soil layers are mixed (water, mineral
// nitrogen, temperature, texture); every day the pool dissolves into the litter at the rate
// of the last ploughing. Fails after the day's work when the depth code is not 1, 2 or 3.
[[nodiscard]] int ploughing(const control_struct &ctrl, const epconst_struct &epc,
                            siteconst_struct &sitec, metvar_struct &metv, epvar_struct &epv,
                            ploughing_struct &PLG, cflux_struct &cf, nflux_struct &nf,
                            wflux_struct &wf, cstate_struct &cs, nstate_struct &ns,
                            wstate_struct &ws);

// Fertilizing: applications fill the fertilizer pool on the field; every day a fraction of
// it dissolves, and the utilized part of the dissolved nitrate reaches the top layer's
// mineral nitrogen, its ammonium and carbon the litter pools.
[[nodiscard]] int fertilizing(const control_struct &ctrl, fertilizing_struct &FRZ,
                              cstate_struct &cs, nstate_struct &ns, cflux_struct &cf,
                              nflux_struct &nf);

// Reads one event table of `simyr` rows of seven values from MGM_file. With MGM_flag 2 (a
// management file) the rows follow a block header line, a row with more than seven values
// and a block with more than `simyr` rows are rejected.
[[nodiscard]] int read_mgmarray(int simyr, int MGM_flag, file &MGM_file, mgm_table &mgmarray);

// Where a management section's event tables come from: the INI file itself (flag 0 or 1) or
// the management file named on the flag line (flag 2).
struct mgm_source {
    int flag = 0;  // operation flag read from the flag line
    file mgm_file; // management file (flag 2)
};

// The texts of one section's flag line, quoted by each section reader.
struct mgm_flag_texts {
    const char *not_a_problem; // printed, with on-screen output, when the line names a file
    const char *information;   // printed next, with on-screen output
    const char *read_error;    // printed when the line holds neither an integer nor a name
};

// The section keyword and the flag line: 0, 1, or the name of a management file (flag 2).
[[nodiscard]] int mgm_section_start(file &init, const control_struct &ctrl, const char *keyword,
                                    const mgm_flag_texts &texts, mgm_source &source);

// One event table of a section and the message printed when it cannot be read.
struct mgm_table_line {
    mgm_table *table;
    const char *read_error;
};

// The section's event tables in their order. With flag 2 the management file is opened first
// (open_error printed when it cannot be), each table's INI line is read and discarded, the
// tables are read from the file with one row per simulation year, and the file is closed.
[[nodiscard]] int mgm_read_tables(file &init, const control_struct &ctrl, mgm_source &source,
                                  const char *open_error,
                                  std::initializer_list<mgm_table_line> tables);

// The operations, each run every day after the nitrogen state update (never in the spin-up
// phase). Each acts on its event days (mgmd >= 0); thinning, mowing and harvesting also move
// the day's fall of cut-down dead biomass into the litter on every day.

// Planting: seed carbon and nitrogen into the leaf, fine root, fruit and soft stem transfer
// pools, split by the allocation ratios; the utilized seed is booked to PLTsrc.
[[nodiscard]] int planting(const control_struct &ctrl, const epconst_struct &epc,
                           const planting_struct &PLT, cflux_struct &cf, nflux_struct &nf,
                           cstate_struct &cs, nstate_struct &ns);

// Thinning: the thinning rate of every plant pool and of the standing dead biomass removed;
// the transported shares of stems and of leaves and fruit leave the site, the rest and all
// roots stay as cut-down dead biomass (coarse wood in its woody debris class).
[[nodiscard]] int thinning(const control_struct &ctrl, const epconst_struct &epc,
                           const thinning_struct &THN, cflux_struct &cf, nflux_struct &nf,
                           wflux_struct &wf, cstate_struct &cs, nstate_struct &ns,
                           wstate_struct &ws);

// Mowing: leaves, fruit, soft stem and standing dead biomass cut down to a residual leaf area
// index, on the event days or whenever the canopy exceeds the trigger LAI; the transported
// share leaves the site, the rest stays as cut-down dead biomass.
[[nodiscard]] int mowing(const control_struct &ctrl, const epconst_struct &epc,
                         const mowing_struct &MOW, cflux_struct &cf, nflux_struct &nf,
                         wflux_struct &wf, cstate_struct &cs, nstate_struct &ns, wstate_struct &ws);

// Harvesting: all leaves, fruit and standing dead biomass and the soft stem above the snag
// removed; the fruit and the transported share of the rest leave the site, the remainder and
// the reserves stay as cut-down dead biomass.
[[nodiscard]] int harvesting(const control_struct &ctrl, const epconst_struct &epc,
                             const harvesting_struct &HRV, cflux_struct &cf, nflux_struct &nf,
                             wflux_struct &wf, cstate_struct &cs, nstate_struct &ns,
                             wstate_struct &ws);

// The day's fall of cut-down dead biomass into the four litter pools, by class.
struct ctdb_fall_struct {
    std::array<double, 4> litrc{}; // into litr1c ... litr4c (kgC/m2/d)
    std::array<double, 4> litrn{}; // into litr1n ... litr4n (kgN/m2/d)
    double cwdc = 0.0;             // woody class into coarse woody debris (kgC/m2/d)
    double cwdn = 0.0;             // woody class into coarse woody debris (kgN/m2/d)
};

// Moves the fraction mort_CnW_to_litter of every cut-down dead litter class into its litter
// pool and, with woody_debris, a hundredth of that fraction of the woody class into the coarse
// woody debris; remainders below 1e-10 kgC/m2 are moved whole. What moved is added to the
// calling operation's source accounts src_c and src_n and returned in `fall`.
void cut_down_fall(const epconst_struct &epc, bool woody_debris, cstate_struct &cs,
                   nstate_struct &ns, double &src_c, double &src_n, ctdb_fall_struct &fall);
// The event days of a section with the names its messages give them: single event days, or
// the first and last days of periods (grazing).
struct mgm_days {
    const mgm_table *first;
    const char *first_name;
    const mgm_table *last = nullptr;
    const char *last_name = nullptr;
};

// The values allowed in one event table on the days that hold an event.
struct mgm_range {
    const mgm_table *table;
    const char *name; // the table as the messages name it
    double min;
    double max = std::numeric_limits<double>::infinity();
    bool above_min = false; // true: the value must be larger than min
};

// The checks of a section's events once its tables are read (nothing is checked with flag 0,
// whose tables are never used). An event day is a whole day of the year, 0 to 364, and a
// negative day marks a column without an event; a period's last day lies from its first day
// to 364. In every column and row that holds an event each table's value must lie within its
// range. The first value refused is named by section, table, column and row.
[[nodiscard]] int mgm_check_events(const char *keyword, int MGM_flag, const mgm_days &days,
                                   std::initializer_list<mgm_range> ranges);

} // namespace zan
