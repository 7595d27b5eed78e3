// The management calendar and the reading of the management sections: the event tables of
// the eight operations come either from the INI file (one row, the same events every year)
// or from a management file (one row per simulation year). Every routine returns 0 on
// success and 1 on failure after printing its own message.
#pragma once

#include <initializer_list>

#include <array>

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

} // namespace zan
