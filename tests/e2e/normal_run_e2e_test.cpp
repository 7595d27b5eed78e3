// End-to-end tests of the normal run against the built program: the seven output files of
// whole runs and their relations (daily values, monthly and annual averages, end-of-year
// values, the annual text file, the log and the control file), weather-year cycling, the
// restart record carried from one run into the next, a failing day, and outputs that cannot
// be written. Every site is written by the test itself.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "test_site_sections.h"
#include "test_util.h"
#include "test_vegetation_epc.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

constexpr int DAYS = 365;
constexpr int FIRST_YEAR = 2001;
constexpr std::array<int, 12> MONTH_DAYS = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr const char *STATUS_OK = "SIMULATION STATUS [0 - failure; 1 - success]\n1\n";
constexpr const char *STATUS_FAILED = "SIMULATION STATUS [0 - failure; 1 - success]\n0\n";
constexpr long ANY_SIZE = -1;

// Daily output codes of the fixture site and the position of each in a daily record.
enum daily_column { PRCP, TAVG, SOILW, LEAFC, LAI, GPP, SOILC, NDAY };
constexpr std::array<int, NDAY> DAILY_CODES = {0, 3, 20, 50, 509, 623, 638};
// Annual output codes (leaf carbon, soil water, soil carbon: all states) and the daily column
// holding the same variable.
constexpr std::array<int, 3> ANNUAL_CODES = {50, 20, 638};
constexpr std::array<int, 3> ANNUAL_IN_DAILY = {LEAFC, SOILW, SOILC};
constexpr long RECORD_BYTES = NDAY * 8;

// Byte offsets of restart record fields used below (the record layout).
constexpr std::size_t RST_LEAFC_TRANSFER = 88;
constexpr std::size_t RST_CWDC = 232;
constexpr std::size_t RST_LITR1C = 240;
constexpr std::size_t RST_SOIL1C = 360;
constexpr std::size_t RST_SOIL4C = 384;
constexpr std::size_t RST_LEAFN = 400;
constexpr std::size_t RST_METYR = 776;
constexpr std::size_t RST_BYTES = 968;
constexpr long STATE_BYTES = 32 + 145 * 8; // companion state of the restart record

// ---------------------------------------------------------------------------------------------
// The fixture site
// ---------------------------------------------------------------------------------------------

// A day of the weather file whose maximum and daylight temperatures are replaced.
struct hot_day {
    int metyr = -1;
    int yday = -1;
    double temperature = 0.0; // degC
};

struct weather {
    std::string text;
    std::vector<double> tavg; // (Tmax + Tmin) / 2 of the file's values, by weather day
};

// A smooth climate at 47 N: the daily mean temperature follows a cosine wave peaking on day
// 200 and weather year w is 0.5 w degC warmer; it rains (0.8 - 0.2 w) cm on every third day
// (days 3, 6, ..., 363 of 1 to 365: 121 rainy days); vapour pressure deficit and radiation
// follow the season and drop on rainy days; the day length is astronomical.
weather make_weather(int years, const hot_day &hot = {})
{
    constexpr double PI = 3.14159265358979323846;
    constexpr double LAT = 47.0 * PI / 180.0;
    weather w;
    w.text = "Synthetic weather, lat 47.0 N\n"
             "mean temperature 8.5 + 0.5 w + 9.5 cos(2 pi (yday - 200) / 365) degC\n"
             "prcp 0.8 - 0.2 w cm on every third day\n"
             "year yday Tmax Tmin Tday prcp VPD srad daylen\n";
    for (int y = 0; y < years; ++y) {
        for (int d = 1; d <= DAYS; ++d) {
            const double season = std::cos(2.0 * PI * (d - 200) / 365.0);
            const double tavg = 8.5 + 0.5 * y + 9.5 * season;
            const double half_range = 4.0 + 1.5 * season;
            double tmax = tavg + half_range;
            const double tmin = tavg - half_range;
            double tday = tavg + 0.45 * half_range;
            if (y == hot.metyr && d - 1 == hot.yday) {
                tmax = tday = hot.temperature;
            }
            const bool rainy = d % 3 == 0;
            const double prcp = rainy ? 0.8 - 0.2 * y : 0.0;
            const double vpd = (550.0 + 450.0 * season) * (rainy ? 0.4 : 1.0);
            const double srad = (260.0 + 170.0 * season) * (rainy ? 0.5 : 1.0);
            const double decl = 0.409 * std::sin(2.0 * PI * d / 365.0 - 1.39);
            const double omega =
                std::acos(std::max(-1.0, std::min(1.0, -std::tan(LAT) * std::tan(decl))));
            const double dayl = 86400.0 * omega / PI;
            char tmax_s[32];
            char tmin_s[32];
            std::snprintf(tmax_s, sizeof tmax_s, "%.2f", tmax);
            std::snprintf(tmin_s, sizeof tmin_s, "%.2f", tmin);
            char line[160];
            std::snprintf(line, sizeof line, "%4d %3d %7s %7s %7.2f %7.3f %8.1f %8.2f %8.1f\n",
                          FIRST_YEAR + y, d, tmax_s, tmin_s, tday, prcp, vpd, srad, dayl);
            w.text += line;
            w.tavg.push_back((std::strtod(tmax_s, nullptr) + std::strtod(tmin_s, nullptr)) / 2.0);
        }
    }
    return w;
}

// Woody deciduous C3 vegetation with a user-given growing season (days 110 to 290) and a
// temperature-dependent Q10 of maintenance respiration.
constexpr const char *EPC_TEXT = zan::test_site::TEST_VEGETATION_EPC;

// C:N ratios of the vegetation above, as the restart record's plant nitrogen follows them.
constexpr double LEAF_CN = 24.0;
constexpr double FROOT_CN = 42.0;
constexpr double LIVEWOOD_CN = 50.0;
constexpr double DEADWOOD_CN = 442.0;

// What a run of the fixture site is asked to do.
struct site_settings {
    int metyears = 1;
    int simyears = 1;
    int onscreen = 0;
    std::array<int, 4> binary = {1, 1, 1, 1}; // daily, monthly average, annual average, annual
    int read_restart = 0;
    int write_restart = 0;
    int keep_metyr = 0;
    std::string restart_in = "none.rst";
    std::string restart_out = "site.rst";
};

std::string ini_text(const site_settings &s)
{
    auto n = [](int v) { return std::to_string(v); };
    std::string daily;
    for (int code : DAILY_CODES) {
        daily += n(code) + "\n";
    }
    std::string annual;
    for (int code : ANNUAL_CODES) {
        annual += n(code) + "\n";
    }
    return "Normal-run test site: woody deciduous plant on loam\n"
           "\nMET_INPUT\nsite.met\n4\n"
           "\nRESTART\n" +
           n(s.read_restart) + "\n" + n(s.write_restart) + "\n" + n(s.keep_metyr) + "\n" +
           s.restart_in + "\n" + s.restart_out +
           "\n"
           "\nTIME_DEFINE\n" +
           n(s.metyears) + "\n" + n(s.simyears) + "\n" + n(FIRST_YEAR) + "\n0\n3000\n" +
           std::string(test_site::TEST_SITE_SECTIONS) + "\nOUTPUT_CONTROL\nsite\nsite.control\n" +
           n(s.binary[0]) + "\n" + n(s.binary[1]) + "\n" + n(s.binary[2]) + "\n" + n(s.binary[3]) +
           "\n" + n(s.onscreen) +
           "\n"
           "\nDAILY_OUTPUT\n" +
           n(NDAY) + "\n" + daily + "\nANNUAL_OUTPUT\n" + n(ANNUAL_CODES.size()) + "\n" + annual +
           "\n-------------------\nMANAGEMENT_SECTION\n-------------------\n"
           "PLANTING\n0\n-1 -1 -1 -1 -1 -1 -1\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n"
           "\nTHINNING\n0\n-1 -1 -1 -1 -1 -1 -1\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n"
           "\nMOWING\n0\n0\n3.0\n1.5\n-1 -1 -1 -1 -1 -1 -1\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n"
           "\nGRAZING\n0\n-1 -1 -1 -1 -1 -1 -1\n-1 -1 -1 -1 -1 -1 -1\n" +
           [] {
               std::string rows;
               for (int i = 0; i < 13; ++i) {
                   rows += "0 0 0 0 0 0 0\n";
               }
               return rows;
           }() +
           "\nHARVESTING\n0\n-1 -1 -1 -1 -1 -1 -1\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n"
           "\nPLOUGHING\n0\n-1 -1 -1 -1 -1 -1 -1\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n"
           "\nFERTILIZING\n0\n-1 -1 -1 -1 -1 -1 -1\n" +
           [] {
               std::string rows;
               for (int i = 0; i < 11; ++i) {
                   rows += "0 0 0 0 0 0 0\n";
               }
               return rows;
           }() +
           "\nIRRIGATION\n0\n-1 -1 -1 -1 -1 -1 -1\n0 0 0 0 0 0 0\n"
           "\nEND_INIT\n";
}

// Writes the site into `dir` under the INI name `ini`.
void write_site(const fs::path &dir, const std::string &ini, const site_settings &s,
                const weather &met)
{
    fs::create_directories(dir);
    test::write_text((dir / ini).string(), ini_text(s));
    test::write_text((dir / "site.epc").string(), EPC_TEXT);
    test::write_text((dir / "site.met").string(), met.text);
}

// ---------------------------------------------------------------------------------------------
// Reading the outputs
// ---------------------------------------------------------------------------------------------

std::vector<double> read_doubles(const fs::path &path)
{
    return test::read_doubles(path.string());
}

double double_at(const std::string &bytes, std::size_t offset)
{
    double v = 0.0;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

std::int32_t int_at(const std::string &bytes, std::size_t offset)
{
    std::int32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

std::vector<std::string> fields_of(const std::string &line)
{
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while ((pos = line.find_first_not_of(' ', pos)) != std::string::npos) {
        const std::size_t end = line.find(' ', pos);
        fields.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return fields;
}

std::string format(const char *fmt, double v)
{
    char text[64];
    std::snprintf(text, sizeof text, fmt, v);
    return text;
}

bool ends_with(const std::string &text, const std::string &tail)
{
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Files of `dir` (regular files and links) with their sizes.
std::map<std::string, long> files_in(const fs::path &dir)
{
    std::map<std::string, long> files;
    for (const auto &entry : fs::directory_iterator(dir)) {
        const bool link = entry.is_symlink();
        files[entry.path().filename().string()] =
            link ? ANY_SIZE : static_cast<long>(entry.file_size());
    }
    return files;
}

void expect_files(const fs::path &dir, const std::map<std::string, long> &expected,
                  const std::string &name)
{
    const auto actual = files_in(dir);
    for (const auto &[leaf, size] : expected) {
        const auto found = actual.find(leaf);
        if (found == actual.end()) {
            ADD_FAILURE() << name << ": " << leaf << " was not written";
        } else if (size != ANY_SIZE) {
            EXPECT_EQ(found->second, size) << name << ": size of " << leaf;
        }
    }
    for (const auto &[leaf, size] : actual) {
        EXPECT_EQ(expected.count(leaf), 1U) << name << ": unexpected file " << leaf;
    }
}

// The day record `day` of simulation year `year` in the daily file.
double daily_value(const std::vector<double> &daily, int year, int day, int column)
{
    return daily[(static_cast<std::size_t>(year) * DAYS + static_cast<std::size_t>(day)) * NDAY +
                 static_cast<std::size_t>(column)];
}

// The closing block of a normal run, each line a label and a %12.Nf value, then the status.
void expect_closing_block(const std::string &log, const char *status, const std::string &name)
{
    const std::vector<std::string> labels = {
        "Mean annual GPP sum (gC/m2/year):                       ",
        "Mean annual NEE sum (gC/m2/year):                       ",
        "Maximum projected LAI in last simulation year (m2/m2):  ",
        "Recalcitrant SOM carbon content (kgC/m2):               ",
        "Total soil carbon content in last year (kgC/m2):        ",
        "Total soil mineralized nitrogen content (gN/m2):        ",
        "Mean annual SWC in rootzone (m3/m3):                    ",
        "",
        "10-base logarithm of the maximum carbon balance diff.:  ",
        "10-base logarithm of the maximum nitrogen balance diff.:",
        "10-base logarithm of the maximum water balance diff.:   ",
    };
    const std::size_t start = log.rfind("Some important annual outputs\n");
    ASSERT_NE(start, std::string::npos) << name << ": no closing block in\n" << log;
    const std::vector<std::string> lines = test::lines_of(log.substr(start));
    ASSERT_GE(lines.size(), labels.size() + 2) << name;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string &line = lines[i + 1];
        if (labels[i].empty()) {
            EXPECT_EQ(line, " ") << name;
            continue;
        }
        ASSERT_EQ(line.size(), labels[i].size() + 12) << name << ": " << line;
        EXPECT_EQ(line.substr(0, labels[i].size()), labels[i]) << name;
        const double value = std::strtod(line.c_str() + labels[i].size(), nullptr);
        EXPECT_TRUE(std::isfinite(value)) << name << ": " << line;
    }
    EXPECT_EQ(lines[labels.size() + 1], " ") << name;
    EXPECT_TRUE(ends_with(log, status)) << name << ": the log ends\n" << log.substr(start);
    EXPECT_EQ(log.find("nan"), std::string::npos) << name;
    EXPECT_EQ(log.find("inf"), std::string::npos) << name;
}

// The value field of a closing-block line starting with `label`.
std::string closing_value(const std::string &log, const std::string &label)
{
    const std::size_t at = log.rfind(label);
    return at == std::string::npos ? "" : log.substr(at + label.size(), 12);
}

// The on-screen progress lines of a normal run: a year banner each year and the weather
// restart before each year that begins the weather record again.
std::string progress_lines(int simyears, int metyears)
{
    std::string text;
    for (int y = 0; y < simyears; ++y) {
        if (y > 0 && y % metyears == 0) {
            text += "Resetting met data for cyclic input\n";
        }
        text += "-------------------\nYear: " + std::to_string(FIRST_YEAR + y) + "\t\n";
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// Whole runs
// ---------------------------------------------------------------------------------------------

struct whole_run_case {
    const char *name;
    site_settings settings;
};

// Annual precipitation of weather year w, hand-computed: 121 rainy days of (0.8 - 0.2 w) cm,
// 10 kg/m2 per cm.
const std::array<const char *, 3> ANNUAL_PRCP = {"    968.00", "    726.00", "    484.00"};

TEST(NormalRunEndToEnd, WholeRunsWriteEveryOutputFile)
{
    const std::vector<whole_run_case> cases = {
        {"one year", {.metyears = 1, .simyears = 1}},
        {"three years on screen with a restart record",
         {.metyears = 3, .simyears = 3, .onscreen = 1, .write_restart = 1}},
        {"all binary outputs off", {.metyears = 2, .simyears = 2, .binary = {0, 0, 0, 0}}},
        {"no simulated year", {.metyears = 1, .simyears = 0, .onscreen = 1, .write_restart = 1}},
    };
    test::scratch_dir scratch;
    for (const whole_run_case &c : cases) {
        const site_settings &s = c.settings;
        const fs::path dir = scratch.path() / std::to_string(&c - cases.data());
        write_site(dir, "site.ini", s, make_weather(s.metyears));
        const test::run_result r = test::run_pointzan(dir.string(), "site.ini");
        ASSERT_EQ(r.exit_code, 0) << c.name << "\n" << r.output;
        EXPECT_EQ(r.output, s.onscreen != 0 ? progress_lines(s.simyears, s.metyears) : "")
            << c.name;

        const long years = s.simyears;
        std::map<std::string, long> expected = {{"site.ini", ANY_SIZE},
                                                {"site.epc", ANY_SIZE},
                                                {"site.met", ANY_SIZE},
                                                {"site.log", ANY_SIZE},
                                                {"site_ann.txt", ANY_SIZE}};
        // daily: 365 records a year; monthly: 12; annual average: 1; annual: 1 of 3 values
        const std::array<std::pair<const char *, long>, 4> binary = {
            {{"site.dayout", DAYS * years * RECORD_BYTES},
             {"site.monavgout", 12 * years * RECORD_BYTES},
             {"site.annavgout", years * RECORD_BYTES},
             {"site.annout", years * static_cast<long>(ANNUAL_CODES.size()) * 8}}};
        for (std::size_t k = 0; k < binary.size(); ++k) {
            if (s.binary[k] != 0) {
                expected[binary[k].first] = binary[k].second;
            }
        }
        if (s.onscreen != 0) {
            expected["site.control"] = ANY_SIZE;
            expected["site.gsi"] = 0; // the growing-season index is off
        }
        if (s.write_restart != 0) {
            expected["site.rst"] = static_cast<long>(RST_BYTES);
            expected["site.rst.state"] = STATE_BYTES;
        }
        expect_files(dir, expected, c.name);

        // Binary files: months and the year are the means of their days, February over 28
        // days; the annual record holds the states of the year's last day.
        const std::vector<double> daily = read_doubles(dir / "site.dayout");
        const std::vector<double> monthly = read_doubles(dir / "site.monavgout");
        const std::vector<double> yearly = read_doubles(dir / "site.annavgout");
        const std::vector<double> annual = read_doubles(dir / "site.annout");
        for (int y = 0; s.binary[0] != 0 && y < s.simyears; ++y) {
            for (int col = 0; col < NDAY; ++col) {
                int first = 0;
                double year_sum = 0.0;
                for (std::size_t m = 0; m < MONTH_DAYS.size(); ++m) {
                    double sum = 0.0;
                    for (int d = first; d < first + MONTH_DAYS[m]; ++d) {
                        sum += daily_value(daily, y, d, col);
                        year_sum += daily_value(daily, y, d, col);
                    }
                    first += MONTH_DAYS[m];
                    EXPECT_DOUBLE_EQ(monthly[(static_cast<std::size_t>(y) * 12 + m) * NDAY +
                                             static_cast<std::size_t>(col)],
                                     sum / MONTH_DAYS[m])
                        << c.name << ": year " << y << " month " << m << " column " << col;
                }
                EXPECT_DOUBLE_EQ(
                    yearly[static_cast<std::size_t>(y) * NDAY + static_cast<std::size_t>(col)],
                    year_sum / DAYS)
                    << c.name << ": year " << y << " column " << col;
            }
            for (std::size_t k = 0; k < ANNUAL_CODES.size(); ++k) {
                EXPECT_EQ(annual[static_cast<std::size_t>(y) * ANNUAL_CODES.size() + k],
                          daily_value(daily, y, DAYS - 1, ANNUAL_IN_DAILY[k]))
                    << c.name << ": year " << y << " annual code " << ANNUAL_CODES[k];
            }
        }

        // Annual text file: 21 header lines and one line per year; the calendar year and the
        // precipitation sum of the year, and with daily output the mean temperature and the
        // leaf area maximum of the daily values.
        const std::vector<std::string> ann =
            test::lines_of(test::read_text((dir / "site_ann.txt").string()));
        ASSERT_EQ(ann.size(), 21U + static_cast<std::size_t>(years)) << c.name;
        EXPECT_EQ(ann[0], "Annual summary output from Qarn Xelu v4") << c.name;
        EXPECT_EQ(ann[18], std::string(189, '-')) << c.name;
        EXPECT_EQ(ann[20], std::string(189, '-')) << c.name;
        for (int y = 0; y < s.simyears; ++y) {
            const std::string &line = ann[21 + static_cast<std::size_t>(y)];
            ASSERT_EQ(line.size(), 4U + 16U * 11U) << c.name << ": " << line;
            EXPECT_EQ(line.substr(0, 4), std::to_string(FIRST_YEAR + y)) << c.name;
            EXPECT_EQ(line.substr(4, 11), std::string(" ") + ANNUAL_PRCP[y % s.metyears])
                << c.name << ": year " << y;
            if (s.binary[0] != 0) {
                double tavg = 0.0;
                double max_lai = 0.0;
                for (int d = 0; d < DAYS; ++d) {
                    tavg += daily_value(daily, y, d, TAVG) / DAYS;
                    max_lai = std::max(max_lai, daily_value(daily, y, d, LAI));
                }
                EXPECT_EQ(line.substr(15, 11), format(" %10.2f", tavg)) << c.name;
                EXPECT_EQ(line.substr(26, 11), format(" %10.2f", max_lai)) << c.name;
            }
        }

        // Log: the start-of-run report, the closing block and the status.
        const std::string log = test::read_text((dir / "site.log").string());
        EXPECT_EQ(log.rfind("NORMAL RUN\n \nCritical SWC (m3/m3) and PSI (MPa) values of top soil "
                            "layer \n",
                            0),
                  0U)
            << c.name;
        EXPECT_NE(
            log.find("Soil calculation methods\nhydrology   - DSSAT\ntemperature - DSSAT\n \n"
                     "Data sources\nSGS data - constant\nEGS data - constant\nWPM data - "
                     "constant \nMSC data - constant\nmanagement  - NO\ngroundwater - NO\n \n"),
            std::string::npos)
            << c.name;
        expect_closing_block(log, STATUS_OK, c.name);
        if (s.binary[0] != 0 && s.simyears > 0) {
            // The year's leaf area maximum and the mean annual gross production of the days.
            double max_lai = 0.0;
            double gpp = 0.0;
            for (int y = 0; y < s.simyears; ++y) {
                for (int d = 0; d < DAYS; ++d) {
                    if (y == s.simyears - 1) {
                        max_lai = std::max(max_lai, daily_value(daily, y, d, LAI));
                    }
                    gpp += daily_value(daily, y, d, GPP);
                }
            }
            EXPECT_EQ(closing_value(log, "in last simulation year (m2/m2):  "),
                      format("%12.2f", max_lai))
                << c.name;
            EXPECT_EQ(
                closing_value(log, "Mean annual GPP sum (gC/m2/year):                       "),
                format("%12.1f", gpp / s.simyears * 1000.0))
                << c.name;
        }

        // Control file: the header and a line per simulated day, year counted from 0.
        if (s.onscreen != 0) {
            const std::vector<std::string> control =
                test::lines_of(test::read_text((dir / "site.control").string()));
            ASSERT_EQ(control.size(), 1U + DAYS * static_cast<std::size_t>(years)) << c.name;
            EXPECT_EQ(control[0], "simyr yday tsoil0-10cm tsoil10-30cm GDD vwc0-10cm vwc10-30cm "
                                  "SMSI STDBc CTDBc sminn soilc litr_aboveground litr_belowground "
                                  "LAI azan cumNPP GPP TER evapotransp")
                << c.name;
            for (std::size_t i = 1; i < control.size(); ++i) {
                const std::vector<std::string> f = fields_of(control[i]);
                ASSERT_EQ(f.size(), 20U) << c.name << ": " << control[i];
                EXPECT_EQ(f[0], std::to_string((i - 1) / DAYS)) << c.name;
                EXPECT_EQ(f[1], std::to_string((i - 1) % DAYS)) << c.name;
            }
        }

        // Without a simulated year the restart record holds the initial state of the INI
        // file (C_STATE section; leaf carbon of a deciduous plant waits in its transfer pool)
        // and the first weather year.
        if (s.simyears == 0) {
            const std::string rst = test::read_text((dir / "site.rst").string());
            ASSERT_EQ(rst.size(), RST_BYTES);
            EXPECT_EQ(double_at(rst, RST_LEAFC_TRANSFER), 0.12);
            EXPECT_EQ(double_at(rst, RST_CWDC), 0.3);
            EXPECT_EQ(double_at(rst, RST_LITR1C), 0.02);
            EXPECT_EQ(double_at(rst, RST_SOIL1C), 0.04);
            EXPECT_EQ(double_at(rst, RST_SOIL4C), 7.0);
            EXPECT_EQ(int_at(rst, RST_METYR), 0);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Weather-year cycling
// ---------------------------------------------------------------------------------------------

TEST(NormalRunEndToEnd, WeatherRecordRestartsWhenItsYearsAreUsedUp)
{
    // Two weather years for five simulation years: weather years 0 1 0 1 0, seen in the daily
    // mean temperature, which is (Tmax + Tmin) / 2 of the weather file's line.
    const site_settings s{.metyears = 2, .simyears = 5, .onscreen = 1};
    const weather met = make_weather(s.metyears);
    test::scratch_dir dir;
    write_site(dir.path(), "site.ini", s, met);
    const test::run_result r = test::run_pointzan(dir.path().string(), "site.ini");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output, "-------------------\nYear: 2001\t\n"
                        "-------------------\nYear: 2002\t\n"
                        "Resetting met data for cyclic input\n"
                        "-------------------\nYear: 2003\t\n"
                        "-------------------\nYear: 2004\t\n"
                        "Resetting met data for cyclic input\n"
                        "-------------------\nYear: 2005\t\n");
    const std::vector<double> daily = read_doubles(dir.path() / "site.dayout");
    ASSERT_EQ(daily.size(), 5U * DAYS * NDAY);
    const std::array<int, 5> weather_year = {0, 1, 0, 1, 0};
    for (int y = 0; y < s.simyears; ++y) {
        for (int d = 0; d < DAYS; ++d) {
            ASSERT_EQ(daily_value(daily, y, d, TAVG),
                      met.tavg[static_cast<std::size_t>(weather_year[y] * DAYS + d)])
                << "year " << y << " day " << d;
        }
    }
    EXPECT_NE(met.tavg[0], met.tavg[DAYS]); // the two weather years differ
}

// ---------------------------------------------------------------------------------------------
// Restart record
// ---------------------------------------------------------------------------------------------

// Runs the site in `dir` and returns the restart record written there.
std::string run_for_record(const fs::path &dir, const site_settings &s, const weather &met)
{
    write_site(dir, "site.ini", s, met);
    const test::run_result r = test::run_pointzan(dir.string(), "site.ini");
    EXPECT_EQ(r.exit_code, 0) << dir << "\n" << r.output;
    return test::read_text((dir / s.restart_out).string());
}

TEST(NormalRunEndToEnd, RestartRecordCarriesTheStateIntoTheNextRun)
{
    const weather met = make_weather(2);
    test::scratch_dir scratch;
    const fs::path base = scratch.path();

    // Run A: one year of two weather years; the record's weather year is the next one, 1.
    const std::string a =
        run_for_record(base / "a", {.metyears = 2, .simyears = 1, .write_restart = 1}, met);
    ASSERT_EQ(a.size(), RST_BYTES);
    EXPECT_EQ(int_at(a, RST_METYR), 1);
    EXPECT_EQ(int_at(a, RST_METYR + 4), 0); // padding

    // Runs that read A and write again at once. Plant nitrogen is not taken over but follows
    // the carbon through the C:N ratios of the vegetation (leaf 24, fine root 42, live wood
    // 50, dead wood 442); every other byte is A's, the weather year A's or 0.
    struct plant_pool {
        std::size_t carbon;
        std::size_t nitrogen;
        double cn;
    };
    std::vector<plant_pool> pools;
    for (std::size_t i = 0; i < 3; ++i) {
        pools.push_back({72 + 8 * i, RST_LEAFN + 8 * i, LEAF_CN}); // leaf
        pools.push_back({96 + 8 * i, 424 + 8 * i, FROOT_CN});      // fine root
        pools.push_back({120 + 8 * i, 448 + 8 * i, LIVEWOOD_CN});  // live stem
        pools.push_back({144 + 8 * i, 472 + 8 * i, DEADWOOD_CN});  // dead stem
        pools.push_back({168 + 8 * i, 496 + 8 * i, LIVEWOOD_CN});  // live coarse root
        pools.push_back({192 + 8 * i, 520 + 8 * i, DEADWOOD_CN});  // dead coarse root
    }
    pools.push_back({RST_CWDC, 544, DEADWOOD_CN}); // coarse woody debris
    for (int keep : {1, 0}) {
        const std::string name = "keep_metyr " + std::to_string(keep);
        const fs::path dir = base / ("b" + std::to_string(keep));
        fs::create_directories(dir);
        fs::copy_file(base / "a" / "site.rst", dir / "a.rst");
        const std::string b = run_for_record(dir,
                                             {.metyears = 2,
                                              .simyears = 0,
                                              .read_restart = 1,
                                              .write_restart = 1,
                                              .keep_metyr = keep,
                                              .restart_in = "a.rst",
                                              .restart_out = "b.rst"},
                                             met);
        ASSERT_EQ(b.size(), RST_BYTES) << name;
        std::string expected = a;
        for (const plant_pool &p : pools) {
            const double n = double_at(a, p.carbon) / p.cn;
            std::memcpy(expected.data() + p.nitrogen, &n, sizeof n);
        }
        const std::int32_t metyr = keep != 0 ? 1 : 0;
        std::memcpy(expected.data() + RST_METYR, &metyr, sizeof metyr);
        for (std::size_t off = 0; off < RST_BYTES; off += 8) {
            EXPECT_EQ(b.substr(off, 8), expected.substr(off, 8)) << name << ": offset " << off;
        }

        // Once plant nitrogen follows the carbon the record passes through a run unchanged.
        const fs::path again = base / ("c" + std::to_string(keep));
        fs::create_directories(again);
        fs::copy_file(dir / "b.rst", again / "b.rst");
        const std::string c = run_for_record(again,
                                             {.metyears = 2,
                                              .simyears = 0,
                                              .read_restart = 1,
                                              .write_restart = 1,
                                              .keep_metyr = keep,
                                              .restart_in = "b.rst",
                                              .restart_out = "c.rst"},
                                             met);
        EXPECT_TRUE(c == b) << name << ": the record changed on its way through a run";
    }

    // A year restarted from A continues the weather record with weather year 1 when the
    // record's weather year is kept, and starts it again from weather year 0 otherwise. (Only
    // the record is copied, not its companion state: the states are then not bit-identical to
    // those of a second year continued within one run, as the recomputed plant nitrogen
    // differs from the carried one in the last bits and the soil surface temperature starts
    // again from its first-day value.)
    for (int keep : {1, 0}) {
        const fs::path dir = base / ("r" + std::to_string(keep));
        fs::create_directories(dir);
        fs::copy_file(base / "a" / "site.rst", dir / "a.rst");
        const site_settings s{.metyears = 2,
                              .simyears = 1,
                              .read_restart = 1,
                              .keep_metyr = keep,
                              .restart_in = "a.rst"};
        write_site(dir, "site.ini", s, met);
        const test::run_result r = test::run_pointzan(dir.string(), "site.ini");
        ASSERT_EQ(r.exit_code, 0) << r.output;
        const std::vector<double> daily = read_doubles(dir / "site.dayout");
        ASSERT_EQ(daily.size(), static_cast<std::size_t>(DAYS * NDAY));
        for (int d = 0; d < DAYS; ++d) {
            ASSERT_EQ(daily_value(daily, 0, d, TAVG),
                      met.tavg[static_cast<std::size_t>(keep * DAYS + d)])
                << "keep_metyr " << keep << " day " << d;
        }
    }
}

// A record is checked before a run starts from it, and the first value no valid run can leave
// is named with its byte offset; a record written by a valid run, its round-off and the pools
// that valid runs draw below zero pass.
TEST(NormalRunEndToEnd, RestartRecordValuesAreCheckedWhenRead)
{
    const weather met = make_weather(2);
    test::scratch_dir scratch;
    const std::string a = run_for_record(scratch.path() / "a",
                                         {.metyears = 2, .simyears = 1, .write_restart = 1}, met);
    ASSERT_EQ(a.size(), RST_BYTES);
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double INF = std::numeric_limits<double>::infinity();
    struct record_case {
        const char *name;
        std::size_t offset; // of the value replaced; RST_BYTES: the record is all zeros
        double value;
        const char *message; // start of the message; empty: the record is accepted
    };
    const record_case cases[] = {
        {"not-a-number annual maximum of leaf carbon", 736, NaN,
         "Error in restart file a.rst: annmax_leafc (byte offset 736) is not a finite number\n"},
        {"infinite mineral nitrogen of layer 2", 800, INF,
         "Error in restart file a.rst: sminn[2] (byte offset 800) is not a finite number\n"},
        {"negative leaf carbon", 72, -0.5,
         "Error in restart file a.rst: leafc (byte offset 72) is negative: -0.5\n"},
        {"negative days since rain", 768, -1.0,
         "Error in restart file a.rst: dsr (byte offset 768) is negative: -1\n"},
        {"top layer wetter than saturation", 0, 1000.0,
         "Error in restart file a.rst: soilw[0] (byte offset 0) is 1000 kg/m2, outside the "
         "layer's hygroscopic and saturated water contents ("},
        {"all-zero record", RST_BYTES, 0.0,
         "Error in restart file a.rst: soilw[0] (byte offset 0) is 0 kg/m2, outside the "
         "layer's hygroscopic and saturated water contents ("},
        {"round-off below zero in leaf carbon", 72, -1e-11, ""},
        {"assimilate pool drawn below zero", 392, -0.3, ""},
        {"record as written", 0, double_at(a, 0), ""},
    };
    for (const record_case &c : cases) {
        const fs::path dir = scratch.path() / c.name;
        fs::create_directories(dir);
        std::string record(RST_BYTES, '\0');
        if (c.offset < RST_BYTES) {
            record = a;
            std::memcpy(record.data() + c.offset, &c.value, sizeof c.value);
        }
        test::write_text((dir / "a.rst").string(), record);
        const site_settings s{
            .metyears = 2, .simyears = 1, .read_restart = 1, .restart_in = "a.rst"};
        write_site(dir, "site.ini", s, met);
        const test::run_result r = test::run_pointzan(dir.string(), "site.ini");
        const std::string log = test::read_text(dir / "site.log");
        if (std::string(c.message).empty()) {
            EXPECT_EQ(r.exit_code, 0) << c.name << "\n" << r.output;
            EXPECT_TRUE(ends_with(log, STATUS_OK)) << c.name;
            continue;
        }
        EXPECT_EQ(r.exit_code, 1) << c.name;
        EXPECT_EQ(r.output.rfind(c.message, 0), 0U) << c.name << "\n" << r.output;
        EXPECT_EQ(log, std::string("ERROR in reading restart file\n") + STATUS_FAILED) << c.name;
        EXPECT_FALSE(fs::exists(dir / "site.dayout") && fs::file_size(dir / "site.dayout") > 0)
            << c.name << ": a day was simulated";
    }
}

// ---------------------------------------------------------------------------------------------
// A failing day
// ---------------------------------------------------------------------------------------------

TEST(NormalRunEndToEnd, FailingDayIsReportedByYearAndDayCountedFromZero)
{
    // The weather file gives the 40th day of the third year a maximum and daylight
    // temperature of 300 degC, a finite value the weather reader accepts. The day's mean
    // temperature of about 148 degC turns the temperature-dependent Q10 of maintenance
    // respiration (3.22 - 0.046 tavg) negative, the live coarse root respiration becomes
    // not-a-number, and the carbon balance check stops the run on that day: weather day
    // 2 * 365 + 39 = 769, year 2, day 39.
    const site_settings s{.metyears = 3, .simyears = 3, .write_restart = 1};
    test::scratch_dir dir;
    write_site(dir.path(), "site.ini", s,
               make_weather(3, {.metyr = 2, .yday = 39, .temperature = 300.0}));
    const test::run_result r = test::run_pointzan(dir.path().string(), "site.ini");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.output, "ERROR: non-finite carbon stock\n"
                        "Error in check_carbon_balance() from zan()\n"
                        "769\n"
                        "ERROR at year 2\n"
                        "ERROR at yday 39\n"
                        "Error in call to zan()\n");
    const std::string log = test::read_text(dir / "site.log");
    EXPECT_TRUE(ends_with(log, std::string(" \nERROR in normal run\n") + STATUS_FAILED)) << log;
    EXPECT_NE(log.find("Some important annual outputs\n"), std::string::npos);

    // The days before the failing one are written: 2 * 365 + 39 daily records, 2 * 12 + 1
    // months (January of the third year), the averages and end-of-year values of the two
    // whole years; the annual text file has a line for the failed year too; no restart record.
    expect_files(dir.path(),
                 {{"site.ini", ANY_SIZE},
                  {"site.epc", ANY_SIZE},
                  {"site.met", ANY_SIZE},
                  {"site.log", ANY_SIZE},
                  {"site_ann.txt", ANY_SIZE},
                  {"site.dayout", (2 * DAYS + 39) * RECORD_BYTES},
                  {"site.monavgout", 25 * RECORD_BYTES},
                  {"site.annavgout", 2 * RECORD_BYTES},
                  {"site.annout", 2 * static_cast<long>(ANNUAL_CODES.size()) * 8}},
                 "failing day");
    EXPECT_EQ(test::lines_of(test::read_text(dir / "site_ann.txt")).size(), 24U);
}

// ---------------------------------------------------------------------------------------------
// Outputs that cannot be written
// ---------------------------------------------------------------------------------------------

struct full_device_case {
    const char *leaf;    // output file made a link to the full device
    const char *message; // the start of the console message naming it
};

// Every output on a full device fails the run, and the restart record of the previous run
// stays as it was: the new record is written only after every other output is complete.
TEST(NormalRunEndToEnd, OutputOnAFullDeviceFailsTheRunAndKeepsTheOldRestartRecord)
{
    struct stat device {};
    if (::stat("/dev/full", &device) != 0 || !S_ISCHR(device.st_mode)) {
        GTEST_SKIP() << "no /dev/full on this machine";
    }
    // Files written day by day fill the stream buffer during the run and fail there; the
    // small ones fail when they are closed at the end; the log is written line by line and
    // fails at its first line.
    const std::vector<full_device_case> cases = {
        {"site.dayout", "Error writing to site.dayout: simyear = 0, simday = "},
        {"site.control", "Error writing to site.control: simyear = 0, simday = "},
        {"site.monavgout",
         "Error writing to site.monavgout: the file could not be completed when it was closed\n"},
        {"site.annavgout",
         "Error writing to site.annavgout: the file could not be completed when it was closed\n"},
        {"site.annout",
         "Error writing to site.annout: the file could not be completed when it was closed\n"},
        {"site_ann.txt",
         "Error writing to site_ann.txt: the file could not be completed when it was closed\n"},
        {"site.log", "Error writing to site.log\nError writing to site.log\nERROR at year -1\n"},
    };
    const site_settings s{.metyears = 1, .simyears = 1, .onscreen = 1, .write_restart = 1};
    const std::string old_record(RST_BYTES, '\x5a');
    test::scratch_dir scratch;
    for (const full_device_case &c : cases) {
        const fs::path dir = scratch.path() / c.leaf;
        write_site(dir, "site.ini", s, make_weather(1));
        test::write_text((dir / s.restart_out).string(), old_record);
        fs::create_symlink("/dev/full", dir / c.leaf);
        const test::run_result r = test::run_pointzan(dir.string(), "site.ini");
        EXPECT_EQ(r.exit_code, 1) << c.leaf << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.leaf << "\n" << r.output;
        if (std::string(c.leaf) != "site.log") {
            EXPECT_TRUE(ends_with(test::read_text(dir / "site.log"), STATUS_FAILED)) << c.leaf;
        }
        EXPECT_EQ(test::read_text(dir / s.restart_out), old_record) << c.leaf;
        EXPECT_FALSE(fs::exists(dir / (s.restart_out + ".tmp"))) << c.leaf;
    }
}

// On-screen output that cannot be written is a failed output like any other: the run reports
// failure in the log and by its exit status, and the previous restart record stays.
TEST(NormalRunEndToEnd, StandardOutputOnAFullDeviceFailsTheRun)
{
    struct stat device {};
    if (::stat("/dev/full", &device) != 0 || !S_ISCHR(device.st_mode)) {
        GTEST_SKIP() << "no /dev/full on this machine";
    }
    const site_settings s{.metyears = 1, .simyears = 1, .onscreen = 1, .write_restart = 1};
    const std::string old_record(RST_BYTES, '\x5a');
    test::scratch_dir scratch;
    write_site(scratch.path(), "site.ini", s, make_weather(1));
    test::write_text(scratch / s.restart_out, old_record);
    const std::string cmd = "cd '" + scratch.path().string() + "' && '" +
                            std::string(ZAN_POINTZAN_EXE) + "' site.ini > /dev/full 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(ends_with(test::read_text(scratch / "site.log"),
                          std::string("ERROR in writing to standard output\n"
                                      "ERROR in writing the output files\n") +
                              STATUS_FAILED));
    EXPECT_EQ(test::read_text(scratch / s.restart_out), old_record);
}

// A temporary restart file left by an earlier run killed while writing its record is
// replaced, and none is left after a run that completes.
TEST(NormalRunEndToEnd, StaleTemporaryRestartFileIsReplaced)
{
    const site_settings s{.metyears = 1, .simyears = 1, .write_restart = 1};
    test::scratch_dir scratch;
    write_site(scratch.path(), "site.ini", s, make_weather(1));
    test::write_text(scratch / (s.restart_out + ".tmp"), "left by a killed run");
    const test::run_result r = test::run_pointzan(scratch.path().string(), "site.ini");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(fs::file_size(scratch.path() / s.restart_out), RST_BYTES);
    EXPECT_FALSE(fs::exists(scratch.path() / (s.restart_out + ".tmp")));
}

} // namespace
} // namespace zan
