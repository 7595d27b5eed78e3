// The management calendar and the reading of the management sections: the event tables of
// the eight operations come either from the INI file (one row, the same events every year)
// or from a management file (one row per simulation year). Every routine returns 0 on
// success and 1 on failure after printing its own message.
#pragma once

#include <initializer_list>

#include "zan/file.h"
#include "zan/management_records.h"
#include "zan/run_records.h"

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

} // namespace zan
