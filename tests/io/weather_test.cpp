// The weather input: the MET_INPUT and CLIM_CHANGE sections, the whole-run weather arrays with
// their derived running averages, the smoothing routines, the day's weather step and the air
// pressure, against hand-computed values.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "test_util.h"
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"
#include "zan/run_files.h"
#include "zan/weather_cache.h"

namespace zan {
namespace {

using test::open_text;
using test::scratch_dir;
using test::write_text;

// Replaces "{ini}", "{met}" and "{dir}" by the paths of the scratch directory.
std::string expand(std::string text, const scratch_dir &dir)
{
    const std::pair<std::string, std::string> keys[] = {
        {"{ini}", dir / "run.ini"}, {"{met}", dir / "met.txt"}, {"{dir}", dir.path().string()}};
    for (const auto &[key, value] : keys) {
        for (auto pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos)) {
            text.replace(pos, key.size(), value);
            pos += value.size();
        }
    }
    return text;
}

using record = std::vector<std::string>; // the nine fields of one weather record, as written

// Record i of the fixture series: Tmax = i + 5, Tmin = i - 5 (so the daily mean is i),
// Tday = i + 2, prcp 0.5 cm, VPD 400 Pa, srad 300 W/m2, daylength 40000 s.
record fixture_record(int i)
{
    return {std::to_string(1990 + i / NDAYS_OF_YEAR),
            std::to_string(i % NDAYS_OF_YEAR + 1),
            std::to_string(i + 5),
            std::to_string(i - 5),
            std::to_string(i + 2),
            "0.5",
            "400",
            "300",
            "40000"};
}

std::vector<record> fixture_records(int ndays)
{
    std::vector<record> records;
    for (int i = 0; i < ndays; ++i) {
        records.push_back(fixture_record(i));
    }
    return records;
}

// Two header lines with a blank line between them, then the records; every odd record is
// split over two lines and uses tabs, since line breaks carry no meaning in the data.
std::string weather_text(const std::vector<record> &records, const std::string &tail = "")
{
    std::string text = "Site: test fixture\n\nyear yday Tmax Tmin Tday prcp VPD srad daylen\n";
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (std::size_t k = 0; k < records[i].size(); ++k) {
            const bool odd = i % 2 == 1;
            text += records[i][k];
            text += (k + 1 == records[i].size()) ? "\n" : (odd && k == 4) ? "\n" : odd ? "\t" : " ";
        }
    }
    return text + tail;
}

struct weather_result {
    int status = -1;
    std::string out;
    metarr_struct metarr;
};

// Reads the MET_INPUT section naming {met} and then the weather arrays, as the entry point does.
weather_result read_weather(const scratch_dir &dir, const std::string &met_text, int nyears,
                            const climchange_struct &scc, double sw_alb = 0.2)
{
    if (test::read_text(dir / "met.txt") != met_text) { // an unchanged file is left alone
        write_text(dir / "met.txt", met_text);
    }
    file ini = open_text(dir / "run.ini", expand("MET_INPUT\n{met}\n2 header lines\n", dir));
    point_struct point;
    siteconst_struct sitec;
    sitec.sw_alb = sw_alb;
    weather_result r;
    console_capture capture(r.out);
    r.status = met_init(ini, point);
    if (r.status == 0) {
        r.status = metarr_read(point.metf, r.metarr, scc, sitec, nyears);
    }
    return r;
}

climchange_struct neutral()
{
    climchange_struct scc;
    scc.s_prcp = 1.0;
    scc.s_vpd = 1.0;
    scc.s_swavgfd = 1.0;
    return scc;
}

struct message_case {
    const char *what;
    std::string text;
    int status;
    std::string expected;
};

// ---------------------------------------------------------------------------------------------
// MET_INPUT and CLIM_CHANGE

TEST(WeatherSections, MetInputOpensFileAndSkipsHeaderLines)
{
    const std::string long_token(300, 'h'); // a header token longer than any file name
    // Three lines of text: the header count reaches the data line and then the end of file.
    const std::string met = "title\n\n" + long_token + " units\n1990 1 5\n";
    const message_case cases[] = {
        {"two header lines, blank line not counted", "MET_INPUT\n{met} weather\n2\n", 0, ""},
        {"keyword", "met_input\n", 1, "Expecting keyword --> MET_INPUT in file {ini}\n"},
        {"no keyword", "", 1,
         "Error reading string value from {ini}\nError reading keyword for met file: "
         "met_init()\n"},
        {"file missing", "MET_INPUT\n{dir}/none.txt\n2\n", 1,
         "Can't open {dir}/none.txt for ascii read\nError opening met data file: met_init()\n"},
        {"header count", "MET_INPUT\n{met}\ntwo\n", 1,
         "Error reading int value from {ini} \nError reading number of met file header lines: "
         "met_init()\n"},
        {"negative header count", "MET_INPUT\n{met}\n-1\n", 1,
         "Error in met_init(): number of met file header lines must not be negative (read "
         "-1)\n"},
        {"more header lines than the file holds", "MET_INPUT\n{met}\n5\n", 1,
         "Error reading string value from {met}\nError reading met file header line #4\n"},
    };
    for (const auto &c : cases) {
        scratch_dir dir;
        write_text(dir / "met.txt", met);
        file ini = open_text(dir / "run.ini", expand(c.text, dir));
        point_struct point;
        std::string out;
        int status = -1;
        {
            console_capture capture(out);
            status = met_init(ini, point);
        }
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(out, expand(c.expected, dir)) << c.what;
        if (status == 0) {
            int year = 0;
            ASSERT_EQ(scan_array(point.metf, year, 0), 0);
            EXPECT_EQ(year, 1990) << "first token after the header";
        }
    }
}

TEST(WeatherSections, ClimChangeMessagesAndValues)
{
    const message_case cases[] = {
        {"neutral", "CLIM_CHANGE\n0 tmax\n0 tmin\n1 prcp\n1 vpd\n1 swavgfd\n", 0, ""},
        {"zero multipliers accepted", "CLIM_CHANGE\n2\n-1\n0\n0\n0\n", 0, ""},
        {"keyword", "CLIM\n", 1, "Expecting keyword --> CLIM_CHANGE in {ini}\n"},
        {"no keyword", "", 1,
         "Error reading string value from {ini}\nError reading keyword, scc_init()\n"},
        {"tmax", "CLIM_CHANGE\n+\n", 1,
         "Error reading double value from {ini}\nError reading scalar for tmax, scc_init()\n"},
        {"tmin", "CLIM_CHANGE\n0\n", 1,
         "Error reading double value from {ini}\nError reading scalar for tmin, scc_init()\n"},
        {"prcp", "CLIM_CHANGE\n0\n0\nx\n", 1,
         "Error reading double value from {ini}\nError reading scalar for prcp, scc_init()\n"},
        {"vpd", "CLIM_CHANGE\n0\n0\n1\nx\n", 1,
         "Error reading double value from {ini}\nError reading scalar for vpd, scc_init()\n"},
        {"swavgfd", "CLIM_CHANGE\n0\n0\n1\n1\nx\n", 1,
         "Error reading double value from {ini}\nError reading scalar for swavgfd, "
         "scc_init()\n"},
        {"all three multipliers negative", "CLIM_CHANGE\n0\n0\n-1\n-0.5\n-2\n", 1,
         "Error in scc_init(): prcp scalar must be positive\n"
         "Error in scc_init(): vpd scalar must be positive\n"
         "Error in scc_init(): swavgfd scalar must be positive\n"},
        {"checked after a failed line", "CLIM_CHANGE\n0\n0\n-1\nx\n", 1,
         "Error reading double value from {ini}\nError reading scalar for vpd, scc_init()\n"
         "Error in scc_init(): prcp scalar must be positive\n"},
        {"shift not a number", "CLIM_CHANGE\nnan\n", 1,
         "Error reading double value from {ini}\nError reading scalar for tmax, scc_init()\n"},
    };
    for (const auto &c : cases) {
        scratch_dir dir;
        file ini = open_text(dir / "run.ini", c.text);
        climchange_struct scc;
        std::string out;
        int status = -1;
        {
            console_capture capture(out);
            status = scc_init(ini, scc);
        }
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(out, expand(c.expected, dir)) << c.what;
    }
    scratch_dir dir;
    file ini = open_text(dir / "run.ini", "CLIM_CHANGE\n2\n-1.5\n0.5\n2\n0.8\n");
    climchange_struct scc;
    ASSERT_EQ(scc_init(ini, scc), 0);
    EXPECT_DOUBLE_EQ(scc.s_tmax, 2.0);
    EXPECT_DOUBLE_EQ(scc.s_tmin, -1.5);
    EXPECT_DOUBLE_EQ(scc.s_prcp, 0.5);
    EXPECT_DOUBLE_EQ(scc.s_vpd, 2.0);
    EXPECT_DOUBLE_EQ(scc.s_swavgfd, 0.8);
}

// ---------------------------------------------------------------------------------------------
// Weather arrays

constexpr int TWO_YEARS = 2 * NDAYS_OF_YEAR;

TEST(WeatherArrays, DerivedArraysMatchHandComputedSeries)
{
    scratch_dir dir;
    const weather_result r =
        read_weather(dir, weather_text(fixture_records(TWO_YEARS)), 2, neutral(), 0.2);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    const metarr_struct &m = r.metarr;
    ASSERT_EQ(m.tavg.size(), static_cast<std::size_t>(TWO_YEARS));
    // Stored values: the fixture's own numbers; par = 0.45 x 300.
    EXPECT_DOUBLE_EQ(m.tmax[400], 405.0);
    EXPECT_DOUBLE_EQ(m.tmin[400], 395.0);
    EXPECT_DOUBLE_EQ(m.tday[400], 402.0);
    EXPECT_DOUBLE_EQ(m.tavg[400], 400.0);
    EXPECT_DOUBLE_EQ(m.prcp[7], 0.5);
    EXPECT_DOUBLE_EQ(m.vpd[7], 400.0);
    EXPECT_DOUBLE_EQ(m.swavgfd[7], 300.0);
    EXPECT_DOUBLE_EQ(m.par[7], 135.0);
    EXPECT_DOUBLE_EQ(m.dayl[7], 40000.0);

    // Running averages of tavg[i] = i. Unweighted: the mean of days max(0, k-w+1) .. k, so
    // k/2 while the window fills and k - (w-1)/2 after; no restart at the year boundary (365).
    // Weighted 11-day: day k-10+j weighs j+1; k=1: 11*1/21; k=2: (10*1+11*2)/30; k>=10:
    // k - 10 + (sum j^2 + sum j, j=0..10)/66 = k - 10 + 440/66.
    struct average_case {
        const std::vector<double> &array;
        int k;
        double expected;
    };
    const average_case averages[] = {
        {m.tavg10_ra, 0, 0.0},           {m.tavg10_ra, 3, 1.5},
        {m.tavg10_ra, 9, 4.5},           {m.tavg10_ra, 366, 361.5},
        {m.tavg30_ra, 28, 14.0},         {m.tavg30_ra, 29, 14.5},
        {m.tavg30_ra, 365, 350.5},       {m.tavg11_ra, 0, 0.0},
        {m.tavg11_ra, 1, 11.0 / 21.0},   {m.tavg11_ra, 2, 32.0 / 30.0},
        {m.tavg11_ra, 10, 440.0 / 66.0}, {m.tavg11_ra, 700, 690.0 + 440.0 / 66.0},
    };
    for (const auto &a : averages) {
        EXPECT_NEAR(a.array[static_cast<std::size_t>(a.k)], a.expected, 1e-9) << "day " << a.k;
    }

    // Radiation-adjusted temperature: sw = 300 x 40000 / 1e6 = 12 MJ/m2, k = sqrt(0.03 x 12)
    // = 0.6, T = i + 0.6 x 5 = i + 3; F[0] = 3, F[i] = 0.8 T + 0.2 F[i-1] (albedo 0.2), whose
    // solution is F[i] = i + 2.75 + 0.25 x 0.2^i: 3.8, 4.76, ...
    EXPECT_NEAR(m.F_temprad[0], 3.0, 1e-12);
    EXPECT_NEAR(m.F_temprad[1], 3.8, 1e-12);
    EXPECT_NEAR(m.F_temprad[2], 4.76, 1e-12);
    EXPECT_NEAR(m.F_temprad[500], 502.75, 1e-9);
    // Five-day mean: (3 + 3.8 + 4.76) / 3 on day 2; days 496..500 average to 498 + 2.75.
    EXPECT_NEAR(m.F_temprad_ra[2], 11.56 / 3.0, 1e-12);
    EXPECT_NEAR(m.F_temprad_ra[500], 500.75, 1e-9);
}

TEST(WeatherArrays, ClimateChangeShiftsOnlyItsOwnArrays)
{
    scratch_dir dir;
    const std::string text = weather_text(fixture_records(NDAYS_OF_YEAR));
    const weather_result base = read_weather(dir, text, 1, neutral());
    climchange_struct scc;
    scc.s_tmax = 2.0;
    scc.s_tmin = -1.0;
    scc.s_prcp = 0.5;
    scc.s_vpd = 2.0;
    scc.s_swavgfd = 0.8;
    const weather_result shifted = read_weather(dir, text, 1, scc);
    ASSERT_EQ(base.status, 0) << base.out;
    ASSERT_EQ(shifted.status, 0) << shifted.out;
    const metarr_struct &m = shifted.metarr;
    // Day 40 of the fixture: Tmax 45, Tmin 35, prcp 0.5, VPD 400, srad 300.
    EXPECT_DOUBLE_EQ(m.tmax[40], 47.0);
    EXPECT_DOUBLE_EQ(m.tmin[40], 34.0);
    EXPECT_DOUBLE_EQ(m.prcp[40], 0.25);
    EXPECT_DOUBLE_EQ(m.vpd[40], 800.0);
    EXPECT_DOUBLE_EQ(m.swavgfd[40], 240.0);
    EXPECT_DOUBLE_EQ(m.par[40], 300.0 * 0.45 * 0.8);
    // The daily mean, the daylight temperature, the day length and every average derived from
    // them use the file's values.
    EXPECT_EQ(m.tavg, base.metarr.tavg);
    EXPECT_EQ(m.tday, base.metarr.tday);
    EXPECT_EQ(m.dayl, base.metarr.dayl);
    EXPECT_EQ(m.tavg11_ra, base.metarr.tavg11_ra);
    EXPECT_EQ(m.tavg10_ra, base.metarr.tavg10_ra);
    EXPECT_EQ(m.tavg30_ra, base.metarr.tavg30_ra);
    EXPECT_EQ(m.F_temprad, base.metarr.F_temprad);
    EXPECT_EQ(m.F_temprad_ra, base.metarr.F_temprad_ra);
}

TEST(WeatherArrays, ShortFileFailsAtTheFieldWhereTheDataEnd)
{
    struct short_case {
        const char *partial; // what follows the first 364 complete records
        std::string expected;
    };
    const short_case cases[] = {
        {"", "Error reading double value from {met}\nError reading year field: metarr_init()\n"},
        {"1990 365 369", "Error reading double value from {met}\n"
                         "Error reading met file, metarr_init()\n"},
        {"1990 365 369 359 366 0.5 400 300\n", "Error reading double value from {met}\n"
                                               "Error reading met file, metv_init()\n"},
    };
    for (const auto &c : cases) {
        scratch_dir dir;
        const weather_result r = read_weather(
            dir, weather_text(fixture_records(NDAYS_OF_YEAR - 1), c.partial), 1, neutral());
        EXPECT_EQ(r.status, 1) << c.partial;
        EXPECT_EQ(r.out, expand(c.expected, dir)) << c.partial;
    }
}

TEST(WeatherArrays, ValueThatIsNotANumberRejectsTheFileNamingTheRecord)
{
    struct bad_case {
        int day;
        int field;
        const char *token;
        std::string expected;
    };
    const std::string layer = "Error reading double value from {met}\n";
    const std::string met = "Error reading met file, metarr_init()\n";
    const bad_case cases[] = {
        {5, 3, "abc",
         layer + met +
             "Not a finite number for Tmin in record 6 of the met data (met year index 0, day of "
             "year index 5)\n"},
        {369, 5, "nan",
         layer + met +
             "Not a finite number for prcp in record 370 of the met data (met year index 1, "
             "day of year index 4)\n"},
        {0, 2, "12.5x",
         met + "Not a finite number for Tmax in record 1 of the met data (met year index 0, day "
               "of year index 0)\n"},
        {729, 8, "inf",
         layer + met +
             "Not a finite number for daylength in record 730 of the met data (met year index "
             "1, day of year index 364)\n"},
        {7, 4, "12.5e",
         met + "Not a finite number for Tday in record 8 of the met data (met year index 0, day "
               "of year index 7)\n"},
        {8, 6, "4.0.0",
         met + "Not a finite number for VPD in record 9 of the met data (met year index 0, day "
               "of year index 8)\n"},
        {10, 0, "y1990",
         layer + met +
             "Not a finite number for year in record 11 of the met data (met year index 0, day "
             "of year index 10)\n"},
    };
    for (const auto &c : cases) {
        scratch_dir dir;
        auto records = fixture_records(TWO_YEARS);
        records[static_cast<std::size_t>(c.day)][static_cast<std::size_t>(c.field)] = c.token;
        const weather_result r = read_weather(dir, weather_text(records), 2, neutral());
        EXPECT_EQ(r.status, 1) << c.token;
        EXPECT_EQ(r.out, expand(c.expected, dir)) << c.token;
    }
}

// Runs of one process that read the same weather file the same way share one reading; another
// scenario, albedo or file content is a reading of its own, and a failed reading is not kept.
TEST(WeatherCache, IdenticalReadingsAreSharedOthersAreNot)
{
    scratch_dir dir;
    run_files setting;
    setting.weather = std::make_shared<weather_cache>(std::size_t{1} << 30);
    const run_files_scope scope(setting);
    const std::string text = weather_text(fixture_records(TWO_YEARS));
    const weather_result first = read_weather(dir, text, 2, neutral());
    ASSERT_EQ(first.status, 0) << first.out;
    const weather_result again = read_weather(dir, text, 2, neutral());
    EXPECT_EQ(setting.weather->entries(), 1U);
    EXPECT_EQ(again.metarr.F_temprad_ra, first.metarr.F_temprad_ra);

    climchange_struct warmer = neutral();
    warmer.s_tmax = 1.0;
    const weather_result warm = read_weather(dir, text, 2, warmer);
    EXPECT_EQ(setting.weather->entries(), 2U);
    EXPECT_EQ(warm.metarr.tmax[0], first.metarr.tmax[0] + 1.0);
    EXPECT_NE(read_weather(dir, text, 2, neutral(), 0.3).metarr.F_temprad, first.metarr.F_temprad);
    EXPECT_EQ(setting.weather->entries(), 3U);

    auto records = fixture_records(TWO_YEARS);
    records[0][2] = "35";
    const weather_result changed = read_weather(dir, weather_text(records), 2, neutral());
    EXPECT_EQ(changed.metarr.tmax[0], 35.0);
    EXPECT_EQ(setting.weather->entries(), 4U);
    const weather_result short_file = read_weather(dir, text, 3, neutral());
    EXPECT_EQ(short_file.status, 1);
    EXPECT_EQ(setting.weather->entries(), 4U);
}

// The weather reader's own conversion of the plain decimals that fill weather files gives
// the value of the general conversion, bit for bit; other forms go the general way.
TEST(NumberReading, EveryDecimalFormConvertsAsTheGeneralConversion)
{
    std::vector<std::string> tokens = {"0",
                                       "-0.0",
                                       "7.90",
                                       "-12.345",
                                       "27570.5",
                                       "1.",
                                       ".5",
                                       "1e3",
                                       "+5",
                                       "-2.5E-3",
                                       "0.1",
                                       "0.3",
                                       "1.0000000000000002",
                                       "123456789012345",
                                       "1234567890123456",
                                       "9007199254740993",
                                       "0.000000000000000000000001"};
    std::uint64_t seed = 42;
    for (int i = 0; i < 20000; ++i) { // pseudo-random plain decimals of 1 to 17 digits
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const int n_int = 1 + static_cast<int>((seed >> 33) % 9);
        const int n_frac = static_cast<int>((seed >> 40) % 9);
        std::string t = ((seed >> 50) & 1) != 0 ? "-" : "";
        std::uint64_t digits = seed;
        for (int k = 0; k < n_int + n_frac; ++k, digits /= 10) {
            if (k == n_int) {
                t += '.';
            }
            t += static_cast<char>('0' + digits % 10);
        }
        tokens.push_back(t);
    }
    for (const std::string &t : tokens) {
        double fast = -1.0;
        const std::size_t used = number_prefix(t.data(), t.size(), fast);
        double general = -1.0;
        const std::size_t from = t[0] == '+' ? 1 : 0;
        const auto r = std::from_chars(t.data() + from, t.data() + t.size(), general);
        ASSERT_EQ(r.ec, std::errc()) << t;
        EXPECT_EQ(used, static_cast<std::size_t>(r.ptr - t.data())) << t;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(general)) << t;
    }
}

TEST(WeatherArrays, NegativePrecipitationVpdRadiationOrDaylengthFailZeroIsAccepted)
{
    struct sign_case {
        std::vector<int> fields; // fields of record 100 replaced by `value`
        const char *value;
        int status;
    };
    const sign_case cases[] = {
        {{5}, "-0.1", 1}, {{6}, "-1", 1}, {{7}, "-1", 1}, {{8}, "-1", 1}, {{5, 6, 7, 8}, "0", 0},
    };
    for (const auto &c : cases) {
        scratch_dir dir;
        auto records = fixture_records(NDAYS_OF_YEAR);
        for (int f : c.fields) {
            records[100][static_cast<std::size_t>(f)] = c.value;
        }
        const weather_result r = read_weather(dir, weather_text(records), 1, neutral());
        EXPECT_EQ(r.status, c.status) << c.fields[0] << " " << c.value;
        EXPECT_EQ(r.out, c.status == 0 ? ""
                                       : "Error in met file: negative prcp/vpd/swavgfd/dayl, "
                                         "metv_init()\n");
    }
}

// ---------------------------------------------------------------------------------------------
// Running average and centred smoothing

TEST(RunningAverage, WeightsWindowAndLimits)
{
    // A unit pulse on day 20 through the weighted 11-day window: day k sees the pulse at
    // window position 20 - k + 10 with weight 20 - k + 11, out of 1 + 2 + ... + 11 = 66.
    std::vector<double> pulse(40, 0.0);
    pulse[20] = 1.0;
    std::vector<double> out(40, -1.0);
    ASSERT_EQ(run_avg(pulse.data(), out.data(), 40, 11, 1), 0);
    EXPECT_DOUBLE_EQ(out[19], 0.0);
    EXPECT_DOUBLE_EQ(out[20], 11.0 / 66.0);
    EXPECT_DOUBLE_EQ(out[25], 6.0 / 66.0);
    EXPECT_DOUBLE_EQ(out[30], 1.0 / 66.0);
    EXPECT_DOUBLE_EQ(out[31], 0.0);

    // A window of exactly n: shrinking windows at the start. Unweighted {1, 1.5, 3};
    // weighted: 1, (2x1 + 3x2)/5, (1x1 + 2x2 + 3x6)/6.
    const double three[] = {1.0, 2.0, 6.0};
    double avg[3] = {};
    ASSERT_EQ(run_avg(three, avg, 3, 3, 0), 0);
    EXPECT_DOUBLE_EQ(avg[0], 1.0);
    EXPECT_DOUBLE_EQ(avg[1], 1.5);
    EXPECT_DOUBLE_EQ(avg[2], 3.0);
    ASSERT_EQ(run_avg(three, avg, 3, 3, 1), 0);
    EXPECT_DOUBLE_EQ(avg[1], 8.0 / 5.0);
    EXPECT_DOUBLE_EQ(avg[2], 23.0 / 6.0);

    std::string msg;
    console_capture capture(msg);
    EXPECT_EQ(run_avg(three, avg, 3, 4, 0), 1);
    EXPECT_EQ(msg, "Error: averaging window longer than input array\n");
    msg.clear();
    EXPECT_EQ(run_avg(three, avg, 3, 0, 0), 1);
    EXPECT_EQ(msg, "Error: averaging window must hold at least one value (run_avg)\n");
}

TEST(BoxcarSmooth, EvenWindowUsesTheNextOddWidth)
{
    std::vector<double> in;
    for (int i = 1; i <= 12; ++i) {
        in.push_back(i);
    }
    struct smooth_case {
        int w;
        int w_flag;
        int i;
        double expected;
    };
    // Hand-computed on 1..12. Width 5 unweighted: ends (1+2+3)/3 and (10+11+12)/3, one in
    // (1+2+3+4)/4, middle 6. Width 3 triangular (1, 2, 1): (2x1 + 1x2)/3 at the start,
    // (5 + 2x6 + 7)/4 = 6, (1x11 + 2x12)/3 at the end.
    const smooth_case cases[] = {
        {4, 0, 0, 2.0},         {4, 0, 1, 2.5},       {4, 0, 5, 6.0},
        {4, 0, 11, 11.0},       {2, 1, 0, 4.0 / 3.0}, {2, 1, 5, 6.0},
        {2, 1, 11, 35.0 / 3.0}, {5, 0, 0, 2.0},       {3, 1, 0, 4.0 / 3.0},
    };
    for (const auto &c : cases) {
        std::vector<double> out(12, -1.0);
        ASSERT_EQ(boxcar_smooth(in.data(), out.data(), 12, c.w, c.w_flag), 0);
        EXPECT_DOUBLE_EQ(out[static_cast<std::size_t>(c.i)], c.expected)
            << "w " << c.w << " flag " << c.w_flag << " i " << c.i;
    }
    std::vector<double> even(12);
    std::vector<double> odd(12);
    ASSERT_EQ(boxcar_smooth(in.data(), even.data(), 12, 6, 1), 0); // 6 is 12 / 2: accepted
    std::string msg;
    console_capture capture(msg);
    EXPECT_EQ(boxcar_smooth(in.data(), odd.data(), 12, 7, 1), 1); // longer than half
    EXPECT_EQ(msg, "Boxcar window longer than 1/2 array length...\nResize window and try again\n");
}

// ---------------------------------------------------------------------------------------------
// Air pressure and the day's weather

TEST(AirPressure, StandardAtmosphere)
{
    struct pressure_case {
        double elev;
        double expected;
    };
    // 101325 x (1 - 0.0065 elev / 288.15)^5.255888756257755, evaluated with bc -l to 30 digits.
    const pressure_case cases[] = {
        {0.0, 101325.0},
        {1000.0, 89874.544576782504},
        {2000.0, 79495.169112352587},
        {-100.0, 102532.09732525260},
    };
    for (const auto &c : cases) {
        double pa = 0.0;
        ASSERT_EQ(atm_pres(c.elev, pa), 0);
        EXPECT_NEAR(pa, c.expected, 1e-9 * c.expected) << c.elev;
    }
    std::string msg;
    console_capture capture(msg);
    double pa = 0.0;
    EXPECT_EQ(atm_pres(50000.0, pa), 1);
    EXPECT_EQ(msg, "Error in atm_pres(): elevation 50000 m lies above the standard atmosphere\n");
}

// Two weather days written directly into the arrays.
metarr_struct two_days()
{
    metarr_struct m;
    m.tmax = {12.0, 20.0};
    m.tmin = {2.0, 10.0};
    m.tavg = {7.0, 15.0};
    m.tday = {9.0, 17.0};
    m.prcp = {0.5, 0.0};
    m.vpd = {500.0, 600.0};
    m.swavgfd = {250.0, 260.0};
    m.par = {112.5, 117.0};
    m.dayl = {40000.0, 41000.0};
    m.tavg11_ra = {7.0, 10.0};
    m.tavg10_ra = {7.0, 11.0};
    m.tavg30_ra = {7.0, 12.0};
    m.F_temprad = {8.0, 16.0};
    m.F_temprad_ra = {8.0, 12.0};
    return m;
}

TEST(DailyWeather, CopiesTheDayAndStartsTheSoilSurfaceOnTheFirstDay)
{
    const metarr_struct m = two_days();
    control_struct ctrl;
    siteconst_struct sitec;
    sitec.tair_annavg = 9.5; // site constant, distinct from the record mean below
    const epconst_struct epc;
    const planting_struct PLT;
    const harvesting_struct HRV;
    constexpr double record_mean = 10.0;
    struct first_day_case {
        double snoww;
        double surface; // tavg11_ra + f (record mean - tavg11_ra): 7 + 0.1 x 3, 7 + 0.2 x 3
    };
    for (const first_day_case c : {first_day_case{0.0, 7.3}, first_day_case{5.0, 7.6}}) {
        wstate_struct ws;
        ws.snoww = c.snoww;
        epvar_struct epv;
        metvar_struct metv;
        ASSERT_EQ(daymet(ctrl, m, sitec, epc, PLT, HRV, ws, epv, metv, record_mean, 0), 0);
        EXPECT_DOUBLE_EQ(metv.tsoil_surface, c.surface);
        EXPECT_DOUBLE_EQ(metv.tsoil_surface_pre, c.surface);
        EXPECT_DOUBLE_EQ(metv.tday_pre, 7.0); // (12 + 2) / 2
        EXPECT_DOUBLE_EQ(metv.prcp, 5.0);     // 0.5 cm = 5 kg/m2
        EXPECT_DOUBLE_EQ(metv.tnight, 5.5);   // (9 + 2) / 2
        EXPECT_DOUBLE_EQ(metv.tsoil[N_SOILLAYERS - 1], 9.5);
    }

    // Any later day leaves the surface and previous-day values to the soil routines.
    wstate_struct ws;
    epvar_struct epv;
    metvar_struct metv;
    metv.tsoil_surface = -1.0;
    metv.tsoil_surface_pre = -2.0;
    metv.tday_pre = -3.0;
    ASSERT_EQ(daymet(ctrl, m, sitec, epc, PLT, HRV, ws, epv, metv, record_mean, 1), 0);
    EXPECT_DOUBLE_EQ(metv.tsoil_surface, -1.0);
    EXPECT_DOUBLE_EQ(metv.tsoil_surface_pre, -2.0);
    EXPECT_DOUBLE_EQ(metv.tday_pre, -3.0);
    const double copied[][2] = {
        {metv.tmax, 20.0},         {metv.tmin, 10.0},      {metv.tavg, 15.0},
        {metv.tday, 17.0},         {metv.tnight, 13.5},    {metv.tavg11_ra, 10.0},
        {metv.tavg10_ra, 11.0},    {metv.tavg30_ra, 12.0}, {metv.F_temprad, 16.0},
        {metv.F_temprad_ra, 12.0}, {metv.vpd, 600.0},      {metv.swavgfd, 260.0},
        {metv.par, 117.0},         {metv.dayl, 41000.0},   {metv.prcp, 0.0},
    };
    for (std::size_t i = 0; i < std::size(copied); ++i) {
        EXPECT_DOUBLE_EQ(copied[i][0], copied[i][1]) << "copied value " << i;
    }

    std::string msg;
    console_capture capture(msg);
    for (int bad : {2, -1}) {
        msg.clear();
        EXPECT_EQ(daymet(ctrl, m, sitec, epc, PLT, HRV, ws, epv, metv, record_mean, bad), 1);
        EXPECT_EQ(msg, "Error in daymet(): weather day index " + std::to_string(bad) +
                           " lies outside the weather record of 2 days\n");
    }
}

TEST(DailyWeather, DegreeDaysAndCropSwitches)
{
    struct gdd_case {
        const char *what;
        int planting, after_planting, harvesting, yday;
        double lat;
        int spinup; // ctrl.spinup: 0 normal run, 1 spin-up phase, 2 transient phase
        double gdd_before;
        int base_temp;
        double gdd_after;
        int flowering, maturity;
    };
    // Weather day 1 has tavg 15. Flowering above 100, maturity above 104 degree days.
    const gdd_case cases[] = {
        {"above base", 0, 0, 0, 5, 45.0, 0, 100.0, 10, 105.0, 1, 1},
        {"tavg equal to base", 0, 0, 0, 5, 45.0, 0, 100.0, 15, 100.0, 0, 0},
        {"below base", 0, 0, 0, 5, 45.0, 0, 100.0, 20, 100.0, 0, 0},
        {"first day of the year", 0, 0, 0, 0, 45.0, 0, 100.0, 10, 0.0, 0, 0},
        {"before planting", 1, 0, 1, 100, 45.0, 0, 100.0, 10, 0.0, 0, 0},
        {"planted, season goes on", 1, 1, 1, 0, 45.0, 0, 98.0, 10, 103.0, 1, 0},
        {"planted, no harvest ends it", 1, 1, 0, 0, 45.0, 0, 98.0, 10, 5.0, 0, 0},
        // In the south the season restarts with the phenological year (calendar day 183),
        // not in midsummer on calendar day 0.
        {"south, calendar day 0", 0, 0, 0, 0, -45.0, 0, 100.0, 10, 105.0, 1, 1},
        {"south, first day of its year", 0, 0, 0, 183, -45.0, 0, 100.0, 10, 0.0, 0, 0},
        {"south, planted, no harvest, day 0", 1, 1, 0, 0, -45.0, 0, 98.0, 10, 103.0, 1, 0},
        {"south, planted, no harvest, day 183", 1, 1, 0, 183, -45.0, 0, 98.0, 10, 5.0, 0, 0},
        // No management acts in the spin-up phase: a planting table there leaves the degree days
        // to the phenological year, as in a run without planting; the transient phase plants.
        {"spin-up phase, planting table", 1, 0, 1, 5, 45.0, 1, 100.0, 10, 105.0, 1, 1},
        {"spin-up phase, first day of the year", 1, 0, 1, 0, 45.0, 1, 100.0, 10, 0.0, 0, 0},
        {"transient phase, before planting", 1, 0, 1, 100, 45.0, 2, 100.0, 10, 0.0, 0, 0},
    };
    const metarr_struct m = two_days();
    for (const auto &c : cases) {
        control_struct ctrl;
        ctrl.PLT_flag = c.planting;
        ctrl.yday = c.yday;
        ctrl.spinup = c.spinup;
        planting_struct PLT;
        PLT.PLT_flag = c.planting;
        PLT.afterPLT = c.after_planting;
        harvesting_struct HRV;
        HRV.HRV_flag = c.harvesting;
        epconst_struct epc;
        epc.base_temp = c.base_temp;
        epc.GDD_fruitalloc = 100;
        epc.GDD_maturity = 104;
        siteconst_struct sitec;
        sitec.lat = c.lat;
        const wstate_struct ws;
        epvar_struct epv;
        metvar_struct metv;
        metv.GDD = c.gdd_before;
        ASSERT_EQ(daymet(ctrl, m, sitec, epc, PLT, HRV, ws, epv, metv, 0.0, 1), 0);
        EXPECT_DOUBLE_EQ(metv.GDD, c.gdd_after) << c.what;
        EXPECT_EQ(epv.flowering, c.flowering) << c.what;
        EXPECT_EQ(epv.maturity, c.maturity) << c.what;
    }
}

} // namespace
} // namespace zan
