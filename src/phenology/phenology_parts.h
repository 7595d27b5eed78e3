// Pieces of the phenology preparation shared by its source files: the calendar of the
// phenological years of a run and the model's own onset and offset rules.
#pragma once

#include <cstddef>
#include <vector>

#include "zan/constants.h"
#include "zan/phenology.h"

namespace zan {

// Phenological years of a run: as many as weather years in the north; one more in the south,
// where each lags the calendar year by SOUTH_PHENYEAR_LAG days, so that the first holds only
// the record's first half-year and the last only its final half-year.
struct phen_calendar {
    int metyears = 0;      // years of the weather record (at least 1)
    bool southern = false; // half-year-shifted phenological years
    int phenyears = 0;     // phenological years: metyears, or metyears + 1 in the south
};

[[nodiscard]] inline phen_calendar make_phen_calendar(int metyears, bool southern)
{
    return {metyears, southern, southern ? metyears + 1 : metyears};
}

// Whole-run day of day pday of phenological year py where that day lies inside the record;
// negative before the record's first day, metyears * 365 or more after its last day.
[[nodiscard]] inline long long whole_run_day(const phen_calendar &cal, int py, int pday)
{
    const long long day = static_cast<long long>(py) * NDAYS_OF_YEAR + pday;
    return cal.southern ? day - SOUTH_PHENYEAR_LAG : day;
}

// Index into the weather arrays of day pday (0..364) of phenological year py
// (0..phenyears - 1). A southern half-year outside the record reads the same calendar day of
// the nearest weather year: the first year for the half-year before the record, the last
// year for the half-year after it.
[[nodiscard]] inline std::size_t weather_day(const phen_calendar &cal, int py, int pday)
{
    long long day = whole_run_day(cal, py, pday);
    const long long ndays = static_cast<long long>(cal.metyears) * NDAYS_OF_YEAR;
    if (day < 0) {
        day += NDAYS_OF_YEAR;
    } else if (day >= ndays) {
        day -= NDAYS_OF_YEAR;
    }
    return static_cast<std::size_t>(day);
}

// Onset and offset of every phenological year by the model's rules, into onday and offday
// (phenyears entries used; -1 and -1 for a year without growing season). The weather arrays
// must cover the record. The woody rule cannot fail; the non-woody rule fails only when the
// smoothing of minimum temperature fails, after printing its message.
void woody_phenology_rule(const phen_calendar &cal, const metarr_struct &metarr,
                          std::vector<int> &onday, std::vector<int> &offday);
[[nodiscard]] int nonwoody_phenology_rule(const phen_calendar &cal, const metarr_struct &metarr,
                                          std::vector<int> &onday, std::vector<int> &offday);

} // namespace zan
