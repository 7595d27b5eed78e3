// Whole-plant and fire mortality: conservation of carbon and nitrogen, the choice of the
// mortality rate, the fate of dead wood, and every pool burning exactly once.
#include <gtest/gtest.h>

#include <string>

#include "cn/cn_test_util.h"
#include "zan/cn_cycle.h"
#include "zan/console.h"

namespace zan {
namespace {

using test::carbon_residual;
using test::fields_of;
using test::filled;
using test::nitrogen_residual;

// Absolute bound for results that go through a few multiplications and sums. It is far below the
// smallest flux checked against it, the 0.0002 of live stem nitrogen to debris.
constexpr double TIGHT = 1e-13;

epconst_struct mortality_epc(int woody, double mort, double fire)
{
    epconst_struct epc{};
    epc.woody = woody;
    epc.daily_mortality_turnover = mort;
    epc.daily_fire_turnover = fire;
    epc.leaflitr_flab = 0.2;
    epc.leaflitr_fucel = 0.5;
    epc.leaflitr_fscel = 0.1;
    epc.leaflitr_flig = 0.2;
    epc.frootlitr_flab = 0.3;
    epc.frootlitr_fucel = 0.4;
    epc.frootlitr_fscel = 0.1;
    epc.frootlitr_flig = 0.2;
    epc.fruitlitr_flab = 0.5;
    epc.fruitlitr_fucel = 0.3;
    // A zero share is a legal litter quality: fruit sends nothing to this fraction and the other
    // three still add up to 1.
    epc.fruitlitr_fscel = 0.0;
    epc.fruitlitr_flig = 0.2;
    epc.softstemlitr_flab = 0.1;
    epc.softstemlitr_fucel = 0.5;
    epc.softstemlitr_fscel = 0.2;
    epc.softstemlitr_flig = 0.2;
    // The C:N ratios differ between the tissues, so a nitrogen flux divided by the ratio of the
    // wrong tissue gives a different number.
    epc.leaf_cn = 25.0;
    epc.froot_cn = 40.0;
    epc.fruit_cn = 30.0;
    epc.softstem_cn = 60.0;
    epc.deadwood_cn = 500.0;
    return epc;
}

TEST(Mortality, ZeroRatesChangeNothing)
{
    const control_struct ctrl{};
    for (const int woody : {0, 1}) {
        const epconst_struct epc = mortality_epc(woody, 0.0, 0.0);
        const auto cs0 = filled<cstate_struct>(1.0);
        const auto ns0 = filled<nstate_struct>(0.02);
        cstate_struct cs = cs0;
        nstate_struct ns = ns0;
        cflux_struct cf{};
        nflux_struct nf{};
        ASSERT_EQ(mortality(ctrl, epc, cs, cf, ns, nf, 0), 0);
        // Exact comparison of every field, not a tolerance: with both rates zero each flux is
        // zero, and subtracting zero leaves a double unchanged. The flux records are compared with
        // empty ones for the same reason.
        EXPECT_EQ(fields_of(cs), fields_of(cs0));
        EXPECT_EQ(fields_of(ns), fields_of(ns0));
        EXPECT_EQ(fields_of(cf), fields_of(cflux_struct{}));
        EXPECT_EQ(fields_of(nf), fields_of(nflux_struct{}));
    }
}

TEST(Mortality, ConservesCarbonAndNitrogen)
{
    // Dead material stays in the balanced stores or enters the fire sink; the standing and
    // cut-down dead biomass lie outside the balance.
    const control_struct ctrl{};
    for (const int woody : {0, 1}) {
        // Without fire only the transfer to litter and debris is tested; with fire the sink joins
        // the balance as well.
        for (const double fire : {0.0, 0.01}) {
            SCOPED_TRACE(testing::Message() << "woody " << woody << " fire " << fire);
            const epconst_struct epc = mortality_epc(woody, 0.002, fire);
            // Carbon 1.0 and nitrogen 0.02 mean a C:N of 50 everywhere, which matches none of the
            // tissue ratios above. Conservation must hold all the same, since it only asks that
            // what leaves one pool arrives in another.
            const auto cs0 = filled<cstate_struct>(1.0);
            const auto ns0 = filled<nstate_struct>(0.02);
            cstate_struct cs = cs0;
            nstate_struct ns = ns0;
            cflux_struct cf{};
            nflux_struct nf{};
            ASSERT_EQ(mortality(ctrl, epc, cs, cf, ns, nf, 0), 0);
            // Before and after are compared with each other and not with zero, because pools
            // filled with one constant have a residual of their own.
            EXPECT_NEAR(carbon_residual(cs), carbon_residual(cs0), TIGHT);
            EXPECT_NEAR(nitrogen_residual(ns), nitrogen_residual(ns0), TIGHT);
            if (woody == 0) {
                // The wood pools were filled with 1 too, so debris from wood the plant does not
                // have would raise cwdc here. Fire is then the only change left.
                EXPECT_EQ(cs.cwdc, cs0.cwdc - cf.m_cwdc_to_fire); // no debris from mortality
                EXPECT_EQ(ns.cwdn, ns0.cwdn - nf.m_cwdn_to_fire);
            }
        }
    }
}

TEST(Mortality, WholePlantFluxesFollowLitterQualityAndWoodChemistry)
{
    // Hand-computed with mortality 0.01 and no fire: leaf 2 kgC/m2 gives 0.02, split
    // 0.2 / 0.5 / 0.1 / 0.2 and its nitrogen at C:N 25; live stem 10 kgC/m2 with 0.2 kgN/m2
    // sends 0.1 C and 0.1 / 500 N to debris, the rest 0.002 - 0.0002 N to labile litter; dead
    // stem 20 sends 0.2.
    const control_struct ctrl{};
    const epconst_struct epc = mortality_epc(1, 0.01, 0.0);
    // Only the pools named below hold anything, so each total at the end can be traced to one or
    // two fluxes.
    cstate_struct cs{};
    cs.leafc = 2.0;
    cs.livestemc = 10.0;
    cs.deadstemc = 20.0;
    cs.leafc_storage = 0.5;
    nstate_struct ns{};
    ns.livestemn = 0.2;
    ns.retransn = 0.03;
    cflux_struct cf{};
    nflux_struct nf{};
    ASSERT_EQ(mortality(ctrl, epc, cs, cf, ns, nf, 0), 0);
    EXPECT_NEAR(cf.m_leafc_to_litr1c, 0.004, TIGHT);
    EXPECT_NEAR(cf.m_leafc_to_litr2c, 0.01, TIGHT);
    EXPECT_NEAR(cf.m_leafc_to_litr3c, 0.002, TIGHT);
    EXPECT_NEAR(cf.m_leafc_to_litr4c, 0.004, TIGHT);
    // The leaf nitrogen pool is left empty, so the expected 0.0004 cannot come from it: leaf
    // nitrogen follows from the carbon flux of 0.01 divided by the leaf C:N of 25.
    EXPECT_NEAR(nf.m_leafn_to_litr2n, 0.01 / 25.0, TIGHT);
    // Storage is not split by litter quality: 0.01 x 0.5 goes whole to the labile pool.
    EXPECT_NEAR(cf.m_leafc_storage_to_litr1c, 0.005, TIGHT);
    EXPECT_NEAR(cf.m_livestemc_to_cwdc, 0.1, TIGHT);
    EXPECT_NEAR(nf.m_livestemn_to_cwdn, 0.0002, TIGHT);
    // Live wood is richer in nitrogen than the debris it turns into. Of the 0.01 x 0.2 = 0.002
    // lost, debris takes 0.0002 at C:N 500, and the surplus 0.0018 must go to litter or nitrogen
    // would vanish.
    EXPECT_NEAR(nf.m_livestemn_to_litr1n, 0.0018, TIGHT);
    EXPECT_NEAR(cf.m_deadstemc_to_cwdc, 0.2, TIGHT);
    // Retranslocated nitrogen has no carbon partner; it is lost at the plain rate, 0.01 x 0.03.
    EXPECT_NEAR(nf.m_retransn_to_litr1n, 0.0003, TIGHT);
    // The states must follow from the fluxes: labile litter collects the leaf share and the leaf
    // storage, debris collects 0.1 from live and 0.2 from dead stem.
    EXPECT_NEAR(cs.litr1c, 0.004 + 0.005, TIGHT);
    EXPECT_NEAR(cs.cwdc, 0.3, TIGHT);
    EXPECT_NEAR(cs.leafc, 1.98, TIGHT);
    // The pool loses the full 0.002, the sum of its debris and litter parts.
    EXPECT_NEAR(ns.livestemn, 0.198, TIGHT);
}

TEST(Mortality, FireKilledDeadWoodBurnsInPartAndBecomesDebris)
{
    // Fire 0.1, dead stem 10: 0.8 x 0.1 x 10 = 0.8 to debris by mortality; the rest 9.2 then
    // burns at 0.2 x 0.1: 0.184; the debris 0.8 burns at 0.3 x 0.1: 0.024.
    const control_struct ctrl{};
    const epconst_struct epc = mortality_epc(1, 0.0, 0.1);
    cstate_struct cs{};
    cs.deadstemc = 10.0;
    nstate_struct ns{};
    cflux_struct cf{};
    nflux_struct nf{};
    ASSERT_EQ(mortality(ctrl, epc, cs, cf, ns, nf, 0), 0);
    EXPECT_NEAR(cf.m_deadstemc_to_cwdc, 0.8, TIGHT);
    // The order matters: fire takes its share from what mortality has left. Burning the initial 10
    // would give 0.2 instead of 0.184.
    EXPECT_NEAR(cf.m_deadstemc_to_fire, 0.184, TIGHT);
    EXPECT_NEAR(cs.deadstemc, 9.016, TIGHT);
    // Debris starts empty, so this flux exists only because the debris formed today is added
    // before the debris fire is computed. Taken from the initial state it would be 0.
    EXPECT_NEAR(cf.m_cwdc_to_fire, 0.024, TIGHT);
    EXPECT_NEAR(cs.cwdc, 0.776, TIGHT);
    // Only burnt carbon reaches the sink, 0.184 + 0.024. The 0.8 that turned into debris is still
    // in the system.
    EXPECT_NEAR(cs.fire_snk, 0.208, TIGHT);
}

// One row of the rate table: the three switches that choose the source of the mortality rate, and
// the rate they should lead to.
struct rate_case {
    int varWPM_flag;
    int spinup;
    // Zero-based index into the annual values, so 1 means the second year.
    int simyr;
    double mort; // expected daily rate
    const char *source;
};

TEST(Mortality, AnnualMortalityOfTheYearOutsideTheSpinup)
{
    // EPC daily rate 0.001; the annual file gives 3.65 and 7.3 per year (0.01, 0.02 per day).
    const rate_case cases[] = {
        {0, 0, 1, 0.001, "no annual file"},
        {1, 0, 1, 0.02, "normal run, second year"},
        {1, 2, 0, 0.01, "transient phase, first year"},
        {1, 1, 1, 0.001, "spin-up phase uses the EPC rate"},
    };
    // The rows separate the conditions. Rows two and four share the flag and the year and differ
    // only in spinup, 0 against 1, which alone switches from the annual value to the EPC rate; row
    // three shows that spinup 2 still reads the annual value.
    for (const rate_case &c : cases) {
        SCOPED_TRACE(c.source);
        control_struct ctrl{};
        ctrl.varWPM_flag = c.varWPM_flag;
        ctrl.spinup = c.spinup;
        epconst_struct epc = mortality_epc(0, 0.001, 0.0);
        // The annual values are divided by 365: 3.65 becomes 0.01 and 7.3 becomes 0.02 per day.
        // Different values for the two years reveal a wrong index.
        epc.wpm_array = {3.65, 7.3};
        cstate_struct cs{};
        // A pool of exactly 1 makes the flux equal to the rate times the litter share, so the rate
        // can be read off directly.
        cs.frootc = 1.0;
        nstate_struct ns{};
        cflux_struct cf{};
        nflux_struct nf{};
        ASSERT_EQ(mortality(ctrl, epc, cs, cf, ns, nf, c.simyr), 0);
        // The share 0.4 is the fine root fraction set in mortality_epc: in the second year 0.4 x
        // 0.02 = 0.008, with the EPC rate 0.4 x 0.001 = 0.0004.
        EXPECT_NEAR(cf.m_frootc_to_litr2c, 0.4 * c.mort, 1e-15);
    }
}

// Two annual values cover the years 0 and 1, so year 2 is the first one out of range. It must be
// refused with an error return and a message, not answered with the last value or the EPC rate.
TEST(Mortality, RejectsAYearBeyondTheAnnualMortality)
{
    control_struct ctrl{};
    ctrl.varWPM_flag = 1;
    epconst_struct epc = mortality_epc(0, 0.001, 0.0);
    epc.wpm_array = {3.65, 7.3};
    cstate_struct cs{};
    nstate_struct ns{};
    cflux_struct cf{};
    nflux_struct nf{};
    std::string out;
    {
        // The block ends the life of the capture before out is compared below.
        console_capture capture(out);
        EXPECT_EQ(mortality(ctrl, epc, cs, cf, ns, nf, 2), 1);
    }
    // The whole text is compared, with the year and the line end, so a change of wording in
    // mortality() has to be made here too.
    EXPECT_EQ(out, "Error in mortality(): no annual whole-plant mortality for simulation year 2\n");
}

TEST(Mortality, EveryPoolBurnsOnce)
{
    // Fire 0.1 and no whole-plant mortality, every pool 1 and every C:N 1: each burning pool
    // ends at 0.9 (burnt twice it would end at 0.81 or 0.8), debris at 1 - 0.03, dead wood
    // at 0.92 x 0.98 after losing 0.08 to debris; pools the life form lacks keep 1.
    const control_struct ctrl{};
    for (const int woody : {0, 1}) {
        SCOPED_TRACE(woody ? "woody" : "non-woody");
        epconst_struct epc = mortality_epc(woody, 0.0, 0.1);
        // With every ratio at 1 the nitrogen fluxes derived from carbon equal the carbon fluxes,
        // so leaf, root, fruit and soft stem nitrogen also drop by 0.1 and share the expected 0.9.
        epc.leaf_cn = epc.froot_cn = epc.fruit_cn = epc.softstem_cn = 1.0;
        cstate_struct cs{};
        nstate_struct ns{};
        // Of the standing and cut-down dead biomass two carbon pools each are filled, which gives
        // their summed fire fluxes a known size.
        for (double *p : {&cs.leafc,
                          &cs.frootc,
                          &cs.fruitc,
                          &cs.softstemc,
                          &cs.livestemc,
                          &cs.livecrootc,
                          &cs.deadstemc,
                          &cs.deadcrootc,
                          &cs.leafc_storage,
                          &cs.leafc_transfer,
                          &cs.frootc_storage,
                          &cs.frootc_transfer,
                          &cs.fruitc_storage,
                          &cs.fruitc_transfer,
                          &cs.softstemc_storage,
                          &cs.softstemc_transfer,
                          &cs.livestemc_storage,
                          &cs.livestemc_transfer,
                          &cs.deadstemc_storage,
                          &cs.deadstemc_transfer,
                          &cs.livecrootc_storage,
                          &cs.livecrootc_transfer,
                          &cs.deadcrootc_storage,
                          &cs.deadcrootc_transfer,
                          &cs.gresp_storage,
                          &cs.gresp_transfer,
                          &cs.litr1c,
                          &cs.litr2c,
                          &cs.litr3c,
                          &cs.litr4c,
                          &cs.cwdc,
                          &cs.STDB_litr1c,
                          &cs.STDB_litr4c,
                          &cs.CTDB_litr2c,
                          &cs.CTDB_cwdc}) {
            *p = 1.0;
        }
        // Here only one standing and one cut-down pool is filled, so the nitrogen sums come out at
        // half the carbon ones.
        for (double *p : {&ns.leafn,
                          &ns.frootn,
                          &ns.fruitn,
                          &ns.softstemn,
                          &ns.livestemn,
                          &ns.livecrootn,
                          &ns.deadstemn,
                          &ns.deadcrootn,
                          &ns.leafn_storage,
                          &ns.leafn_transfer,
                          &ns.frootn_storage,
                          &ns.frootn_transfer,
                          &ns.fruitn_storage,
                          &ns.fruitn_transfer,
                          &ns.softstemn_storage,
                          &ns.softstemn_transfer,
                          &ns.livestemn_storage,
                          &ns.livestemn_transfer,
                          &ns.deadstemn_storage,
                          &ns.deadstemn_transfer,
                          &ns.livecrootn_storage,
                          &ns.livecrootn_transfer,
                          &ns.deadcrootn_storage,
                          &ns.deadcrootn_transfer,
                          &ns.retransn,
                          &ns.litr1n,
                          &ns.litr2n,
                          &ns.litr3n,
                          &ns.litr4n,
                          &ns.cwdn,
                          &ns.STDB_litr2n,
                          &ns.CTDB_litr1n}) {
            *p = 1.0;
        }
        cflux_struct cf{};
        nflux_struct nf{};
        ASSERT_EQ(mortality(ctrl, epc, cs, cf, ns, nf, 0), 0);

        // These pools end at 0.9 for both life forms. The list includes the storage and transfer
        // pools of soft stem and wood alike: only the displayed pools of those organs depend on
        // woody, and they are checked in the branches below together with the debris. A new
        // burning pool must be added both to the filling list and here.
        for (const double v : {cs.leafc,
                               cs.frootc,
                               cs.fruitc,
                               cs.leafc_storage,
                               cs.leafc_transfer,
                               cs.frootc_storage,
                               cs.frootc_transfer,
                               cs.fruitc_storage,
                               cs.fruitc_transfer,
                               cs.softstemc_storage,
                               cs.softstemc_transfer,
                               cs.livestemc_storage,
                               cs.livestemc_transfer,
                               cs.deadstemc_storage,
                               cs.deadstemc_transfer,
                               cs.livecrootc_storage,
                               cs.livecrootc_transfer,
                               cs.deadcrootc_storage,
                               cs.deadcrootc_transfer,
                               cs.gresp_storage,
                               cs.gresp_transfer,
                               cs.litr1c,
                               cs.litr2c,
                               cs.litr3c,
                               cs.litr4c,
                               cs.STDB_litr1c,
                               cs.STDB_litr4c,
                               cs.CTDB_litr2c,
                               cs.CTDB_cwdc,
                               ns.leafn,
                               ns.frootn,
                               ns.fruitn,
                               ns.leafn_storage,
                               ns.leafn_transfer,
                               ns.frootn_storage,
                               ns.frootn_transfer,
                               ns.fruitn_storage,
                               ns.fruitn_transfer,
                               ns.softstemn_storage,
                               ns.softstemn_transfer,
                               ns.livestemn_storage,
                               ns.livestemn_transfer,
                               ns.deadstemn_storage,
                               ns.deadstemn_transfer,
                               ns.livecrootn_storage,
                               ns.livecrootn_transfer,
                               ns.deadcrootn_storage,
                               ns.deadcrootn_transfer,
                               ns.retransn,
                               ns.litr1n,
                               ns.litr2n,
                               ns.litr3n,
                               ns.litr4n,
                               ns.STDB_litr2n,
                               ns.CTDB_litr1n}) {
            EXPECT_NEAR(v, 0.9, TIGHT);
        }
        // Two filled carbon pools of 1 at rate 0.1 give 0.2, one nitrogen pool gives 0.1. The
        // fluxes are sums over all pools of their kind, so a pool burnt but not reported would
        // show here.
        EXPECT_NEAR(cf.m_STDBc_to_fire, 0.2, TIGHT);
        EXPECT_NEAR(cf.m_CTDBc_to_fire, 0.2, TIGHT);
        EXPECT_NEAR(nf.m_STDBn_to_fire, 0.1, TIGHT);
        EXPECT_NEAR(nf.m_CTDBn_to_fire, 0.1, TIGHT);
        if (woody != 0) {
            EXPECT_NEAR(cs.livestemc, 0.9, TIGHT);
            EXPECT_NEAR(ns.livecrootn, 0.9, TIGHT);
            // 1 - 0.8 x 0.1 = 0.92 is left by mortality, of which 0.2 x 0.1 = 0.02 burns: 0.9016.
            EXPECT_NEAR(cs.deadstemc, 0.92 * 0.98, TIGHT);
            // Dead stem and dead coarse root add 0.08 each to the debris before it burns: 1.16 x
            // 0.97 = 1.1252.
            EXPECT_NEAR(cs.cwdc, (1.0 + 2.0 * 0.08) * 0.97, TIGHT);
            // Exact, because the soft stem of a woody plant must not be written at all.
            EXPECT_EQ(cs.softstemc, 1.0);
            EXPECT_EQ(ns.softstemn, 1.0);
        } else {
            EXPECT_NEAR(cs.softstemc, 0.9, TIGHT);
            EXPECT_NEAR(ns.softstemn, 0.9, TIGHT);
            // No wood feeds the debris here, so the initial 1 only loses 0.3 x 0.1.
            EXPECT_NEAR(cs.cwdc, 0.97, TIGHT);
            EXPECT_EQ(cs.livestemc, 1.0);
            EXPECT_EQ(ns.deadcrootn, 1.0);
        }
    }
}

} // namespace
} // namespace zan
