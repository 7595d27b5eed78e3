// Onset and offset days of every phenological year by the growing season index: a daily
// product of minimum-temperature, vapour-pressure-deficit and day-length indices averaged over
// a moving window, times an index of the window's heat sum, with a snow-cover bookkeeping that
// holds the onset back under snow. Reads the weather arrays, ctrl, sitec, epc and GSI; writes
// onday_arr and offday_arr of phenarr, the day lines of the diagnostic file and the console
// lines of the days found.
#include <initializer_list>
#include <new>
#include <vector>

#include "phenology_parts.h"
#include "zan/console.h"
#include "zan/ini.h"

namespace zan {

namespace {

constexpr int LAST_DAY = NDAYS_OF_YEAR - 1;        // last day of a (phenological) year
constexpr int FIRSTDAY_LATE_PERIOD = 240;          // onset only before this day, offset after
constexpr int NO_SEASON_ONDAY = LAST_DAY - 2;      // onset of a year whose index never rose
constexpr double NET_RADIATION_FRACTION = 0.6;     // net share of absorbed shortwave radiation
constexpr double KJ_PER_J = 0.001;                 // kJ/J
constexpr double MELT_PER_DEGREE = 0.65;           // snow melted per degree of warmth, kg/m2/C/d
constexpr double LATENT_HEAT_MELTING = 335.0;      // kJ/kg
constexpr double LATENT_HEAT_SUBLIMATION = 2845.0; // kJ/kg
constexpr double SNOW_PER_PRECIPITATION = 10.0;    // kg/m2 of snow per cm of precipitation

// A partial index that rises from 0 below limit1 to 1 at and above limit2. Limits in reverse
// order (or equal) make it a step at limit1, never a division by zero.
double rising_index(double x, double limit1, double limit2)
{
    if (x < limit1) {
        return 0.0;
    }
    if (x < limit2) {
        return (x - limit1) / (limit2 - limit1);
    }
    return 1.0;
}

// A partial index that falls from 1 at and below limit2 to 0 above limit1 (vapour pressure
// deficit, whose first limit is the larger one).
double falling_index(double x, double limit1, double limit2)
{
    if (x > limit1) {
        return 0.0;
    }
    if (x > limit2) {
        return (x - limit1) / (limit2 - limit1);
    }
    return 1.0;
}

// Snow cover after the day (kg/m2): melt by warmth and radiation on warm days, sublimation
// by radiation on cold ones, fresh snow from the precipitation of freezing days.
double snow_cover_after_day(double snow, const metarr_struct &metarr, std::size_t i, double sw_alb)
{
    const double tavg = (metarr.tmax[i] + metarr.tmin[i]) / 2.0;
    const double rn =
        (1.0 - sw_alb) * metarr.swavgfd[i] * metarr.dayl[i] * NET_RADIATION_FRACTION * KJ_PER_J;
    double loss = (tavg > 0.0) ? MELT_PER_DEGREE * tavg + rn / LATENT_HEAT_MELTING
                               : rn / LATENT_HEAT_SUBLIMATION;
    if (loss > snow) {
        loss = snow;
    }
    const double snowfall = (tavg < 0.0) ? metarr.prcp[i] * SNOW_PER_PRECIPITATION : 0.0;
    return snow - loss + snowfall;
}

// The indices of one day: heat sum and partial indices of the window's last day, the
// window's mean daily index and the total index.
struct gsi_indices {
    double heatsum = 0.0; // degrees C d above the base temperature over the window
    double tmin_index = 0.0;
    double vpd_index = 0.0;
    double dayl_index = 0.0;
    double heatsum_index = 0.0;
    double avg = 0.0;   // mean of the daily products of the three partial indices
    double total = 0.0; // avg * heatsum_index
};

// Indices of day pday of phenological year py over the window of n_moving_avg days ending on
// it. The window stays inside the phenological year: before it is full the heat sum and all
// indices but those of vapour pressure deficit and day length (which keep their last values)
// are 0.
void window_indices(const phen_calendar &cal, const metarr_struct &metarr, const GSI_struct &GSI,
                    double base_temp, int py, int pday, gsi_indices &ix)
{
    const int w = GSI.n_moving_avg - 1;
    if (pday < w) {
        ix.heatsum = 0.0;
        ix.tmin_index = 0.0;
        ix.heatsum_index = 0.0;
        ix.avg = 0.0;
        ix.total = 0.0;
        return;
    }
    double heatsum = 0.0;
    double product_sum = 0.0;
    for (int d = pday - w; d <= pday; ++d) {
        const std::size_t i = weather_day(cal, py, d);
        const double tavg = (metarr.tmax[i] + metarr.tmin[i]) / 2.0;
        if (tavg > base_temp) {
            heatsum += tavg - base_temp;
        }
        ix.tmin_index = rising_index(metarr.tmin[i], GSI.tmin_limit1, GSI.tmin_limit2);
        ix.vpd_index = falling_index(metarr.vpd[i], GSI.vpd_limit1, GSI.vpd_limit2);
        ix.dayl_index = rising_index(metarr.dayl[i], GSI.dayl_limit1, GSI.dayl_limit2);
        product_sum += ix.tmin_index * ix.vpd_index * ix.dayl_index;
    }
    ix.heatsum = heatsum;
    ix.avg = product_sum / GSI.n_moving_avg;
    ix.heatsum_index = rising_index(heatsum, GSI.heatsum_limit1, GSI.heatsum_limit2);
    ix.total = ix.avg * ix.heatsum_index;
}

// The search for onset and offset, carried from day to day and year to year.
struct season_search {
    bool waiting_for_offset = false;
    bool onset_this_year = false;
    bool offset_this_year = false;
};

// Onset, offset and year-end rules of day pday of phenological year py.
void season_day(const control_struct &ctrl, const GSI_struct &GSI, const gsi_indices &ix,
                double snow, int py, int pday, season_search &s, std::vector<int> &onday,
                std::vector<int> &offday)
{
    const auto y = static_cast<std::size_t>(py);
    const bool report = ctrl.onscreen != 0 && ctrl.spinup == 0;
    if (!s.waiting_for_offset && ix.total > GSI.GSI_limit_SGS && pday < FIRSTDAY_LATE_PERIOD &&
        snow <= GSI.snowcover_limit) {
        onday[y] = pday;
        s.waiting_for_offset = true;
        s.onset_this_year = true;
        if (report) {
            con_print("Year: %i\n", ctrl.simstartyear + py);
            con_print("onday  - %i\n", pday);
        }
    }
    if (s.waiting_for_offset && ix.total < GSI.GSI_limit_EGS && pday > FIRSTDAY_LATE_PERIOD) {
        offday[y] = pday;
        s.waiting_for_offset = false;
        s.offset_this_year = true;
        if (report) {
            con_print("offday - %i\n", pday);
        }
    }
    if (pday == LAST_DAY) {
        if (!s.offset_this_year) {
            offday[y] = LAST_DAY;
            s.waiting_for_offset = false;
            if (!s.onset_this_year) {
                onday[y] = NO_SEASON_ONDAY;
                if (ctrl.onscreen != 0) {
                    con_print("WARNING: no real vegetation period - check meteorological data\n");
                }
            }
        }
        s.onset_this_year = false;
        s.offset_this_year = false;
    }
}

bool weather_covers_record(const metarr_struct &metarr, std::size_t ndays)
{
    for (const std::vector<double> *a :
         {&metarr.tmax, &metarr.tmin, &metarr.prcp, &metarr.vpd, &metarr.swavgfd, &metarr.dayl}) {
        if (a->size() < ndays) {
            return false;
        }
    }
    return true;
}

int allocate_days(std::vector<int> &days, std::size_t n, const char *message)
{
    try {
        days.assign(n, 0);
    } catch (const std::bad_alloc &) {
        con_print("%s\n", message);
        return 1;
    }
    return 0;
}

// The diagnostic file's closing table: year, onset and offset, one line each, per year.
int write_year_table(file &GSI_file, const control_struct &ctrl, const phen_calendar &cal,
                     const std::vector<int> &onday, const std::vector<int> &offday)
{
    int s = 0;
    for (int py = 0; py < cal.phenyears; ++py) {
        const auto y = static_cast<std::size_t>(py);
        s |= file_printf(GSI_file, "%i\n", ctrl.simstartyear + py);
        s |= file_printf(GSI_file, "%i\n", onday[y]);
        s |= file_printf(GSI_file, "%i\n", offday[y]);
    }
    return s;
}

} // namespace

int GSI_calculation(const metarr_struct &metarr, const control_struct &ctrl,
                    const siteconst_struct &sitec, const epconst_struct &epc, const GSI_struct &GSI,
                    file &GSI_file, phenarray_struct &phenarr)
{
    if (ctrl.metyears < 1) {
        con_print("Error in GSI_calculation(): the weather record holds no year\n");
        return 1;
    }
    if (GSI.n_moving_avg < 1 || GSI.n_moving_avg > NDAYS_OF_YEAR) {
        con_print("Error in GSI_calculation(): n_moving_avg must be 1 to %d days, found %d\n",
                  NDAYS_OF_YEAR, GSI.n_moving_avg);
        return 1;
    }
    const phen_calendar cal = make_phen_calendar(ctrl.metyears, southern_site(sitec));
    const std::size_t ndays = static_cast<std::size_t>(cal.metyears) * NDAYS_OF_YEAR;
    if (!weather_covers_record(metarr, ndays)) {
        con_print("Error in GSI_calculation(): weather arrays shorter than the weather record\n");
        return 1;
    }
    const std::size_t nyears = static_cast<std::size_t>(cal.metyears) + 1;
    if (allocate_days(phenarr.onday_arr, nyears,
                      "Error allocating for onday_arr, prephenology()") != 0 ||
        allocate_days(phenarr.offday_arr, nyears,
                      "Error allocating for offday_arr, prephenology()") != 0) {
        return 1;
    }
    std::vector<int> &onday = phenarr.onday_arr;
    std::vector<int> &offday = phenarr.offday_arr;
    const bool diagnostics = ctrl.onscreen != 0;
    int write_status = 0;
    if (diagnostics) {
        write_status |= file_printf(GSI_file, "year yday snowcover heatsum_act tmin_index "
                                              "vpd_index dayl_index heatsum_index GSI_index_avg "
                                              "GSI_index_total\n");
    }

    // In the south the index runs on the half-year-shifted phenological years, so that its
    // days mean what the phenology of the run reads them as.
    const double base_temp = static_cast<double>(epc.base_temp);
    double snow = 0.0;
    gsi_indices ix;
    season_search search;
    for (int py = 0; py < cal.phenyears; ++py) {
        for (int pday = 0; pday < NDAYS_OF_YEAR; ++pday) {
            snow = snow_cover_after_day(snow, metarr, weather_day(cal, py, pday), sitec.sw_alb);
            window_indices(cal, metarr, GSI, base_temp, py, pday, ix);
            season_day(ctrl, GSI, ix, snow, py, pday, search, onday, offday);
            if (diagnostics) {
                write_status |=
                    file_printf(GSI_file, "%i %i %5.2f %5.1f %5.3f %5.3f %5.3f %5.3f %5.3f %5.3f\n",
                                ctrl.simstartyear + py, pday, snow, ix.heatsum, ix.tmin_index,
                                ix.vpd_index, ix.dayl_index, ix.heatsum_index, ix.avg, ix.total);
            }
        }
    }
    if (diagnostics) {
        write_status |= write_year_table(GSI_file, ctrl, cal, onday, offday);
    }
    // In the north the record has no half-year beyond its last year: that entry repeats it.
    if (!cal.southern) {
        onday[nyears - 1] = onday[nyears - 2];
        offday[nyears - 1] = offday[nyears - 2];
    }
    if (write_status != 0) {
        con_print("Error writing to %s (GSI_calculation)\n", GSI_file.name.c_str());
        return 1;
    }
    return 0;
}

} // namespace zan
