// The model's own onset and offset rules, read from the weather record. Woody plants leaf
// out when the sum of warm soil days reaches a threshold set by the site's mean temperature
// and shed their leaves when days shorten and the soil cools below its autumn mean (or
// nearly freezes). Grasses and crops start when both a temperature sum and a share of the
// annual precipitation are reached, and end with a summer drought or when the smoothed
// minimum temperature drops to its annual mean. The 11-day weighted running mean of air
// temperature stands for the soil temperature. Reads metarr; writes the onset and offset days.
#include <algorithm>
#include <array>
#include <cmath>

#include "phenology_parts.h"
#include "zan/console.h"
#include "zan/io.h"

namespace zan {

namespace {

// Woody rule.
constexpr double critdayl = 39300.0;          // s, day length below which autumn can begin
constexpr double ONSET_CRITSUM_BASE = 4.795;  // log of the soil-temperature sum at 0 degrees C
constexpr double ONSET_CRITSUM_SLOPE = 0.129; // per degrees C of mean air temperature
constexpr double OFFSET_FROST_TSOIL = 2.0;    // degrees C, soil temperature ending any season
constexpr int FALL_FIRST_DAY = 244;           // first day of the autumn mean soil temperature
constexpr int FALL_LAST_DAY = 304;            // last day of the autumn mean soil temperature

// Non-woody rule. Temperature sums in degrees C d, precipitation in cm.
constexpr double grass_stsummax = 1380.0;    // upper bound of the temperature-sum threshold
constexpr double grass_stsummid = 900.0;     // midpoint of the temperature-sum threshold
constexpr double grass_stsummin = 418.0;     // lower bound of the temperature-sum threshold
constexpr double grass_a = 32.9;             // per degrees C, steepness of the threshold step
constexpr double grass_tmid = 9.0;           // degrees C, mean temperature at the midpoint
constexpr double grass_k = 0.15;             // share of annual precipitation needed for onset
constexpr double grass_prcpprevcrit = 1.14;  // cm, drought: rain of the past 31 days below this
constexpr double grass_prcpnextcrit = 0.97;  // cm, drought: rain of the next 7 days below this
constexpr double GRASS_TMAX_FRACTION = 0.92; // share of the mean annual highest tmax that a
                                             // drought day must exceed
constexpr int DROUGHT_PAST_DAYS = 30;        // days before the day in the past-rain sum
constexpr int DROUGHT_NEXT_DAYS = 6;         // days after the day in the next-rain sum
constexpr int OFFSET_SEARCH_DELAY = 30;      // days after onset before an offset can occur
constexpr int TMIN_SMOOTH_WINDOW = 3;        // days of the centred minimum temperature mean

// Onset is moved earlier and a woody offset later by this, turning the rules' dates into
// the first day of leaf-out and the last day of litterfall.
constexpr int SEASON_SHIFT = 15; // d

constexpr int LAST_DAY = NDAYS_OF_YEAR - 1; // last day of a (phenological) year
constexpr int MIDYEAR = SOUTH_PHENYEAR_LAG; // an offset comes after this day of the year

double record_mean(const std::vector<double> &values, std::size_t ndays)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < ndays; ++i) {
        sum += values[i];
    }
    return sum / static_cast<double>(ndays);
}

std::size_t record_days(const phen_calendar &cal)
{
    return static_cast<std::size_t>(cal.metyears) * NDAYS_OF_YEAR;
}

// Onset moved to the first leaf-out day.
int shifted_onset(int onset)
{
    return (onset > SEASON_SHIFT) ? onset - SEASON_SHIFT : 0;
}

// Mean soil temperature of the autumn days of every phenological year.
double fall_soil_temperature(const phen_calendar &cal, const metarr_struct &metarr)
{
    double sum = 0.0;
    int count = 0;
    for (int py = 0; py < cal.phenyears; ++py) {
        for (int pday = FALL_FIRST_DAY; pday <= FALL_LAST_DAY; ++pday) {
            sum += metarr.tavg11_ra[weather_day(cal, py, pday)];
            ++count;
        }
    }
    return sum / count;
}

// Highest daily maximum temperature of each phenological year, averaged over the years.
double mean_annual_tmax(const phen_calendar &cal, const metarr_struct &metarr)
{
    double sum = 0.0;
    for (int py = 0; py < cal.phenyears; ++py) {
        double year_max = metarr.tmax[weather_day(cal, py, 0)];
        for (int pday = 1; pday < NDAYS_OF_YEAR; ++pday) {
            year_max = std::max(year_max, metarr.tmax[weather_day(cal, py, pday)]);
        }
        sum += year_max;
    }
    return sum / cal.phenyears;
}

double mean_tmin_of_phenyears(const phen_calendar &cal, const metarr_struct &metarr)
{
    double sum = 0.0;
    for (int py = 0; py < cal.phenyears; ++py) {
        for (int pday = 0; pday < NDAYS_OF_YEAR; ++pday) {
            sum += metarr.tmin[weather_day(cal, py, pday)];
        }
    }
    return sum / (static_cast<double>(cal.phenyears) * NDAYS_OF_YEAR);
}

// Temperature-sum threshold of grass onset: 900 +- 481 degree days, stepping steeply from
// the low to the high value around a mean temperature of grass_tmid.
double grass_temperature_sum_threshold(double mean_tavg)
{
    const double t1 = std::exp((mean_tavg - grass_tmid) * grass_a);
    const double step = std::isinf(t1) ? 1.0 : (t1 - 1.0) / (t1 + 1.0);
    return (grass_stsummax - grass_stsummin) * 0.5 * step + grass_stsummid;
}

// One phenological year of a grass or crop: the weather it needs, by day of the year.
struct grass_year {
    std::array<double, NDAYS_OF_YEAR> prcp{};
    std::array<double, NDAYS_OF_YEAR> tmin{};
    std::array<double, NDAYS_OF_YEAR> tmax{};
    std::array<double, NDAYS_OF_YEAR> tsoil{};
    std::array<double, NDAYS_OF_YEAR> tmin_smooth{};
};

double prcp_sum(const grass_year &year, int first, int last)
{
    double sum = 0.0;
    for (int d = first; d <= last; ++d) {
        sum += year.prcp[static_cast<std::size_t>(d)];
    }
    return sum;
}

// Offset of a grass year with the raw onset `onset`: the first summer drought day at least
// OFFSET_SEARCH_DELAY days after onset, failing that the first second-half day whose smoothed
// minimum temperature has fallen to the annual mean; -1 without either.
int grass_offset(const grass_year &year, int onset, double tmax_ann, double tmin_annavg)
{
    const int first = onset + OFFSET_SEARCH_DELAY;
    for (int pday = first; pday <= LAST_DAY; ++pday) {
        const double prcpprev = prcp_sum(year, pday - DROUGHT_PAST_DAYS, pday);
        const double prcpnext = prcp_sum(year, pday, std::min(pday + DROUGHT_NEXT_DAYS, LAST_DAY));
        if (prcpprev < grass_prcpprevcrit && prcpnext < grass_prcpnextcrit &&
            year.tmax[static_cast<std::size_t>(pday)] > tmax_ann) {
            return pday;
        }
    }
    for (int pday = std::max(first, MIDYEAR + 1); pday <= LAST_DAY; ++pday) {
        if (year.tmin_smooth[static_cast<std::size_t>(pday)] <= tmin_annavg) {
            return pday;
        }
    }
    return -1;
}

} // namespace

void woody_phenology_rule(const phen_calendar &cal, const metarr_struct &metarr,
                          std::vector<int> &onday, std::vector<int> &offday)
{
    const std::size_t ndays = record_days(cal);
    double tsum = 0.0;
    for (std::size_t i = 0; i < ndays; ++i) {
        tsum += (metarr.tmax[i] + metarr.tmin[i]) / 2.0;
    }
    const double mean_tavg = tsum / static_cast<double>(ndays);
    const double onset_critsum = std::exp(ONSET_CRITSUM_BASE + ONSET_CRITSUM_SLOPE * mean_tavg);
    const double fall_tavg = fall_soil_temperature(cal, metarr);

    for (int py = 0; py < cal.phenyears; ++py) {
        int onset = -1;
        int offset = -1;
        double sum_soilt = 0.0;
        for (int pday = 0; pday < NDAYS_OF_YEAR && offset < 0; ++pday) {
            const std::size_t day = weather_day(cal, py, pday);
            const double phensoilt = metarr.tavg11_ra[day];
            const double phendayl = metarr.dayl[day];
            if (onset < 0) {
                if (phensoilt > 0.0) {
                    sum_soilt += phensoilt;
                }
                if (sum_soilt >= onset_critsum) {
                    onset = pday;
                }
            }
            if (onset >= 0 && pday > MIDYEAR &&
                ((phendayl <= critdayl && phensoilt <= fall_tavg) ||
                 phensoilt <= OFFSET_FROST_TSOIL)) {
                offset = pday;
            }
        }
        const auto y = static_cast<std::size_t>(py);
        if (onset < 0) {
            onday[y] = -1;
            offday[y] = -1;
            continue;
        }
        onday[y] = shifted_onset(onset);
        if (offset < 0 || offset > LAST_DAY - SEASON_SHIFT) {
            offday[y] = LAST_DAY;
        } else {
            offday[y] = offset + SEASON_SHIFT;
        }
    }
}

int nonwoody_phenology_rule(const phen_calendar &cal, const metarr_struct &metarr,
                            std::vector<int> &onday, std::vector<int> &offday)
{
    const std::size_t ndays = record_days(cal);
    const double mean_tavg = record_mean(metarr.tday, ndays);
    double prcp_total = 0.0;
    for (std::size_t i = 0; i < ndays; ++i) {
        prcp_total += metarr.prcp[i];
    }
    const double grass_stsumcrit = grass_temperature_sum_threshold(mean_tavg);
    const double grass_prcpcrit = prcp_total / cal.metyears * grass_k;
    const double tmax_ann = GRASS_TMAX_FRACTION * mean_annual_tmax(cal, metarr);
    const double tmin_annavg = mean_tmin_of_phenyears(cal, metarr);

    int status = 0;
    grass_year year;
    for (int py = 0; py < cal.phenyears; ++py) {
        int onset = -1;
        double sum_soilt = 0.0;
        double sum_prcp = 0.0;
        for (int pday = 0; pday < NDAYS_OF_YEAR; ++pday) {
            const std::size_t day = weather_day(cal, py, pday);
            const auto d = static_cast<std::size_t>(pday);
            year.prcp[d] = metarr.prcp[day];
            year.tmin[d] = metarr.tmin[day];
            year.tmax[d] = metarr.tmax[day];
            year.tsoil[d] = metarr.tavg11_ra[day];
            if (onset < 0) {
                if (year.tsoil[d] > 0.0) {
                    sum_soilt += year.tsoil[d];
                }
                sum_prcp += year.prcp[d];
                if (sum_soilt >= grass_stsumcrit && sum_prcp >= grass_prcpcrit) {
                    onset = pday;
                }
            }
        }
        const auto y = static_cast<std::size_t>(py);
        if (onset < 0) {
            onday[y] = -1;
            offday[y] = -1;
            continue;
        }
        if (boxcar_smooth(year.tmin.data(), year.tmin_smooth.data(), NDAYS_OF_YEAR,
                          TMIN_SMOOTH_WINDOW, 0) != 0) {
            con_print("Error in prephenology() call to boxcar()\n");
            status = 1;
            onday[y] = -1;
            offday[y] = -1;
            continue;
        }
        const int offset = grass_offset(year, onset, tmax_ann, tmin_annavg);
        onday[y] = shifted_onset(onset);
        offday[y] = (offset < 0) ? LAST_DAY : offset;
    }
    return status;
}

} // namespace zan
