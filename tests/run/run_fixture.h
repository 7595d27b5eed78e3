// A small site for the run tests, read through the section readers: a loam soil, the test
// constants file with chosen lines changed, a little litter and soil organic matter, and a
// synthetic climate that repeats every year (every year's weather identical, so that a record
// shifted by half a year is again a complete record of the same climate). The records are
// read into an input bundle; a run context can be set up from it as a run driver sets up its
// own before the first day.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "test_util.h"
#include "zan/bundles.h"
#include "zan/canopy.h"
#include "zan/console.h"
#include "zan/daily_step.h"
#include "zan/io.h"
#include "zan/phenology.h"
#include "zan/run.h"
#include "zan/state_init.h"

namespace zan::test {

inline constexpr double PI = 3.14159265358979323846;

// Weather of day `yday` (0..364) of the synthetic northern climate. Temperatures peak on
// day 165, radiation and day length on day 172; rain of 6 mm every third day, none from day
// 120 to 240 (a dry summer); mean air temperature 5.5 degrees C, so winter days have snow.
struct weather_day {
    double tmax, tmin, tday; // degrees C
    double prcp;             // cm/d, as the weather file holds it
    double vpd;              // Pa
    double srad;             // daylight-average shortwave, W/m2
    double dayl;             // s
};

inline weather_day climate_day(int yday)
{
    const double warm = std::sin(2.0 * PI * (yday - 74) / 365.0);
    const double sun = std::sin(2.0 * PI * (yday - 81) / 365.0);
    weather_day w{};
    w.tmax = 11.5 + 11.0 * warm;
    w.tmin = w.tmax - 12.0;
    w.tday = w.tmax - 3.0;
    const bool dry_summer = yday >= 120 && yday <= 240;
    w.prcp = (!dry_summer && yday % 3 == 0) ? 0.6 : 0.0;
    w.vpd = 700.0 + 500.0 * warm;
    w.srad = 250.0 + 150.0 * sun;
    w.dayl = 43200.0 + 14400.0 * sun;
    return w;
}

// The records of an `nyears`-year weather file whose day d has the climate of day
// (d + shift) mod 365.
inline std::string weather_records(int nyears, int shift)
{
    std::string text;
    char line[160];
    for (int d = 0; d < nyears * 365; ++d) {
        const weather_day w = climate_day((d + shift) % 365);
        std::snprintf(line, sizeof line, "%d %d %.10g %.10g %.10g %.10g %.10g %.10g %.10g\n",
                      2000 + d / 365, d % 365 + 1, w.tmax, w.tmin, w.tday, w.prcp, w.vpd, w.srad,
                      w.dayl);
        text += line;
    }
    return text;
}

// What differs between the fixture sites.
struct site_options {
    double lat = 47.5;                                  // degrees
    int metyears = 1;                                   // years of the weather record
    int shift = 0;                                      // days by which the climate is shifted
    std::vector<std::pair<int, std::string>> epc_lines; // (line number, value) of the constants
                                                        // file to change
    bool growing_season_index = false; // onset and offset by the growing season index
    int gsi_window = 21;               // days of its moving window
    double gsi_heatsum_limit1 = 10.0;  // degC d above the base temperature over the window
    double gsi_heatsum_limit2 = 50.0;
};

// The test constants file with the value (first token) of some of its value lines replaced.
inline std::string constants_file(const std::vector<std::pair<int, std::string>> &changes)
{
    std::vector<std::string> lines;
    {
        const std::string text = read_text(std::string(ZAN_TEST_DATA_DIR) + "/epc/fixture.epc");
        std::size_t start = 0;
        for (std::size_t end = text.find('\n'); end != std::string::npos;
             end = text.find('\n', start)) {
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    for (const auto &[n, value] : changes) {
        std::string &line = lines.at(static_cast<std::size_t>(n));
        line = value + line.substr(line.find(' '));
    }
    std::string text;
    for (const std::string &line : lines) {
        text += line + "\n";
    }
    return text;
}

// Reads one section from `text` with `read`, failing the test on a reading failure.
template <class Read> void read_section(const scratch_dir &dir, const std::string &text, Read read)
{
    std::string out;
    file ini = open_text(dir / "section.ini", text);
    {
        console_capture cap(out);
        ASSERT_EQ(read(ini), 0) << out;
    }
}

// Reads the fixture site into `in`: site, constants, initial state and weather; CO2 380 ppm,
// nitrogen deposition 1 gN/m2/yr, snow-cover limit of assimilation 10 kg/m2.
inline void read_site(const scratch_dir &dir, const site_options &opt, zanin_struct &in)
{
    ASSERT_EQ(presim_state_init(in.ws, in.cs, in.ns, in.cinit), 0);
    char lat[32];
    std::snprintf(lat, sizeof lat, "%.10g", opt.lat);
    const std::string none = "-9999 -9999 -9999 -9999 -9999 -9999 -9999\n";
    read_section(dir,
                 "SITE\n40 40 40 40 40 40 40\n40 40 40 40 40 40 40\n250\n" + std::string(lat) +
                     "\n0.2\n5.5\n22\n-9999\n" + none + none + none + none + none,
                 [&](file &f) { return sitec_init(f, in.sitec); });
    write_text(dir / "site.epc", constants_file(opt.epc_lines));
    read_section(dir, "EPC_FILE   the constants file\n" + (dir / "site.epc") + "\n",
                 [&](file &f) { return epc_init(f, in.epc, in.ctrl); });
    read_section(dir, "W_STATE\n0\n1\n", [&](file &f) { return wstate_init(f, in.sitec, in.ws); });
    read_section(dir,
                 "C_STATE\n0.1\n2.0\n0.5\n0.02\n0.08\n0.04\n0.12\n0.06\n0.24\n1.5\n10\n"
                 "N_STATE\n0.0005\n0.004\n",
                 [&](file &f) { return cnstate_init(f, in.epc, in.cs, in.cinit, in.ns); });
    {
        std::string out;
        file metf = open_text(dir / "site.met", weather_records(opt.metyears, opt.shift));
        const climchange_struct neutral{0.0, 0.0, 1.0, 1.0, 1.0};
        console_capture cap(out);
        ASSERT_EQ(metarr_init(metf, in.metarr, neutral, in.sitec, opt.metyears), 0) << out;
    }
    in.ctrl.metyears = opt.metyears;
    in.ctrl.simyears = opt.metyears;
    in.ctrl.simstartyear = 2000;
    in.co2.co2ppm = 380.0;
    in.ndep.ndep = 0.001;
    in.GSI.snowcover_limit = 10.0;
    if (opt.growing_season_index) {
        // Limits of the example sites (Tmin -2 to 5 degC, VPD 4100 to 900 Pa, day length 10
        // to 11 h), the heat sum and window as chosen.
        in.ctrl.GSI_flag = in.GSI.GSI_flag = 1;
        in.GSI.heatsum_limit1 = opt.gsi_heatsum_limit1;
        in.GSI.heatsum_limit2 = opt.gsi_heatsum_limit2;
        in.GSI.tmin_limit1 = -2.0;
        in.GSI.tmin_limit2 = 5.0;
        in.GSI.vpd_limit1 = 4100.0;
        in.GSI.vpd_limit2 = 900.0;
        in.GSI.dayl_limit1 = 36000.0;
        in.GSI.dayl_limit2 = 39600.0;
        in.GSI.n_moving_avg = opt.gsi_window;
        in.GSI.GSI_limit_SGS = 0.5;
        in.GSI.GSI_limit_EGS = 0.1;
    }
}

// A run context set up from `in` as the normal-run driver does before its first day (air
// pressure, growing season index when it is on, soil-water limits of conductance, onset and
// offset days, first-day state, cleared accumulators), without output files. The log lines go
// to `log`.
inline std::unique_ptr<run_context> set_up_run(const zanin_struct &in, file &log)
{
    auto c = std::make_unique<run_context>();
    run_context_from_inputs(in, *c);
    std::string out;
    console_capture cap(out);
    EXPECT_EQ(atm_pres(c->sitec.elev, c->metv.pa), 0) << out;
    if (c->ctrl.GSI_flag != 0) {
        file no_diagnostics; // screen output is off: nothing is written
        EXPECT_EQ(GSI_calculation(*c->metarr, c->ctrl, c->sitec, c->epc, *c->GSI, no_diagnostics,
                                  c->phenarr),
                  0)
            << out;
    }
    EXPECT_EQ(conduct_limit_factors(log, c->ctrl, c->sitec, c->epc, c->epv), 0) << out;
    EXPECT_EQ(prephenology(log, c->ctrl, c->epc, c->sitec, *c->metarr, c->phenarr), 0) << out;
    EXPECT_EQ(firstday(c->sitec, c->epc, c->cinit, c->phenarr, c->epv, c->cs, c->ns, c->metv), 0)
        << out;
    EXPECT_EQ(zero_srcsnk(c->cs, c->ns, c->ws, c->summary), 0) << out;
    double tavg_sum = 0.0;
    for (double t : in.metarr.tavg) {
        tavg_sum += t;
    }
    c->tair_annavg = tavg_sum / static_cast<double>(in.metarr.tavg.size());
    c->daily_ndep = in.ndep.ndep / 365.0;
    c->metv.co2 = in.co2.co2ppm;
    return c;
}

} // namespace zan::test
