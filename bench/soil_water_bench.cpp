// Speed of the soil water methods: simulated days per second of the daily soil water steps
// (layer hydraulics, transpiration, water movement with runoff, evaporation and ponding) for
// the Richards method and the tipping bucket with and without diffusion, on a wet and a dry
// year of synthetic daily forcing over a loam.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "soil/soil_fixture.h"
#include "zan/soil.h"

namespace {

using namespace zan;

struct forcing_day {
    double rain;     // mm
    double pot_evap; // mm
    double evap;     // mm, soil evaporation demand
    double trans;    // mm, transpiration demand
};

// A year of daily forcing from a fixed pseudo-random sequence: rain on `wet_share` of the days
// with exponentially distributed amounts of mean `mean_rain` mm, and seasonal evaporation and
// transpiration demands.
std::vector<forcing_day> synthetic_year(double wet_share, double mean_rain)
{
    std::uint64_t seed = 0x9E3779B97F4A7C15ULL;
    auto uniform = [&seed]() {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0; // [0, 1)
    };
    std::vector<forcing_day> year(NDAYS_OF_YEAR);
    for (int d = 0; d < NDAYS_OF_YEAR; ++d) {
        const double season =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (d - 15) / NDAYS_OF_YEAR);
        forcing_day &f = year[static_cast<std::size_t>(d)];
        f.rain = (uniform() < wet_share) ? -mean_rain * std::log(1.0 - uniform()) : 0.0;
        f.pot_evap = 0.5 + 4.5 * season;
        f.evap = 0.3 * f.pot_evap;
        f.trans = 3.0 * season;
    }
    return year;
}

// The two years: rain on half of the days with 8 mm on average, or on one day in eight with
// 4 mm on average.
struct year_kind {
    double wet_share;
    double mean_rain; // mm
};
constexpr year_kind WET = {0.5, 8.0};
constexpr year_kind DRY = {0.12, 4.0};

void simulate_year(benchmark::State &state, int shcm_flag, year_kind kind)
{
    const std::vector<forcing_day> year = synthetic_year(kind.wet_share, kind.mean_rain);
    const siteconst_struct sitec = test::textured_site(test::LOAM);
    epconst_struct epc;
    epc.SHCM_flag = shcm_flag;
    epc.discretlevel_Richards = 0;
    control_struct ctrl;
    wstate_struct ws0;
    epvar_struct epv0;
    test::set_contents(sitec, test::wetness(sitec, 0.6), ws0, epv0);
    epv0.n_rootlayers = 4;
    epv0.rootlength_prop = {0.3, 0.35, 0.25, 0.1, 0, 0, 0};
    epv0.m_soilstress_layer = test::same_in_all(1.0);
    epv0.m_soilstress = 1.0;

    for (auto _ : state) {
        wstate_struct ws = ws0;
        epvar_struct epv = epv0;
        for (const forcing_day &f : year) {
            wflux_struct wf;
            wf.prcp_to_soilw = f.rain;
            wf.pot_evap = f.pot_evap;
            wf.soilw_evap = f.evap;
            wf.soilw_trans_SUM = f.trans;
            if (multilayer_hydrolparams(sitec, ws, epv) != 0 ||
                multilayer_transpiration(ctrl, sitec, epv, ws, wf) != 0 ||
                multilayer_hydrolprocess(ctrl, sitec, epc, epv, ws, wf) != 0) {
                state.SkipWithError("soil water step failed");
                return;
            }
            ws.pond_water -= wf.pondw_evap;
        }
        benchmark::DoNotOptimize(ws.soilw);
    }
    const double days = static_cast<double>(state.iterations()) * NDAYS_OF_YEAR;
    state.counters["days_per_second"] = benchmark::Counter(days, benchmark::Counter::kIsRate);
}

void BM_Richards_WetYear(benchmark::State &state)
{
    simulate_year(state, 0, WET);
}
void BM_Richards_DryYear(benchmark::State &state)
{
    simulate_year(state, 0, DRY);
}
void BM_TippingDiffusion_WetYear(benchmark::State &state)
{
    simulate_year(state, 1, WET);
}
void BM_TippingDiffusion_DryYear(benchmark::State &state)
{
    simulate_year(state, 1, DRY);
}
void BM_Tipping_WetYear(benchmark::State &state)
{
    simulate_year(state, 2, WET);
}
void BM_Tipping_DryYear(benchmark::State &state)
{
    simulate_year(state, 2, DRY);
}

BENCHMARK(BM_Richards_WetYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Richards_DryYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TippingDiffusion_WetYear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TippingDiffusion_DryYear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tipping_WetYear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tipping_DryYear)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
