// Helpers of the management tests: event tables of one simulation year.
#pragma once

#include <cstddef>

#include "zan/management_records.h"

namespace zan::test {

// Day value of a table column without an event.
inline constexpr double NO_EVENT = -1.0;

// A table of one row holding `value` in column `column` and `others` in every other column.
inline mgm_table one_event(std::size_t column, double value, double others = 0.0)
{
    mgm_table t;
    for (auto &c : t) {
        c.assign(1, others);
    }
    t[column][0] = value;
    return t;
}

} // namespace zan::test
