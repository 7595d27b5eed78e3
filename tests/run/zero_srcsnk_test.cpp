// Clearing the run-long accumulators at the start of a run or phase. The fields are taken from
// the record declarations themselves, so an accumulator added to a record later is covered.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "test_util.h"
#include "zan/run.h"

namespace zan {
namespace {

// Names of the 8-byte slots of `record` (an all-double record) in declaration order, read from
// its header; a seven-layer field gives seven slots.
std::vector<std::string> slot_names(const std::string &header, const std::string &record)
{
    const std::string text =
        test::read_text(std::string(ZAN_SOURCE_DIR) + "/include/zan/" + header);
    const std::size_t begin = text.find("struct " + record + " {");
    const std::size_t end = text.find("\n};", begin);
    EXPECT_NE(begin, std::string::npos) << record;
    std::istringstream body(text.substr(begin, end - begin));
    const std::regex scalar(R"(^\s*double (\w+) = )");
    const std::regex layers(R"(^\s*std::array<double, N_SOILLAYERS> (\w+)\{\};)");
    std::vector<std::string> names;
    std::string line;
    std::smatch m;
    while (std::getline(body, line)) {
        if (std::regex_search(line, m, scalar)) {
            names.push_back(m[1]);
        } else if (std::regex_search(line, m, layers)) {
            names.insert(names.end(), N_SOILLAYERS, m[1]);
        }
    }
    return names;
}

template <class T> void fill_slots(T &record)
{
    auto *bytes = reinterpret_cast<unsigned char *>(&record);
    for (std::size_t i = 0; i < sizeof(T) / sizeof(double); ++i) {
        const double v = 1.0 + static_cast<double>(i);
        std::memcpy(bytes + i * sizeof(double), &v, sizeof v);
    }
}

double slot(const void *record, std::size_t i)
{
    double v = 0.0;
    std::memcpy(&v, static_cast<const unsigned char *>(record) + i * sizeof(double), sizeof v);
    return v;
}

bool ends_with(const std::string &s, const std::string &tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// An accumulator of a state record: a source or sink, a transport or ploughing pool account,
// the day's nitrogen demand or the balance error.
bool state_accumulator(const std::string &name)
{
    return ends_with(name, "src") || ends_with(name, "snk") ||
           name.find("_transport") != std::string::npos || name == "PLG_cpool" ||
           name == "PLG_npool" || name == "sum_ndemand" || name == "balanceERR";
}

// The summary's cumulative sums, management changes and pool totals; the day's fluxes stay.
bool summary_sum(const std::string &name)
{
    const std::set<std::string> daily_sums = {"daily_nbp",
                                              "daily_litfallc",
                                              "daily_litfallc_above",
                                              "daily_litfallc_below",
                                              "daily_litdecomp",
                                              "daily_litfire",
                                              "daily_N2O",
                                              "vwc_annavg",
                                              "vegc",
                                              "azan",
                                              "litrc",
                                              "soilc",
                                              "soiln",
                                              "totalc",
                                              "sminn"};
    return name.rfind("cum_", 0) == 0 || name.rfind("Cchange_", 0) == 0 ||
           name.rfind("Nplus_", 0) == 0 || daily_sums.count(name) != 0;
}

template <class T>
void expect_cleared(const T &record, const std::string &header, const std::string &name,
                    bool (*cleared)(const std::string &))
{
    const std::vector<std::string> names = slot_names(header, name);
    ASSERT_EQ(names.size() * sizeof(double), sizeof(T)) << name << " was not read completely";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (cleared(names[i])) {
            EXPECT_EQ(slot(&record, i), 0.0) << name << "." << names[i] << " not cleared";
        } else {
            EXPECT_EQ(slot(&record, i), 1.0 + static_cast<double>(i))
                << name << "." << names[i] << " changed";
        }
    }
}

TEST(ZeroSrcSnk, ClearsAccumulatorsAndLeavesPools)
{
    wstate_struct ws;
    cstate_struct cs;
    nstate_struct ns;
    summary_struct summary;
    fill_slots(ws);
    fill_slots(cs);
    fill_slots(ns);
    fill_slots(summary);
    ASSERT_EQ(zero_srcsnk(cs, ns, ws, summary), 0);
    expect_cleared(ws, "water_records.h", "wstate_struct", state_accumulator);
    expect_cleared(cs, "carbon_records.h", "cstate_struct", state_accumulator);
    expect_cleared(ns, "nitrogen_records.h", "nstate_struct", state_accumulator);
    expect_cleared(summary, "output_records.h", "summary_struct", summary_sum);
}

} // namespace
} // namespace zan
