// The value of one event of an operation's event table in the current simulation year: the
// year's own row with a management file (flag 2), the single row otherwise.
#pragma once

#include <cstddef>

#include "zan/console.h"
#include "zan/management_records.h"
#include "zan/run_records.h"

namespace zan::mgm {

inline constexpr int FLAG_FROM_FILE = 2;

// Row of the event tables that holds this simulation year's events.
[[nodiscard]] inline int event_row(const control_struct &ctrl, int flag)
{
    return (flag == FLAG_FROM_FILE) ? ctrl.simyr : 0;
}

// Reads table[md][ny] into `value`; a column or row that the table does not hold is an error
// naming the operation, never a read past the table.
[[nodiscard]] inline int event_value(const mgm_table &table, int md, int ny, const char *operation,
                                     double &value)
{
    if (md < 0 || md >= N_MGMDAYS || ny < 0 ||
        static_cast<std::size_t>(ny) >= table[static_cast<std::size_t>(md)].size()) {
        con_print("Error: no %s event %d in simulation year %d (%s)\n", operation, md, ny,
                  operation);
        value = 0.0;
        return 1;
    }
    value = table[static_cast<std::size_t>(md)][static_cast<std::size_t>(ny)];
    return 0;
}

} // namespace zan::mgm
