// Helpers of the carbon-nitrogen tests: records viewed as arrays of their double fields, records
// filled with distinct values, and the carbon and nitrogen balance residuals (sources - sinks -
// stores) as the balance checks define them.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <type_traits>

#include "zan/carbon_records.h"
#include "zan/nitrogen_records.h"

namespace zan::test {

// The carbon and nitrogen state and flux records hold only doubles (arrays of doubles
// included), so they can be viewed as one array of doubles.
template <class T> constexpr std::size_t N_FIELDS = sizeof(T) / sizeof(double);

template <class T> using field_array = std::array<double, N_FIELDS<T>>;

template <class T> field_array<T> fields_of(const T &record)
{
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(double) == 0);
    return std::bit_cast<field_array<T>>(record);
}

template <class T> T record_of(const field_array<T> &values)
{
    return std::bit_cast<T>(values);
}

// Every field positive and different from the others, over about one order of magnitude.
template <class T> T filled(double scale)
{
    field_array<T> v{};
    for (std::size_t i = 0; i < v.size(); ++i) {
        v[i] = scale * (1.0 + static_cast<double>((i * 37) % 101) / 11.0);
    }
    return record_of<T>(v);
}

// The record with only field `i` set to `value`.
template <class T> T only_field(std::size_t i, double value)
{
    field_array<T> v{};
    v[i] = value;
    return record_of<T>(v);
}

// Sources - sinks - stores of the carbon balance.
inline double carbon_residual(const cstate_struct &c)
{
    const double in = c.psnsun_src + c.psnshade_src + c.SNSCsrc + c.PLTsrc + c.THNsrc + c.MOWsrc +
                      c.GRZsrc + c.HRVsrc + c.PLGsrc + c.FRZsrc;
    const double out = c.leaf_mr_snk + c.leaf_gr_snk + c.froot_mr_snk + c.froot_gr_snk +
                       c.fruit_mr_snk + c.fruit_gr_snk + c.softstem_mr_snk + c.softstem_gr_snk +
                       c.livestem_mr_snk + c.livestem_gr_snk + c.deadstem_gr_snk +
                       c.livecroot_mr_snk + c.livecroot_gr_snk + c.deadcroot_gr_snk +
                       c.litr1_hr_snk + c.litr2_hr_snk + c.litr4_hr_snk + c.soil1_hr_snk +
                       c.soil2_hr_snk + c.soil3_hr_snk + c.soil4_hr_snk + c.fire_snk + c.SNSCsnk +
                       c.THNsnk + c.MOWsnk + c.GRZsnk + c.HRVsnk + c.PLGsnk;
    const double plant =
        c.leafc + c.leafc_storage + c.leafc_transfer + c.frootc + c.frootc_storage +
        c.frootc_transfer + c.fruitc + c.fruitc_storage + c.fruitc_transfer + c.softstemc +
        c.softstemc_storage + c.softstemc_transfer + c.livestemc + c.livestemc_storage +
        c.livestemc_transfer + c.deadstemc + c.deadstemc_storage + c.deadstemc_transfer +
        c.livecrootc + c.livecrootc_storage + c.livecrootc_transfer + c.deadcrootc +
        c.deadcrootc_storage + c.deadcrootc_transfer;
    const double store = plant + c.gresp_storage + c.gresp_transfer + c.cwdc + c.litr1c + c.litr2c +
                         c.litr3c + c.litr4c + c.soil1c + c.soil2c + c.soil3c + c.soil4c + c.cpool;
    return in - out - store;
}

// Sources - sinks - stores of the nitrogen balance.
inline double nitrogen_residual(const nstate_struct &n)
{
    const double in = n.nfix_src + n.ndep_src + n.BNDRYsrc + n.SNSCsrc + n.PLTsrc + n.THNsrc +
                      n.MOWsrc + n.GRZsrc + n.HRVsrc + n.PLGsrc + n.FRZsrc;
    const double out =
        n.nvol_snk + n.fire_snk + n.SNSCsnk + n.THNsnk + n.MOWsnk + n.GRZsnk + n.HRVsnk + n.PLGsnk;
    const double plant =
        n.leafn + n.leafn_storage + n.leafn_transfer + n.frootn + n.frootn_storage +
        n.frootn_transfer + n.fruitn + n.fruitn_storage + n.fruitn_transfer + n.softstemn +
        n.softstemn_storage + n.softstemn_transfer + n.livestemn + n.livestemn_storage +
        n.livestemn_transfer + n.deadstemn + n.deadstemn_storage + n.deadstemn_transfer +
        n.livecrootn + n.livecrootn_storage + n.livecrootn_transfer + n.deadcrootn +
        n.deadcrootn_storage + n.deadcrootn_transfer;
    double sminn = 0.0;
    for (const double s : n.sminn) {
        sminn += s;
    }
    const double store = plant + n.cwdn + n.litr1n + n.litr2n + n.litr3n + n.litr4n + n.soil1n +
                         n.soil2n + n.soil3n + n.soil4n + sminn + n.npool + n.retransn;
    return in - out - store;
}

} // namespace zan::test
