// Conservation of water, carbon and nitrogen in multi-decade normal runs of the built program.
// One table: every combination of the soil water method (Richards, tipping bucket with and
// without diffusion) and the soil temperature method (empirical profile, damped annual wave)
// for each life form that exists in nature, and a few variants of the other switches, each
// run cycling a real weather record. Every run must end with success; the largest day-to-day
// change of each balance (closing block of the log file, as a decimal logarithm) must be at
// round-off level, at most -9; every value of the four binary files and every number of the
// text outputs must be finite.
//
// Life forms left out: C4 woody vegetation, deciduous or evergreen. The C4 pathway is a trait
// of grasses, sedges and a few herbs and shrubs; there are no C4 trees to speak of and no
// constants for one, so such a run would test a plant that does not exist.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "test_util.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

constexpr int DAYS_PER_YEAR = 365;
constexpr int MONTHS_PER_YEAR = 12;
constexpr int ANNTEXT_HEADER_LINES = 21;
constexpr double MAX_BALANCE_LOG10 = -9.0; // largest accepted log10 of a balance error

// Value lines of the EPC file (counted after the ECOPHYS line) that carry the switches.
constexpr int EPC_WOODY = 1;
constexpr int EPC_EVERGREEN = 2;
constexpr int EPC_C3 = 3;
constexpr int EPC_PHENOLOGY = 4;
constexpr int EPC_Q10DEPEND = 5;
constexpr int EPC_ACCLIMATION = 6;
constexpr int EPC_CO2CONDUCT = 7;
constexpr int EPC_SHCM = 8;
constexpr int EPC_DISCRETLEVEL = 9;
constexpr int EPC_STCM = 10;

// A site: its weather record and the SITE, CO2 and N deposition values of the INI file.
struct site {
    const char *met; // relative to the source directory
    int metyears;
    int startyear;
    const char *sand, *silt; // seven layers each
    const char *elev, *lat, *albedo, *tmean, *trange, *co2, *ndep;
};

// Values of the example sites' INI files (examples/ch_lae, examples/fr_pue, examples/solling).
constexpr const char *LOAM = "40 40 40 40 40 40 40"; // sand and silt (%) of the seven layers
// clang-format off
//                    weather file                    years first  sand  silt
//                    elevation lat   albedo  tmean   trange   CO2      N deposition
const site CH_LAE  = {"examples/ch_lae/ch_lae.met",   10,   2005,  LOAM, LOAM,
                      "689.0", "47.48", "0.15", "7.99",  "20.65", "389.0", "0.0020"};
const site FR_PUE  = {"examples/fr_pue/fr_pue.met",   6,    2007,  LOAM, LOAM,
                      "270.0", "43.74", "0.12", "13.92", "18.32", "389.0", "0.0006"};
const site SOLLING = {"examples/solling/solling.met", 54,   1960,
                      "11.2 11.2 11.2 30 37 44 44", "74.6 74.6 74.6 57.5 44.5 35 35",
                      "500.0", "51.77", "0.15", "6.97",  "19.07", "351.0", "0.0025"};
// CH-Lae with a sandy top layer over a silty and a clayey one, so that ploughing mixes
// layers of different hydraulic properties.
const site CH_LAE_LAYERED = {"examples/ch_lae/ch_lae.met", 10, 2005,
                      "70 20 10 40 40 40 40", "20 60 30 40 40 40 40",
                      "689.0", "47.48", "0.15", "7.99",  "20.65", "389.0", "0.0020"};
// clang-format on

// A life form: the constants file it starts from, the life-form switches written into it, the
// site it grows on and its initial carbon (the eleven C_STATE lines) and nitrogen (N_STATE).
struct vegetation {
    const char *name;
    const char *epc; // relative to the source directory
    int woody, evergreen, c3;
    const site *where;
    std::array<const char *, 11> cstate;
    std::array<const char *, 2> nstate;
};

// Initial states: the forests those of their example sites; the herbs a sward without wood.
// clang-format off
constexpr std::array<const char *, 11> BEECH_C = {"0.13", "11.0", "0.3", "0.02", "0.06", "0.12",
                                                  "0.15", "0.04", "0.4", "2.5", "7.0"};
constexpr std::array<const char *, 11> OAK_C = {"0.27", "5.0", "0.2", "0.02", "0.05", "0.10",
                                                "0.15", "0.03", "0.3", "2.0", "5.0"};
constexpr std::array<const char *, 11> HERB_C = {"0.05", "0.0", "0.0", "0.01", "0.03", "0.06",
                                                 "0.05", "0.02", "0.2", "2.0", "6.0"};
constexpr std::array<const char *, 2> FOREST_N = {"0.0004", "0.002"};
constexpr std::array<const char *, 2> OAK_N = {"0.00033", "0.002"};
constexpr std::array<const char *, 2> HERB_N = {"0.0002", "0.002"};

constexpr const char *GRASS_EPC = "tests/data/conservation/c3_grass.epc";
constexpr const char *MAIZE_EPC = "tests/data/conservation/maize.epc";

//                                name                constants file               woody evergreen c3
//                                site      carbon   nitrogen
const vegetation BEECH =         {"WoodyDeciduousC3", "examples/ch_lae/beech.epc",    1, 0, 1,
                                  &CH_LAE,  BEECH_C, FOREST_N};
// The same forest on the layered silty soil of Solling, with its 54 years of weather.
const vegetation SOLLING_BEECH = {"WoodyDeciduousC3", "examples/solling/beech.epc",   1, 0, 1,
                                  &SOLLING, BEECH_C, FOREST_N};
const vegetation HOLM_OAK =      {"WoodyEvergreenC3", "examples/fr_pue/holm_oak.epc", 1, 1, 1,
                                  &FR_PUE,  OAK_C,   OAK_N};
const vegetation GRASS =         {"HerbDeciduousC3",  GRASS_EPC,                      0, 0, 1,
                                  &CH_LAE,  HERB_C,  HERB_N};
const vegetation LAYERED_GRASS = {"HerbDeciduousC3", GRASS_EPC,                      0, 0, 1,
                                  &CH_LAE_LAYERED, HERB_C, HERB_N};
// A perennial grass that keeps green leaves through the year (temperate constants).
const vegetation EVERGREEN_GRASS = {"HerbEvergreenC3", GRASS_EPC,                     0, 1, 1,
                                    &CH_LAE, HERB_C, HERB_N};
const vegetation MAIZE =         {"HerbDeciduousC4",  MAIZE_EPC,                      0, 0, 0,
                                  &FR_PUE,  HERB_C,  HERB_N};
// An autumn-sown cereal, grown from its seed over the winter into the next season.
const vegetation WINTER_WHEAT = {"HerbDeciduousC3", "tests/data/management/winter_wheat.epc", 0, 0, 1,
                                 &CH_LAE, HERB_C, HERB_N};
// A perennial C4 grass of warm climates (the maize constants, leaves kept all year). Its soft
// stem never turns over but keeps respiring, so after about ten years the canopy is lost and
// the available carbon pool runs an ever larger deficit: a hard case for the bookkeeping.
const vegetation C4_GRASS =      {"HerbEvergreenC4",  MAIZE_EPC,                      0, 1, 0,
                                  &FR_PUE,  HERB_C,  HERB_N};
// clang-format on

// Further switches of a case; -1 keeps the value of the constants file.
struct other_switches {
    int phenology = -1;
    int q10depend = -1;
    int acclimation = -1;
    int co2conduct = -1;
    int discretlevel = -1;
    int gsi = 0; // growing-season index of the INI file
    // Management sections replacing those of the INI template, each a whole section.
    std::vector<const char *> management{};
};

struct conservation_case {
    std::string name;
    const vegetation *veg;
    int shcm; // 0 Richards, 1 tipping bucket with diffusion, 2 without
    int stcm; // 0 empirical profile, 1 damped annual wave
    int years;
    other_switches more;
    // A case that cannot run yet: the reason, and the line its run is expected to fail with.
    const char *known_failure = nullptr;
    const char *failure_line = nullptr;
};

constexpr int COMBINATION_YEARS = 30;
constexpr int LONG_YEARS = 50;

// Management: a maize crop planted and harvested every year; winter wheat sown in autumn and
// harvested the next summer; a meadow mown on two calendar days and one mown whenever its leaf
// area exceeds 3; a beech stand thinned by 5 % every year with different transport shares for
// stems and for leaves, fruit and standing dead biomass.
constexpr const char *MAIZE_CROP = "PLANTING\n1\n110 -1 -1 -1 -1 -1 -1\n200 0 0 0 0 0 0\n"
                                   "45 0 0 0 0 0 0\n80 0 0 0 0 0 0\n\n"
                                   "HARVESTING\n1\n280 -1 -1 -1 -1 -1 -1\n0.1 0 0 0 0 0 0\n"
                                   "90 0 0 0 0 0 0\n";
constexpr const char *WHEAT_CROP = "PLANTING\n1\n280 -1 -1 -1 -1 -1 -1\n18 0 0 0 0 0 0\n"
                                   "45 0 0 0 0 0 0\n90 0 0 0 0 0 0\n\n"
                                   "HARVESTING\n1\n205 -1 -1 -1 -1 -1 -1\n0.05 0 0 0 0 0 0\n"
                                   "80 0 0 0 0 0 0\n";
constexpr const char *MOWN_ON_DAYS = "MOWING\n1\n0\n3.0\n1.5\n160 230 -1 -1 -1 -1 -1\n"
                                     "1.0 1.2 0 0 0 0 0\n80 50 0 0 0 0 0\n";
constexpr const char *MOWN_BY_LAI = "MOWING\n1\n1\n3.0\n1.5\n-1 -1 -1 -1 -1 -1 -1\n"
                                    "0 0 0 0 0 0 0\n70 0 0 0 0 0 0\n";
constexpr const char *THINNED = "THINNING\n1\n200 -1 -1 -1 -1 -1 -1\n0.05 0 0 0 0 0 0\n"
                                "80 0 0 0 0 0 0\n20 0 0 0 0 0 0\n";

// Management sections of the cases below (values typical of temperate grassland and crops).
// Cattle of 500 kg at 1.5 and 1 animals/ha in two grazing periods.
constexpr const char *GRAZING = "GRAZING\n1\n"
                                "140 200 -1 -1 -1 -1 -1\n170 240 -1 -1 -1 -1 -1\n"
                                "500 500 0 0 0 0 0\n1.5 1 0 0 0 0 0\n12 12 0 0 0 0 0\n"
                                "1.5 1.5 0 0 0 0 0\n40 40 0 0 0 0 0\n80 80 0 0 0 0 0\n"
                                "45 45 0 0 0 0 0\n3 3 0 0 0 0 0\n40 40 0 0 0 0 0\n"
                                "0.02 0.02 0 0 0 0 0\n0.33 0.33 0 0 0 0 0\n"
                                "10 10 0 0 0 0 0\n100 100 0 0 0 0 0\n";
// A herd far too large for the sward: most days the intake exceeds the leaves.
constexpr const char *OVERGRAZING = "GRAZING\n1\n"
                                    "100 -1 -1 -1 -1 -1 -1\n300 -1 -1 -1 -1 -1 -1\n"
                                    "500 0 0 0 0 0 0\n60 0 0 0 0 0 0\n12 0 0 0 0 0 0\n"
                                    "2 0 0 0 0 0 0\n40 0 0 0 0 0 0\n80 0 0 0 0 0 0\n"
                                    "45 0 0 0 0 0 0\n3 0 0 0 0 0 0\n40 0 0 0 0 0 0\n"
                                    "0.02 0 0 0 0 0 0\n0.33 0 0 0 0 0 0\n"
                                    "10 0 0 0 0 0 0\n100 0 0 0 0 0 0\n";
// Deep ploughing in spring, shallow stubble ploughing in autumn.
constexpr const char *PLOUGHING = "PLOUGHING\n1\n"
                                  "80 290 -1 -1 -1 -1 -1\n3 1 0 0 0 0 0\n0.05 0.2 0 0 0 0 0\n";
// Mineral fertilizer in spring, manure with ammonium and carbon in summer.
constexpr const char *FERTILIZING = "FERTILIZING\n1\n"
                                    "95 180 -1 -1 -1 -1 -1\n200 300 0 0 0 0 0\n"
                                    "27 3 0 0 0 0 0\n0 2 0 0 0 0 0\n0 30 0 0 0 0 0\n"
                                    "25 40 0 0 0 0 0\n25 20 0 0 0 0 0\n25 20 0 0 0 0 0\n"
                                    "25 20 0 0 0 0 0\n0.5 0.1 0 0 0 0 0\n"
                                    "80 70 0 0 0 0 0\n0.01 0.01 0 0 0 0 0\n";
// Three summer waterings, the last a heavy one that partly runs off.
constexpr const char *IRRIGATION = "IRRIGATION\n1\n"
                                   "180 195 210 -1 -1 -1 -1\n30 30 120 0 0 0 0\n";

std::vector<conservation_case> cases()
{
    const char *shcm_names[] = {"Richards", "TippingDiffusion", "Tipping"};
    const char *stcm_names[] = {"EmpiricalTsoil", "WaveTsoil"};
    std::vector<conservation_case> all;
    for (const vegetation *v : {&BEECH, &HOLM_OAK, &GRASS, &EVERGREEN_GRASS, &MAIZE, &C4_GRASS}) {
        for (int shcm = 0; shcm < 3; ++shcm) {
            for (int stcm = 0; stcm < 2; ++stcm) {
                std::string name = std::string(v->name) + "_" + shcm_names[shcm] + "_";
                all.push_back({name + stcm_names[stcm], v, shcm, stcm, COMBINATION_YEARS, {}});
            }
        }
    }
    // The other switches, one at a time, on the deciduous forest and the grass, with the
    // tipping bucket with diffusion and the empirical soil temperature profile.
    constexpr int Y = COMBINATION_YEARS;
    // clang-format off
    const conservation_case variants[] = {
        {"WoodyDeciduousC3_UserSeason",         &BEECH, 1, 0, Y, {.phenology = 0}},
        {"HerbDeciduousC3_UserSeason",          &GRASS, 1, 0, Y, {.phenology = 0}},
        {"WoodyDeciduousC3_GrowingSeasonIndex", &BEECH, 1, 0, Y, {.phenology = 1, .gsi = 1}},
        {"HerbDeciduousC3_GrowingSeasonIndex",  &GRASS, 1, 0, Y, {.phenology = 1, .gsi = 1}},
        {"WoodyDeciduousC3_FixedQ10",                 &BEECH, 1, 0, Y, {.q10depend = 0}},
        {"WoodyDeciduousC3_AcclimationRespiration",   &BEECH, 1, 0, Y, {.acclimation = 1}},
        {"WoodyDeciduousC3_AcclimationPhotosynthesis", &BEECH, 1, 0, Y, {.acclimation = 2}},
        {"WoodyDeciduousC3_AcclimationBoth",          &BEECH, 1, 0, Y, {.acclimation = 3}},
        {"WoodyDeciduousC3_CO2Conductance",           &BEECH, 1, 0, Y, {.co2conduct = 1}},
        // About three times the run time of level 0, so one weather cycle only.
        {"WoodyDeciduousC3_RichardsFineSteps", &BEECH, 0, 0, CH_LAE.metyears, {.discretlevel = 1}},
        // Five decades of weather that is not cycled, on a soil whose layers differ.
        {"WoodyDeciduousC3_Solling_Richards",         &SOLLING_BEECH, 0, 0, LONG_YEARS, {}},
        {"WoodyDeciduousC3_Solling_TippingDiffusion", &SOLLING_BEECH, 1, 0, LONG_YEARS, {}},
        {"WoodyDeciduousC3_Solling_Tipping",          &SOLLING_BEECH, 2, 1, LONG_YEARS, {}},
        {"HerbDeciduousC4_PlantingHarvesting", &MAIZE, 1, 0, Y, {.management = {MAIZE_CROP}}},
        {"HerbDeciduousC3_WinterWheatAutumnSown", &WINTER_WHEAT, 2, 0, Y, {.management = {WHEAT_CROP}}},
        {"HerbDeciduousC3_MowingOnDays",       &GRASS, 1, 0, Y, {.management = {MOWN_ON_DAYS}}},
        {"HerbDeciduousC3_MowingByLAI",        &GRASS, 0, 1, Y, {.management = {MOWN_BY_LAI}}},
        {"WoodyDeciduousC3_Thinning",          &BEECH, 1, 0, Y, {.management = {THINNED}}},
        // The field operations that move water, carbon and nitrogen across the site's
        // boundary or between soil layers, each with the soil water methods it meets.
        {"HerbDeciduousC3_Grazing",         &GRASS, 1, 0, Y, {.management = {GRAZING}}},
        {"HerbDeciduousC3_Overgrazing",     &GRASS, 1, 0, Y, {.management = {OVERGRAZING}}},
        {"HerbEvergreenC3_Grazing",         &EVERGREEN_GRASS, 2, 1, Y, {.management = {GRAZING}}},
        {"HerbDeciduousC3_PloughingFertilizing_Richards", &LAYERED_GRASS, 0, 0, Y,
         {.management = {PLOUGHING, FERTILIZING}}},
        {"HerbDeciduousC3_PloughingFertilizing_Tipping",  &LAYERED_GRASS, 2, 1, Y,
         {.management = {PLOUGHING, FERTILIZING}}},
        {"HerbDeciduousC4_PloughingFertilizing_TippingDiffusion", &MAIZE, 1, 0, Y,
         {.management = {PLOUGHING, FERTILIZING}}},
        {"HerbDeciduousC3_Irrigation_Richards",         &GRASS, 0, 0, Y,
         {.management = {IRRIGATION}}},
        {"HerbDeciduousC3_Irrigation_TippingDiffusion", &GRASS, 1, 0, Y,
         {.management = {IRRIGATION}}},
        {"HerbDeciduousC3_Irrigation_Tipping",          &GRASS, 2, 1, Y,
         {.management = {IRRIGATION}}},
        {"HerbEvergreenC3_AllFieldOperations", &EVERGREEN_GRASS, 1, 0, Y,
         {.management = {GRAZING, PLOUGHING, FERTILIZING, IRRIGATION}}},
    };
    // clang-format on
    all.insert(all.end(), std::begin(variants), std::end(variants));
    return all;
}

// Every code that the output variable map fills (the empty codes in between are skipped).
std::vector<int> mapped_codes()
{
    const int ranges[][2] = {{0, 32},    {34, 253},  {280, 330}, {340, 431}, {433, 464}, {480, 484},
                             {500, 522}, {526, 553}, {560, 579}, {590, 609}, {611, 658}};
    std::vector<int> codes;
    for (const auto &r : ranges) {
        for (int k = r[0]; k <= r[1]; ++k) {
            codes.push_back(k);
        }
    }
    return codes;
}

void replace_all(std::string &text, const std::string &field, const std::string &value)
{
    for (std::size_t at = text.find(field); at != std::string::npos;
         at = text.find(field, at + value.size())) {
        text.replace(at, field.size(), value);
    }
}

// Sets the value (first token) of value line `line` of an EPC text to `value`.
void set_epc_value(std::string &epc, int line, int value)
{
    std::size_t begin = 0;
    for (int n = 0; n < line; ++n) {
        begin = epc.find('\n', begin);
        ASSERT_NE(begin, std::string::npos) << "EPC text ends before value line " << line;
        ++begin;
    }
    const std::size_t end = epc.find_first_of(" \t\r\n", begin);
    epc.replace(begin, end - begin, std::to_string(value));
}

std::string epc_text(const conservation_case &c)
{
    std::string epc = test::read_text(std::string(ZAN_SOURCE_DIR) + "/" + c.veg->epc);
    EXPECT_FALSE(epc.empty()) << c.veg->epc;
    const other_switches &m = c.more;
    const std::pair<int, int> lines[] = {
        {EPC_WOODY, c.veg->woody},
        {EPC_EVERGREEN, c.veg->evergreen},
        {EPC_C3, c.veg->c3},
        {EPC_SHCM, c.shcm},
        {EPC_STCM, c.stcm},
        {EPC_PHENOLOGY, m.phenology},
        {EPC_Q10DEPEND, m.q10depend},
        {EPC_ACCLIMATION, m.acclimation},
        {EPC_CO2CONDUCT, m.co2conduct},
        {EPC_DISCRETLEVEL, m.discretlevel},
    };
    for (const auto &[line, value] : lines) {
        if (value >= 0) {
            set_epc_value(epc, line, value);
        }
    }
    return epc;
}

std::string code_lines(const std::vector<int> &codes)
{
    std::string text = std::to_string(codes.size()) + "\n";
    for (int k : codes) {
        text += std::to_string(k) + "\n";
    }
    return text;
}

// Replaces each management section of `sections` (keyword line first, sections separated by
// a blank line) in the INI text, from its keyword line to the blank line that ends it.
void replace_sections(std::string &ini, const std::string &sections)
{
    for (std::size_t from = 0; from < sections.size();) {
        std::size_t to = sections.find("\n\n", from);
        to = (to == std::string::npos) ? sections.size() : to + 1;
        const std::string section = sections.substr(from, to - from);
        const std::string keyword = section.substr(0, section.find('\n'));
        const std::size_t begin = ini.find("\n" + keyword + "\n");
        const std::size_t end = ini.find("\n\n", begin + 1);
        ASSERT_NE(begin, std::string::npos) << keyword;
        ASSERT_NE(end, std::string::npos) << keyword;
        ini.replace(begin + 1, end - begin, section);
        from = to + 1;
    }
}

std::string ini_text(const conservation_case &c, const std::vector<int> &codes)
{
    std::string ini = test::read_text(std::string(ZAN_TEST_DATA_DIR) + "/conservation/site.ini.in");
    const site &s = *c.veg->where;
    replace_all(ini, "@CASE@", c.name);
    replace_all(ini, "@MET@", fs::path(s.met).filename().string());
    replace_all(ini, "@METYEARS@", std::to_string(s.metyears));
    replace_all(ini, "@SIMYEARS@", std::to_string(c.years));
    replace_all(ini, "@STARTYEAR@", std::to_string(s.startyear));
    replace_all(ini, "@CO2@", s.co2);
    replace_all(ini, "@NDEP@", s.ndep);
    replace_all(ini, "@SAND@", s.sand);
    replace_all(ini, "@SILT@", s.silt);
    replace_all(ini, "@ELEV@", s.elev);
    replace_all(ini, "@LAT@", s.lat);
    replace_all(ini, "@ALBEDO@", s.albedo);
    replace_all(ini, "@TMEAN@", s.tmean);
    replace_all(ini, "@TRANGE@", s.trange);
    for (std::size_t i = c.veg->cstate.size(); i > 0; --i) { // @C11@ before @C1@
        replace_all(ini, "@C" + std::to_string(i) + "@", c.veg->cstate[i - 1]);
    }
    replace_all(ini, "@N1@", c.veg->nstate[0]);
    replace_all(ini, "@N2@", c.veg->nstate[1]);
    replace_all(ini, "@GSI@", std::to_string(c.more.gsi));
    replace_all(ini, "@DAILY_OUTPUT@", code_lines(codes));
    replace_all(ini, "@ANNUAL_OUTPUT@", code_lines(codes));
    for (const char *sections : c.more.management) {
        replace_sections(ini, sections);
    }
    EXPECT_EQ(ini.find('@'), std::string::npos) << "unfilled field in the INI";
    return ini;
}

// The value after the colon of the log line that begins with `label` (NAN when missing).
double log_value(const std::string &log, const std::string &label)
{
    const std::size_t at = log.find(label);
    if (at == std::string::npos) {
        return NAN;
    }
    return std::strtod(log.c_str() + at + label.size(), nullptr);
}

// Checks that no whitespace-separated token of `text` is a printed non-finite number.
void expect_finite_text(const std::string &text, const std::string &what)
{
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const std::size_t digits = token.find_first_not_of("+-");
        if (digits == std::string::npos) {
            continue;
        }
        std::string t;
        for (char ch : token.substr(digits)) {
            t += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        if (t == "nan" || t.rfind("nan(", 0) == 0 || t == "inf" || t == "infinity") {
            ADD_FAILURE() << what << " holds the non-finite number " << token;
            return;
        }
    }
}

std::size_t line_count(const std::string &text)
{
    std::size_t n = 0;
    for (char ch : text) {
        n += (ch == '\n') ? 1 : 0;
    }
    return n;
}

// Reads a binary output file of `records` records of `codes` doubles each: its size must be
// exact and every value finite.
void expect_finite_binary(const std::string &path, std::size_t records,
                          const std::vector<int> &codes)
{
    const std::size_t width = codes.size();
    std::error_code ec;
    const auto bytes = fs::file_size(path, ec);
    ASSERT_FALSE(ec) << path << " missing";
    ASSERT_EQ(bytes, records * width * sizeof(double)) << path;
    std::ifstream in(path, std::ios::binary);
    std::vector<double> record(width);
    for (std::size_t r = 0; r < records; ++r) {
        in.read(reinterpret_cast<char *>(record.data()),
                static_cast<std::streamsize>(width * sizeof(double)));
        ASSERT_TRUE(in) << path << ": short read at record " << r;
        for (std::size_t k = 0; k < width; ++k) {
            if (!std::isfinite(record[k])) {
                FAIL() << path << ": record " << r << ", output code " << codes[k] << " is "
                       << record[k];
            }
        }
    }
}

// Names the case in test failure messages.
void PrintTo(const conservation_case &c, std::ostream *os)
{
    *os << c.name;
}

class Conservation : public ::testing::TestWithParam<conservation_case> {};

TEST_P(Conservation, BalancesCloseAndOutputsAreFinite)
{
    const conservation_case &c = GetParam();
    const std::vector<int> codes = mapped_codes();
    test::scratch_dir dir;
    const fs::path met = fs::path(ZAN_SOURCE_DIR) / c.veg->where->met;
    fs::copy_file(met, dir.path() / met.filename());
    fs::create_directory(dir / "out");
    test::write_text(dir / "run.epc", epc_text(c));
    test::write_text(dir / "run.ini", ini_text(c, codes));

    const test::run_result r = test::run_pointzan(dir.path().string(), "run.ini");
    if (c.known_failure != nullptr) {
        // Still failing as recorded; once it runs, the mark must go.
        ASSERT_NE(r.exit_code, 0) << "known failure now runs, remove its mark: " << c.known_failure;
        ASSERT_NE(r.output.find(c.failure_line), std::string::npos) << r.output;
        GTEST_SKIP() << "known failure: " << c.known_failure;
    }
    ASSERT_EQ(r.exit_code, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000
                                                                        : 0);
    const std::string log = test::read_text(dir / "out/run.log");
    const std::string status = "SIMULATION STATUS [0 - failure; 1 - success]\n1\n";
    EXPECT_EQ(log.substr(log.size() > status.size() ? log.size() - status.size() : 0), status);

    // A multi-decade run always leaves round-off in the balances, so a logged 0 (an error of
    // exactly 0, or one near 1 kg/m2) is not accepted either.
    const struct {
        const char *label;
        const char *property;
    } balances[] = {
        {"10-base logarithm of the maximum carbon balance diff.:", "carbon_balance_log10"},
        {"10-base logarithm of the maximum nitrogen balance diff.:", "nitrogen_balance_log10"},
        {"10-base logarithm of the maximum water balance diff.:", "water_balance_log10"},
    };
    for (const auto &b : balances) {
        const double value = log_value(log, b.label);
        EXPECT_LE(value, MAX_BALANCE_LOG10) << b.label << " " << value;
        RecordProperty(b.property, std::to_string(value));
    }
    // The log names the model's own method only for the Richards soil water and the empirical
    // soil temperature profile: the variant written into the constants file is the one in use.
    EXPECT_EQ(log.find("hydrology   - Xelu\n") != std::string::npos, c.shcm == 0);
    EXPECT_EQ(log.find("temperature - Xelu\n") != std::string::npos, c.stcm == 0);

    // A NaN never raises a balance error (every comparison with it is false), so the outputs
    // carry that check: every code of the output map, every day, month and year.
    const auto years = static_cast<std::size_t>(c.years);
    expect_finite_binary(dir / "out/run.dayout", years * DAYS_PER_YEAR, codes);
    expect_finite_binary(dir / "out/run.monavgout", years * MONTHS_PER_YEAR, codes);
    expect_finite_binary(dir / "out/run.annavgout", years, codes);
    expect_finite_binary(dir / "out/run.annout", years, codes);

    const std::string anntext = test::read_text(dir / "out/run_ann.txt");
    EXPECT_EQ(line_count(anntext), ANNTEXT_HEADER_LINES + years);
    const std::string control = test::read_text(dir / "out/run.control");
    EXPECT_EQ(line_count(control), 1 + years * DAYS_PER_YEAR); // header, then one line a day
    expect_finite_text(log, "the log file");
    expect_finite_text(anntext, "the annual text file");
    expect_finite_text(control, "the control file");
    expect_finite_text(r.output, "the screen output");
    if (c.more.gsi != 0) {
        expect_finite_text(test::read_text(dir / "out/run_gsi.txt"), "the GSI file");
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, Conservation, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<conservation_case> &param_info) {
                             return param_info.param.name;
                         });

} // namespace
} // namespace zan
