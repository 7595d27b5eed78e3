// Phenology of the whole run, decided before its first day: the onset and offset day of every
// phenological year (evergreen whole years, user-given days, the growing season index or
// the model's own rules) and from them, for every day of the weather record, the days left
// and gone of the growth, transfer and litterfall periods. Reads ctrl, epc, sitec and the
// weather arrays; writes phenarr and the onset and offset summary of the log.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <new>

#include "phenology_parts.h"
#include "zan/console.h"
#include "zan/ini.h"

namespace zan {

namespace {

constexpr int LAST_DAY = NDAYS_OF_YEAR - 1; // last day of a (phenological) year

enum class phen_method { user_days, growing_season_index, woody_rule, nonwoody_rule };

phen_method select_method(const control_struct &ctrl, const epconst_struct &epc)
{
    if (epc.evergreen != 0 || epc.phenology_flag == 0) {
        return phen_method::user_days;
    }
    if (ctrl.GSI_flag != 0) {
        return phen_method::growing_season_index;
    }
    return (epc.woody != 0) ? phen_method::woody_rule : phen_method::nonwoody_rule;
}

// Sizes `values` to n zeros; on failure prints `message` and returns 1. Runs only while
// nothing failed before, so the first failure skips the remaining allocations.
int allocate(std::vector<int> &values, std::size_t n, const char *message, int failed)
{
    if (failed != 0) {
        return 1;
    }
    try {
        values.assign(n, 0);
    } catch (const std::bad_alloc &) {
        con_print("%s\n", message);
        return 1;
    }
    return 0;
}

// The rules read tmax, tmin, tday, prcp, dayl and tavg11_ra for every day of the record.
bool weather_covers_record(const metarr_struct &metarr, std::size_t ndays)
{
    for (const std::vector<double> *a : {&metarr.tmax, &metarr.tmin, &metarr.tday, &metarr.prcp,
                                         &metarr.dayl, &metarr.tavg11_ra}) {
        if (a->size() < ndays) {
            return false;
        }
    }
    return true;
}

// A user-given day as a day of the year, or -1 when it is none. Annual values are truncated.
int user_day(double value)
{
    return (value >= 0.0 && value < NDAYS_OF_YEAR) ? static_cast<int>(value) : -1;
}

// The entry of an annual array for phenological year py; a short array lends its last entry
// to the years beyond it.
double annual_value(const std::vector<double> &values, int py)
{
    const std::size_t n = values.size();
    const auto y = static_cast<std::size_t>(py);
    return values[std::min(y, n - 1)];
}

// Evergreen whole years or user-given onset and offset days (constant, or annual when their
// file is in use outside the spin-up phase). Every year is checked, so all offending years
// are reported.
int user_days(const control_struct &ctrl, const epconst_struct &epc, const phen_calendar &cal,
              std::vector<int> &onday, std::vector<int> &offday)
{
    const bool annual_on = ctrl.varSGS_flag != 0 && ctrl.spinup != 1 && epc.evergreen == 0;
    const bool annual_off = ctrl.varEGS_flag != 0 && ctrl.spinup != 1 && epc.evergreen == 0;
    if ((annual_on && epc.sgs_array.empty()) || (annual_off && epc.egs_array.empty())) {
        con_print("FATAL ERROR: annual onday or offday file in use but no values read "
                  "(prephenology)\n");
        return 1;
    }
    int status = 0;
    for (int py = 0; py < cal.phenyears; ++py) {
        const auto y = static_cast<std::size_t>(py);
        if (epc.evergreen != 0) {
            onday[y] = 0;
            offday[y] = LAST_DAY;
            continue;
        }
        const double on = annual_on ? annual_value(epc.sgs_array, py) : epc.onday;
        const double off = annual_off ? annual_value(epc.egs_array, py) : epc.offday;
        onday[y] = user_day(on);
        offday[y] = user_day(off);
        if (onday[y] < 0 || offday[y] < 0) {
            con_print("FATAL ERROR: user-defined onday (%g) or offday (%g) of phenological year "
                      "%d is not a day of the year 0-364 (prephenology)\n",
                      on, off, py);
            status = 1;
        } else if (onday[y] >= offday[y]) {
            con_print("FATAL ERROR: user-defined onday is greater or equal than offday "
                      "(prephenology)\n");
            status = 1;
        }
    }
    return status;
}

// Onset and offset days that the growing season index left in phenarr, taken as they are.
int growing_season_index_days(const phenarray_struct &phenarr, const phen_calendar &cal,
                              std::vector<int> &onday, std::vector<int> &offday)
{
    const auto n = static_cast<std::size_t>(cal.phenyears);
    if (phenarr.onday_arr.size() < n || phenarr.offday_arr.size() < n) {
        con_print("FATAL ERROR: no onset and offset days of the growing season index for "
                  "every phenological year (prephenology)\n");
        return 1;
    }
    int status = 0;
    for (std::size_t y = 0; y < n; ++y) {
        onday[y] = phenarr.onday_arr[y];
        offday[y] = phenarr.offday_arr[y];
        const bool no_season = onday[y] == -1 && offday[y] == -1;
        const bool days_of_year =
            onday[y] >= 0 && onday[y] <= LAST_DAY && offday[y] >= 0 && offday[y] <= LAST_DAY;
        if (!no_season && !days_of_year) {
            con_print("FATAL ERROR: growing season index onday (%d) or offday (%d) of "
                      "phenological year %zu is not a day of the year 0-364 (prephenology)\n",
                      onday[y], offday[y], y);
            status = 1;
        }
    }
    return status;
}

// Smallest and largest onset and offset over the phenological years, a year without growing
// season counting with -1.
int log_summary(file &logfile, const phen_calendar &cal, const std::vector<int> &onday,
                const std::vector<int> &offday)
{
    int on_min = LAST_DAY;
    int on_max = 0;
    int off_min = LAST_DAY;
    int off_max = 0;
    for (std::size_t y = 0; y < static_cast<std::size_t>(cal.phenyears); ++y) {
        on_min = std::min(on_min, onday[y]);
        on_max = std::max(on_max, onday[y]);
        off_min = std::min(off_min, offday[y]);
        off_max = std::max(off_max, offday[y]);
    }
    int s = 0;
    s |= file_printf(logfile, "SGS value (min and max): %6i %6i\n", on_min, on_max);
    s |= file_printf(logfile, "EGS value (min and max): %6i %6i\n", off_min, off_max);
    s |= file_printf(logfile, " \n");
    return s;
}

// Day arrays of one phenological year, by day of that year.
struct year_arrays {
    std::array<int, NDAYS_OF_YEAR> remdays_curgrowth{};
    std::array<int, NDAYS_OF_YEAR> remdays_transfer{};
    std::array<int, NDAYS_OF_YEAR> remdays_litfall{};
    std::array<int, NDAYS_OF_YEAR> predays_transfer{};
    std::array<int, NDAYS_OF_YEAR> predays_litfall{};
};

// Length of a period given as a fraction of the growing season: rounded to whole days
// (halves to even), at least 1 and at most the season.
int period_days(double fraction, int ngrowthdays)
{
    const double days = fraction * ngrowthdays;
    if (!(days >= 1.0)) {
        return 1;
    }
    if (days >= ngrowthdays) {
        return ngrowthdays;
    }
    const double whole = std::floor(days);
    const double rest = days - whole;
    const bool up = rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0);
    return static_cast<int>(up ? whole + 1.0 : whole);
}

// The whole year is growth, transfer and litterfall period at once: an evergreen plant
// grows and sheds a little every day.
void evergreen_year(year_arrays &a)
{
    for (int pday = 0; pday < NDAYS_OF_YEAR; ++pday) {
        const auto d = static_cast<std::size_t>(pday);
        a.remdays_curgrowth[d] = NDAYS_OF_YEAR - pday;
        a.remdays_transfer[d] = NDAYS_OF_YEAR - pday;
        a.remdays_litfall[d] = NDAYS_OF_YEAR - pday;
        a.predays_transfer[d] = pday;
        a.predays_litfall[d] = pday;
    }
}

// Growth from onday to offday, leaf-out over the first transfer days, litterfall over the
// last litterfall days ending on offday. Days are 0..364 or both -1 (no season: all zero).
int deciduous_year(const epconst_struct &epc, int py, int onday, int offday, year_arrays &a)
{
    a = year_arrays{};
    if (onday == -1 && offday == -1) {
        return 0;
    }
    const int ngrowthdays = offday - onday;
    if (ngrowthdays < 1) {
        con_print("FATAL ERROR: ngrowthdays < 1\n");
        con_print("ngrowthdays = %d\n", ngrowthdays);
        con_print("onday = %d\toffday = %d\tphenyear = %d\n", onday, offday, py);
        return 1;
    }
    const int ntransferdays = period_days(epc.transfer_pdays, ngrowthdays);
    const int nlitfalldays = period_days(epc.litfall_pdays, ngrowthdays);
    for (int pday = onday; pday <= offday; ++pday) {
        const auto d = static_cast<std::size_t>(pday);
        if (pday < offday) {
            a.remdays_curgrowth[d] = ngrowthdays - (pday - onday);
        }
        if (pday < onday + ntransferdays) {
            a.remdays_transfer[d] = ntransferdays - (pday - onday);
            a.predays_transfer[d] = pday - onday;
        } else {
            a.predays_transfer[d] = ntransferdays;
        }
        if (pday >= offday - nlitfalldays + 1) {
            a.remdays_litfall[d] = offday - pday + 1;
            a.predays_litfall[d] = nlitfalldays - a.remdays_litfall[d];
        }
    }
    return 0;
}

// Copies the days of phenological year py that lie inside the weather record to their
// whole-run days; the southern half-years outside the record are left out, so the
// phenological years together cover the record exactly once.
void store_year(const phen_calendar &cal, int py, const year_arrays &a, phenarray_struct &phenarr)
{
    const long long ndays = static_cast<long long>(cal.metyears) * NDAYS_OF_YEAR;
    for (int pday = 0; pday < NDAYS_OF_YEAR; ++pday) {
        const long long day = whole_run_day(cal, py, pday);
        if (day < 0 || day >= ndays) {
            continue;
        }
        const auto i = static_cast<std::size_t>(day);
        const auto d = static_cast<std::size_t>(pday);
        phenarr.remdays_curgrowth[i] = a.remdays_curgrowth[d];
        phenarr.remdays_transfer[i] = a.remdays_transfer[d];
        phenarr.remdays_litfall[i] = a.remdays_litfall[d];
        phenarr.predays_transfer[i] = a.predays_transfer[d];
        phenarr.predays_litfall[i] = a.predays_litfall[d];
    }
}

int build_day_arrays(const epconst_struct &epc, const phen_calendar &cal,
                     const std::vector<int> &onday, const std::vector<int> &offday,
                     phenarray_struct &phenarr)
{
    int status = 0;
    year_arrays a;
    if (epc.evergreen != 0) {
        evergreen_year(a);
    }
    for (int py = 0; py < cal.phenyears; ++py) {
        const auto y = static_cast<std::size_t>(py);
        if (epc.evergreen == 0 && deciduous_year(epc, py, onday[y], offday[y], a) != 0) {
            status = 1;
        }
        store_year(cal, py, a, phenarr);
    }
    return status;
}

} // namespace

int prephenology(file &logfile, const control_struct &ctrl, const epconst_struct &epc,
                 const siteconst_struct &sitec, const metarr_struct &metarr,
                 phenarray_struct &phenarr)
{
    if (ctrl.metyears < 1) {
        con_print("Error in prephenology(): the weather record holds no year\n");
        return 1;
    }
    const phen_calendar cal = make_phen_calendar(ctrl.metyears, southern_site(sitec));
    const phen_method method = select_method(ctrl, epc);
    const std::size_t ndays = static_cast<std::size_t>(cal.metyears) * NDAYS_OF_YEAR;
    const std::size_t nyears = static_cast<std::size_t>(cal.metyears) + 1;
    if ((method == phen_method::woody_rule || method == phen_method::nonwoody_rule) &&
        !weather_covers_record(metarr, ndays)) {
        con_print("Error in prephenology(): weather arrays shorter than the weather record\n");
        return 1;
    }

    int failed = 0;
    failed = allocate(phenarr.remdays_curgrowth, ndays,
                      "Error allocating for phenarr->curgrowth, prephenology()", failed);
    failed = allocate(phenarr.remdays_transfer, ndays,
                      "Error allocating for phenarr->remdays_transfer, prephenology()", failed);
    failed = allocate(phenarr.remdays_litfall, ndays,
                      "Error allocating for phenarr->remdays_litfall, prephenology()", failed);
    failed = allocate(phenarr.predays_transfer, ndays,
                      "Error allocating for phenarr->predays_transfer, prephenology()", failed);
    failed = allocate(phenarr.predays_litfall, ndays,
                      "Error allocating for phenarr->predays_litfall, prephenology()", failed);
    std::vector<int> onday;
    std::vector<int> offday;
    failed = allocate(onday, nyears, "Error allocating for onday_arr, prephenology()", failed);
    failed = allocate(offday, nyears, "Error allocating for offday_arr, prephenology()", failed);
    // The growing season index has filled the run's onset and offset arrays already.
    if (method != phen_method::growing_season_index) {
        failed = allocate(phenarr.onday_arr, nyears,
                          "Error allocating for onday_arr, prephenology()", failed);
        failed = allocate(phenarr.offday_arr, nyears,
                          "Error allocating for offday_arr, prephenology()", failed);
    }
    if (failed != 0) {
        return 1;
    }
    phenarr.southern = cal.southern ? 1 : 0;

    int log_status =
        file_printf(logfile, "Information about SGS and EGS values (yday of onday and offday)\n");
    int status = 0;
    switch (method) {
    case phen_method::user_days:
        if (user_days(ctrl, epc, cal, onday, offday) != 0) {
            return 1;
        }
        break;
    case phen_method::growing_season_index:
        if (growing_season_index_days(phenarr, cal, onday, offday) != 0) {
            return 1;
        }
        break;
    case phen_method::woody_rule:
        woody_phenology_rule(cal, metarr, onday, offday);
        break;
    case phen_method::nonwoody_rule:
        status = nonwoody_phenology_rule(cal, metarr, onday, offday);
        break;
    }
    log_status |= log_summary(logfile, cal, onday, offday);
    if (log_status != 0) {
        con_print("Error writing the onset and offset summary to the log file (prephenology)\n");
        status = 1;
    }
    if (build_day_arrays(epc, cal, onday, offday, phenarr) != 0) {
        status = 1;
    }

    // In the north the record has no half-year beyond its last phenological year; its entry
    // repeats the last year, as the growing season index does.
    if (!cal.southern) {
        onday[nyears - 1] = onday[nyears - 2];
        offday[nyears - 1] = offday[nyears - 2];
    }
    if (method != phen_method::growing_season_index) {
        std::copy(onday.begin(), onday.end(), phenarr.onday_arr.begin());
        std::copy(offday.begin(), offday.end(), phenarr.offday_arr.begin());
    }
    return status;
}

} // namespace zan
