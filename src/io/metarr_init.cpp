// Whole-run weather arrays: reads the daily records of the weather file (after its header
// lines), applies the climate-change scenario, and derives the daily mean temperature, PAR,
// the radiation-adjusted temperature and the running averages used by soil temperature and
// phenology. Reads the open weather file, the scenario and the surface albedo; writes metarr.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "decimal.h"
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

namespace {

constexpr int MAX_YEARS = std::numeric_limits<int>::max() / NDAYS_OF_YEAR; // int day indices
constexpr double PAR_SHARE = 0.45;    // share of PAR in shortwave radiation (-)
constexpr double J_PER_MJ = 1.0e6;    // J/MJ
constexpr double TEMPRAD_COEF = 0.03; // m2/MJ, weight of daily shortwave in the
                                      // radiation-adjusted temperature
constexpr int TAVG11_WINDOW = 11;     // days, linearly weighted
constexpr int TAVG30_WINDOW = 30;     // days
constexpr int TAVG10_WINDOW = 10;     // days
constexpr int F_TEMPRAD_WINDOW = 5;   // days
constexpr int WEIGHTED = 1;
constexpr int UNWEIGHTED = 0;

// The nine numbers of one record, in file order.
enum field : int { YEAR, YDAY, TMAX, TMIN, TDAY, PRCP, VPD, SRAD, DAYL, N_FIELDS };
constexpr const char *FIELD_NAMES[N_FIELDS] = {"year", "day", "Tmax", "Tmin",     "Tday",
                                               "prcp", "VPD", "srad", "daylength"};

using met_record = std::array<double, N_FIELDS>;

// Allocates the fourteen arrays in their fixed order, stopping at the first failure.
int allocate_arrays(metarr_struct &m, std::size_t ndays)
{
    struct named_array {
        std::vector<double> *array;
        const char *failure;
    };
    const named_array arrays[] = {
        {&m.tmax, "Error allocating for tmax array"},
        {&m.tmin, "Error allocating for tmin array"},
        {&m.prcp, "Error allocating for prcp array"},
        {&m.vpd, "Error allocating for vpd array"},
        {&m.tday, "Error allocating for tday array"},
        {&m.tavg, "Error allocating for tavg11 array"},
        {&m.tavg11_ra, "Error allocating for tavg11_ra array"},
        {&m.tavg30_ra, "Error allocating for tavg30_ra array"},
        {&m.tavg10_ra, "Error allocating for tavg10_ra array"},
        {&m.F_temprad, "Error allocating for F_temprad array"},
        {&m.F_temprad_ra, "Error allocating for F_temprad_ra array"},
        {&m.swavgfd, "Error allocating for swavgfd array"},
        {&m.par, "Error allocating for par array"},
        {&m.dayl, "Error allocating for dayl array"},
    };
    for (const named_array &a : arrays) {
        try {
            a.array->assign(ndays, 0.0);
        } catch (const std::bad_alloc &) {
            con_print("%s\n", a.failure);
            return 1;
        }
    }
    return 0;
}

// The weather data after the header lines, read from the file in one go, and the reading
// position in them. Reading numbers from memory rather than one character at a time from the
// stream makes a weather year cost a few microseconds.
struct met_text {
    const std::string &name; // the file name as the INI file gives it, for messages
    std::string data;
    std::size_t pos = 0;
};

// White space as the "C" locale defines it.
constexpr bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the rest of the open weather file; a read error ends the data where it occurred, as
// the end of the file would.
void read_rest(file &metf, met_text &text)
{
    std::FILE *f = metf.ptr.get();
    if (f == nullptr) {
        return;
    }
    const long start = std::ftell(f);
    if (start >= 0 && std::fseek(f, 0, SEEK_END) == 0) {
        const long end = std::ftell(f);
        if (end > start) {
            text.data.reserve(static_cast<std::size_t>(end - start));
        }
        std::fseek(f, start, SEEK_SET);
    }
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        text.data.append(buffer, got);
    }
}

// The outcome of reading one number.
enum class number_read { ok, data_ended, not_a_number };

// Reads the next number, which must fill its whole token. A token that does not start with a
// number gets the reading layer's message; a number followed by other characters does not.
number_read read_number(met_text &t, double &value)
{
    const std::string &d = t.data;
    std::size_t i = t.pos;
    while (i < d.size() && is_blank(d[i])) {
        ++i;
    }
    // The usual case: a plain decimal number that fills its whole token.
    if (const std::size_t plain = plain_decimal_prefix(d.data() + i, d.size() - i, value);
        plain > 0 && (i + plain == d.size() || is_blank(d[i + plain]))) {
        t.pos = i + plain;
        return number_read::ok;
    }
    std::size_t end = i;
    while (end < d.size() && !is_blank(d[end])) {
        ++end;
    }
    // Only the first TOKEN_KEPT_MAX characters of a token are taken as the number, as the
    // reading layer does.
    const std::size_t used =
        (end > i) ? number_prefix(d.data() + i, std::min(end - i, TOKEN_KEPT_MAX), value) : 0;
    if (used == 0) {
        con_print("Error reading double value from %s\n", t.name.c_str());
        t.pos = i;
        return end > i ? number_read::not_a_number : number_read::data_ended;
    }
    t.pos = i + used;
    return t.pos == end ? number_read::ok : number_read::not_a_number;
}

// Reads the record of weather day `day`. The end of the data is reported by the field at
// which it came; a value that is not a number (a word, "nan", "inf", or a number followed by
// other characters) rejects the file, naming the record.
int read_record(met_text &t, int day, met_record &rec)
{
    for (int k = 0; k < N_FIELDS; ++k) {
        double value = 0.0;
        const number_read got = read_number(t, value);
        if (got == number_read::ok) {
            rec[static_cast<std::size_t>(k)] = value;
            continue;
        }
        if (got == number_read::data_ended) {
            if (k == YEAR) {
                con_print("Error reading year field: metarr_init()\n");
            } else if (k == DAYL) {
                con_print("Error reading met file, metv_init()\n");
            } else {
                con_print("Error reading met file, metarr_init()\n");
            }
        } else {
            con_print("Error reading met file, metarr_init()\n");
            con_print("Not a finite number for %s in record %d of the met data (met year index "
                      "%d, day of year index %d)\n",
                      FIELD_NAMES[k], day + 1, day / NDAYS_OF_YEAR, day % NDAYS_OF_YEAR);
        }
        return 1;
    }
    return 0;
}

// Stores one record with the scenario applied. The daily mean, PAR and the radiation-adjusted
// temperature use the temperatures and radiation of the file; the radiation-adjusted value is
// carried from day to day with the surface albedo as the weight of the previous day.
void store_day(const met_record &rec, const climchange_struct &scc, double sw_alb, std::size_t i,
               metarr_struct &m)
{
    const double tmax = rec[TMAX];
    const double tmin = rec[TMIN];
    const double srad = rec[SRAD];
    const double dayl = rec[DAYL];
    m.tmax[i] = tmax + scc.s_tmax;
    m.tmin[i] = tmin + scc.s_tmin;
    m.tday[i] = rec[TDAY];
    m.prcp[i] = scc.s_prcp * rec[PRCP];
    m.vpd[i] = scc.s_vpd * rec[VPD];
    m.swavgfd[i] = scc.s_swavgfd * srad;
    m.dayl[i] = dayl;
    const double tavg = (tmax + tmin) / 2.0;
    m.tavg[i] = tavg;
    m.par[i] = srad * PAR_SHARE * scc.s_swavgfd;

    const double sw_MJ = srad * dayl / J_PER_MJ; // daily shortwave, MJ/m2
    const double k = std::sqrt(TEMPRAD_COEF * sw_MJ);
    const double temprad = tavg + k * (tmax - tavg);
    m.F_temprad[i] = (i == 0) ? temprad : temprad * (1.0 - sw_alb) + sw_alb * m.F_temprad[i - 1];
}

// The running averages over the whole multi-year record (no wrapping from its end).
int running_averages(metarr_struct &m, int ndays)
{
    if (run_avg(m.tavg.data(), m.tavg11_ra.data(), ndays, TAVG11_WINDOW, WEIGHTED) != 0 ||
        run_avg(m.tavg.data(), m.tavg30_ra.data(), ndays, TAVG30_WINDOW, UNWEIGHTED) != 0 ||
        run_avg(m.tavg.data(), m.tavg10_ra.data(), ndays, TAVG10_WINDOW, UNWEIGHTED) != 0 ||
        run_avg(m.F_temprad.data(), m.F_temprad_ra.data(), ndays, F_TEMPRAD_WINDOW, UNWEIGHTED) !=
            0) {
        con_print("Error: run_avg() in metv_init \n");
        return 1;
    }
    return 0;
}

} // namespace

int metarr_init(file &metf, metarr_struct &metarr, const climchange_struct &scc,
                const siteconst_struct &sitec, int nyears)
{
    if (nyears < 1 || nyears > MAX_YEARS) {
        con_print("Error in metarr_init(): number of met years must be between 1 and %d (read "
                  "%d)\n",
                  MAX_YEARS, nyears);
        return 1;
    }
    const int ndays = nyears * NDAYS_OF_YEAR;
    if (allocate_arrays(metarr, static_cast<std::size_t>(ndays)) != 0) {
        return 1;
    }
    met_text text{metf.name, {}, 0};
    read_rest(metf, text);
    for (int day = 0; day < ndays; ++day) {
        met_record rec{};
        if (read_record(text, day, rec) != 0) {
            return 1;
        }
        if (rec[PRCP] < 0.0 || rec[VPD] < 0.0 || rec[SRAD] < 0.0 || rec[DAYL] < 0.0) {
            con_print("Error in met file: negative prcp/vpd/swavgfd/dayl, metv_init()\n");
            return 1;
        }
        store_day(rec, scc, sitec.sw_alb, static_cast<std::size_t>(day), metarr);
    }
    return running_averages(metarr, ndays);
}

} // namespace zan
