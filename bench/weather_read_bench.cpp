// Speed of the weather reader: the 54-year Solling record (after its header lines) read into
// the whole-run weather arrays, as every run does at its start. Reports the time per weather
// year read; the reader's share of a run's fixed cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace {

using namespace zan;

constexpr int SOLLING_YEARS = 54;
constexpr int SOLLING_HEADER_LINES = 4;

void weather_year_read(benchmark::State &state)
{
    const std::string name = std::string(ZAN_SOURCE_DIR) + "/examples/solling/solling.met";
    climchange_struct scc{};
    scc.s_prcp = scc.s_vpd = scc.s_swavgfd = 1.0;
    siteconst_struct sitec{};
    sitec.sw_alb = 0.2;
    std::string console;
    const console_capture capture(console);
    for (auto _ : state) {
        file metf;
        metf.name = name;
        if (file_open(metf, 'i') != 0) {
            state.SkipWithError("cannot open the Solling weather file");
            return;
        }
        for (int line = 0; line < SOLLING_HEADER_LINES; ++line) {
            skip_line(metf);
        }
        metarr_struct metarr;
        if (metarr_init(metf, metarr, scc, sitec, SOLLING_YEARS) != 0) {
            state.SkipWithError(console.c_str());
            return;
        }
        benchmark::DoNotOptimize(metarr.tavg.data());
    }
    // Seconds per weather year (shown with its unit, e.g. "30us").
    state.counters["per_weather_year"] = benchmark::Counter(
        SOLLING_YEARS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(weather_year_read)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
