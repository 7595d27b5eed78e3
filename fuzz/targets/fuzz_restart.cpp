// Fuzz target of the restart record: the input is the restart file of a small site (woody
// deciduous C3 plant on loam, three synthetic weather years) that a run reads and continues
// from, keeping the record's weather year, for one simulated year: the record is read, its
// values checked, taken over by the run, and the run's days are simulated from it. A record
// the checks let through must give a run that either fails with a message or succeeds with
// finite outputs only: anything else aborts, so the fuzzer reports it like a crash.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "test_site_sections.h"
#include "test_vegetation_epc.h"
#include "zan/console.h"
#include "zan/pointzan.h"

namespace zan {

namespace {

constexpr std::string_view RESTART_NAME = "fuzz.rst";
constexpr int MET_YEARS = 3; // weather years of the site
constexpr int DAYS = 365;
// Daily outputs checked after a successful run: LAI (projected, all-sided), GPP, NEE, soil
// water of the column, top-layer soil temperature, soil carbon.
constexpr int DAILY_CODES[] = {509, 510, 623, 622, 20, 651, 638};
constexpr std::size_t N_DAILY = sizeof DAILY_CODES / sizeof DAILY_CODES[0];

constexpr const char *EPC_TEXT = test_site::TEST_VEGETATION_EPC;

// The INI file: one year continued from the record with its weather year kept, daily output
// of the codes above only.
std::string ini_text()
{
    std::string codes;
    for (int code : DAILY_CODES) {
        codes += std::to_string(code) + "\n";
    }
    std::string rows13;
    for (int i = 0; i < 13; ++i) {
        rows13 += "0 0 0 0 0 0 0\n";
    }
    std::string rows11;
    for (int i = 0; i < 11; ++i) {
        rows11 += "0 0 0 0 0 0 0\n";
    }
    return "Restart fuzz site: woody deciduous plant on loam\n"
           "\nMET_INPUT\nsite.met\n4\n"
           "\nRESTART\n1\n0\n1\n" +
           std::string(RESTART_NAME) +
           "\nnone.rst\n"
           "\nTIME_DEFINE\n" +
           std::to_string(MET_YEARS) + "\n1\n2001\n0\n3000\n" +
           std::string(test_site::TEST_SITE_SECTIONS) +
           "\nOUTPUT_CONTROL\nsite\nsite.control\n1\n0\n0\n0\n0\n"
           "\nDAILY_OUTPUT\n" +
           std::to_string(N_DAILY) + "\n" + codes +
           "\nANNUAL_OUTPUT\n0\n"
           "\n-------------------\nMANAGEMENT_SECTION\n-------------------\n"
           "PLANTING\n0\n-1 -1 -1 -1 -1 -1 -1\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n"
           "\nTHINNING\n0\n-1 -1 -1 -1 -1 -1 -1\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n"
           "\nMOWING\n0\n0\n3.0\n1.5\n-1 -1 -1 -1 -1 -1 -1\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n"
           "\nGRAZING\n0\n-1 -1 -1 -1 -1 -1 -1\n-1 -1 -1 -1 -1 -1 -1\n" +
           rows13 +
           "\nHARVESTING\n0\n-1 -1 -1 -1 -1 -1 -1\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n"
           "\nPLOUGHING\n0\n-1 -1 -1 -1 -1 -1 -1\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n"
           "\nFERTILIZING\n0\n-1 -1 -1 -1 -1 -1 -1\n" +
           rows11 +
           "\nIRRIGATION\n0\n-1 -1 -1 -1 -1 -1 -1\n0 0 0 0 0 0 0\n"
           "\nEND_INIT\n";
}

// A smooth climate at 47 N: the mean temperature follows a cosine wave peaking on day 200, it
// rains 0.6 cm on every third day; radiation and vapour pressure deficit follow the season.
std::string weather_text()
{
    constexpr double PI = 3.14159265358979323846;
    std::string text = "Synthetic weather, lat 47.0 N\nmean temperature 8.5 + 9.5 cos(...) degC\n"
                       "prcp 0.6 cm on every third day\n"
                       "year yday Tmax Tmin Tday prcp VPD srad daylen\n";
    for (int y = 0; y < MET_YEARS; ++y) {
        for (int d = 1; d <= DAYS; ++d) {
            const double season = std::cos(2.0 * PI * (d - 200) / 365.0);
            const double tavg = 8.5 + 9.5 * season;
            const double half_range = 4.0 + 1.5 * season;
            const bool rainy = d % 3 == 0;
            char line[160];
            std::snprintf(line, sizeof line, "%4d %3d %7.2f %7.2f %7.2f %7.3f %8.1f %8.2f %8.1f\n",
                          2001 + y, d, tavg + half_range, tavg - half_range,
                          tavg + 0.45 * half_range, rainy ? 0.6 : 0.0,
                          (550.0 + 450.0 * season) * (rainy ? 0.4 : 1.0),
                          (260.0 + 170.0 * season) * (rainy ? 0.5 : 1.0),
                          43200.0 + 14000.0 * std::sin(2.0 * PI * (d - 80) / 365.0));
            text += line;
        }
    }
    return text;
}

// Every value of the daily output file is a finite number.
bool outputs_finite(const std::string &path)
{
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    unsigned char bytes[8];
    bool finite = true;
    while (std::fread(bytes, 1, sizeof bytes, f) == sizeof bytes) {
        std::uint64_t bits = 0;
        for (int i = 7; i >= 0; --i) {
            bits = (bits << 8) | bytes[i];
        }
        finite = finite && std::isfinite(std::bit_cast<double>(bits));
    }
    std::fclose(f);
    return finite;
}

} // namespace

int fuzz_restart(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const fuzz::scratch_dir dir;
    if (!dir.ok() || !fuzz::write_file(dir / RESTART_NAME, input) ||
        !fuzz::write_file(dir / "site.ini", ini_text()) ||
        !fuzz::write_file(dir / "site.epc", EPC_TEXT) ||
        !fuzz::write_file(dir / "site.met", weather_text())) {
        fuzz::environment_failure("the site cannot be written to a scratch directory");
    }

    std::string messages;
    int status = 1;
    {
        const fuzz::working_dir in_dir(dir.path());
        if (!in_dir.ok()) {
            fuzz::environment_failure("the scratch directory cannot be entered");
        }
        const console_capture capture(messages);
        char program[] = "pointzan";
        char ini[] = "site.ini";
        char *argv[] = {program, ini, nullptr};
        status = pointzan_main(2, argv);
    }
    if (status == 0 && !outputs_finite(dir / "site.dayout")) {
        std::abort(); // success reported with an output that is no number
    }
    return fuzz::reported(status, messages);
}

} // namespace zan
