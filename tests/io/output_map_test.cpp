// The output variable map: codes point at the documented fields of the driver's records,
// unused codes stay empty and are rejected, and the published list of codes matches the
// table the program uses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "test_util.h"
#include "zan/output_map.h"

namespace zan {
namespace {

struct driver_records {
    metvar_struct metv;
    wstate_struct ws;
    wflux_struct wf;
    cstate_struct cs;
    cflux_struct cf;
    nstate_struct ns;
    nflux_struct nf;
    phenology_struct phen;
    epvar_struct epv;
    psn_struct psn_sun;
    psn_struct psn_shade;
    summary_struct summary;
};

output_map_type build_map(const driver_records &r)
{
    output_map_type map;
    map.fill(nullptr);
    EXPECT_EQ(output_map_init(map, r.metv, r.ws, r.wf, r.cs, r.cf, r.ns, r.nf, r.phen, r.epv,
                              r.psn_sun, r.psn_shade, r.summary),
              0);
    return map;
}

// Expected fields from the list of output codes that users select variables by: the first
// and last code of every block, the per-layer codes and the codes used in the examples.
TEST(OutputMap, CodesPointAtTheirFields)
{
    driver_records r;
    const output_map_type map = build_map(r);
    const struct {
        int code;
        const double *field;
    } cases[] = {
        {0, &r.metv.prcp},
        {3, &r.metv.tavg},
        {19, &r.metv.dayl},
        {20, &r.ws.soilw_SUM},
        {32, &r.ws.groundwater_src},
        {34, &r.wf.evapotransp},
        {49, &r.wf.canopyw_to_PLG},
        {50, &r.cs.leafc},
        {119, &r.cs.SNSCsrc},
        {120, &r.cf.m_leafc_to_litr1c},
        {253, &r.cf.m_STDBc_to_SNSC},
        {280, &r.ns.leafn},
        {330, &r.ns.CTDBn},
        {340, &r.nf.m_leafn_to_litr1n},
        {431, &r.nf.sminn_to_nvol_s4},
        {433, &r.nf.retransn_to_npool},
        {464, &r.nf.nplus},
        {480, &r.phen.remdays_curgrowth},
        {484, &r.phen.predays_litfall},
        {500, &r.epv.day_leafc_litfall_increment},
        {509, &r.epv.proj_lai},
        {522, &r.epv.assim_shade},
        {526, &r.epv.daily_gross_nmin},
        {546, &r.epv.vwc[0]},
        {549, &r.epv.vwc[3]},
        {552, &r.epv.vwc[6]},
        {553, &r.epv.n_limitation},
        {560, &r.psn_sun.pa},
        {579, &r.psn_sun.A},
        {590, &r.psn_shade.pa},
        {603, &r.psn_shade.Ko},
        {609, &r.psn_shade.A},
        {611, &r.summary.daily_N2O},
        {613, &r.summary.cum_npp_ann},
        {614, &r.ns.sum_ndemand},
        {615, &r.cs.PLG_cpool},
        {616, &r.ns.PLG_npool},
        {617, &r.cs.litr_aboveground},
        {618, &r.cs.litr_belowground},
        {619, &r.summary.daily_nbp},
        {623, &r.summary.daily_gpp},
        {650, &r.summary.cum_ET},
        {651, &r.metv.tsoil[0]},
        {657, &r.metv.tsoil[6]},
        {658, &r.metv.tsoil_surface},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(map[static_cast<std::size_t>(c.code)], c.field) << "code " << c.code;
        EXPECT_TRUE(output_code_valid(c.code)) << "code " << c.code;
    }

    // An entry shows the field's value at the moment it is read.
    r.summary.daily_gpp = 0.0123;
    EXPECT_EQ(*map[623], 0.0123);
}

// Empty codes from the list: the first and last code of every gap, and the ends of the range.
TEST(OutputMap, UnusedCodesAreEmptyAndRejected)
{
    driver_records r;
    const output_map_type map = build_map(r);
    for (int code : {33, 254, 279, 331, 339, 432, 465, 479, 485, 499, 523, 525, 554, 559, 580, 589,
                     610, 659, 699}) {
        EXPECT_EQ(map[static_cast<std::size_t>(code)], nullptr) << "code " << code;
        EXPECT_FALSE(output_code_valid(code)) << "code " << code;
    }
    for (int code : {-1, 700, 100000}) {
        EXPECT_FALSE(output_code_valid(code)) << "code " << code;
    }
}

// The validity check and the map come from one table: a code is valid exactly when its entry
// is set, and no two codes share a field.
TEST(OutputMap, ValidityAgreesWithTheMapAndFieldsAreDistinct)
{
    driver_records r;
    const output_map_type map = build_map(r);
    std::set<const double *> seen;
    for (int code = 0; code < N_OUTVARS; ++code) {
        const double *entry = map[static_cast<std::size_t>(code)];
        EXPECT_EQ(output_code_valid(code), entry != nullptr) << "code " << code;
        if (entry != nullptr) {
            EXPECT_TRUE(seen.insert(entry).second) << "code " << code << " shares a field";
        }
    }
}

// docs/output_codes.csv is generated from the table; regenerate it with
//   ZAN_WRITE_OUTPUT_CODES=1 build/dev/tests/zan_tests --gtest_filter='OutputMap.*'
TEST(OutputMap, PublishedCodeListMatchesTheTable)
{
    const std::string path = std::string(ZAN_SOURCE_DIR) + "/docs/output_codes.csv";
    const std::string csv = output_codes_csv();
    if (std::getenv("ZAN_WRITE_OUTPUT_CODES") != nullptr) {
        test::write_text(path, csv);
    }
    EXPECT_EQ(test::read_text(path), csv)
        << "docs/output_codes.csv is out of date; regenerate it as the comment above says";
    EXPECT_EQ(csv.substr(0, csv.find('\n') + 1), "code,record,field,unit\n");
    for (const char *line :
         {"\n0,metvar_struct,prcp,kg/m2\n", "\n552,epvar_struct,vwc[6],m3/m3\n",
          "\n575,psn_struct sunlit,Jmax,umol/m2/s\n", "\n605,psn_struct shaded,Jmax,umol/m2/s\n",
          "\n623,summary_struct,daily_gpp,kgC/m2/d\n"}) {
        EXPECT_NE(csv.find(line), std::string::npos) << line;
    }
}

} // namespace
} // namespace zan
