// Potential decomposition: the temperature and water rate scalars, their average over the
// rooting zone, the potential cascade with immobilizing and mineralizing steps, fragmentation
// of woody debris, and the soil N2O and CH4 estimates at the edges of their response window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "zan/cn_cycle.h"
#include "zan/console.h"

namespace zan {
namespace {

constexpr double TIGHT = 1e-12;

// One rooted layer at 25 degrees C with water between the two limits: every rate scalar is 1,
// so the day's rates are the base rates. The top layer's pore space is half the volume
// (bulk density 1.325 of particle density 2.65), so its water-filled pore space is 2 x vwc.
struct decomp_fixture {
    metvar_struct metv{};
    epconst_struct epc{};
    epvar_struct epv{};
    siteconst_struct sitec{};
    cstate_struct cs{};
    cflux_struct cf{};
    nstate_struct ns{};
    nflux_struct nf{};
    ntemp_struct nt{};

    decomp_fixture()
    {
        sitec.soillayer_depth = {0.1, 0.3, 0.6, 1.0, 2.0, 3.0, 10.0};
        sitec.soillayer_thickness = {0.1, 0.2, 0.3, 0.4, 1.0, 1.0, 7.0};
        sitec.vwc_hw.fill(0.05);
        sitec.vwc_sat.fill(0.45);
        sitec.BD.fill(1.325);
        epv.vwc_crit1.fill(0.2);
        epv.vwc_crit2.fill(0.35);
        epv.vwc.fill(0.3);
        epv.n_maxrootlayers = 1;
        metv.tsoil.fill(25.0);

        epc.kl1_base = 0.1;
        epc.kl2_base = 0.05;
        epc.kl4_base = 0.01;
        epc.ks1_base = 0.02;
        epc.ks2_base = 0.01;
        epc.ks3_base = 0.001;
        epc.ks4_base = 0.0001;
        epc.kfrag_base = 0.001;
        epc.rfl1s1 = 0.39;
        epc.rfl2s2 = 0.55;
        epc.rfl4s3 = 0.29;
        epc.rfs1s2 = 0.28;
        epc.rfs2s3 = 0.46;
        epc.rfs3s4 = 0.55;
        epc.deadwood_cn = 500.0;
        epc.deadwood_fucel = 0.6;
        epc.deadwood_fscel = 0.15;
        epc.deadwood_flig = 0.25;
        // trace-gas window from 0.1 to 1.2 pore filling with its peak at 0.6
        epc.N_pCNR1 = 10.0;
        epc.N_pCNR2 = 0.1;
        epc.N_pVWC1 = epc.C_pVWC1 = 0.1;
        epc.N_pVWC2 = epc.C_pVWC2 = 0.6;
        epc.N_pVWC3 = epc.C_pVWC3 = 1.2;
        epc.N_pVWC4 = epc.C_pVWC4 = 1.5;
        epc.N_pTS = 0.05;
        epc.C_pBD1 = 2.0;
        epc.C_pBD2 = 0.5;
        epc.C_pTS = 0.02;
    }

    int run() { return decomp(metv, epc, epv, sitec, cs, cf, ns, nf, nt); }
};

// Litter and soil pools of the cascade cases (kgC/m2, kgN/m2).
void set_cascade(decomp_fixture &f)
{
    f.cs.litr1c = 1.0;
    f.ns.litr1n = 0.05;
    f.cs.litr2c = 2.0;
    f.ns.litr2n = 0.2;
    f.cs.litr4c = 3.0;
    f.cs.soil1c = 5.0;
    f.cs.soil2c = 10.0;
    f.cs.soil3c = 20.0;
    f.cs.soil4c = 100.0;
}

struct scalar_case {
    double tsoil;
    double vwc;
    double t_scalar;
    double w_scalar;
    const char *source;
};

TEST(Decomposition, TemperatureAndWaterScalars)
{
    // Temperature values from exp(308.56 (1/71.02 - 1/(T + 273.15 - 227.13))) by calculator;
    // water values from the linear ramps between 0.05, 0.2, 0.35 and 0.45.
    const scalar_case cases[] = {
        {-10.01, 0.3, 0.0, 1.0, "below -10 degrees C no decomposition"},
        {-10.0, 0.3, 0.01467425926541754, 1.0, "at -10 the curve applies"},
        {10.0, 0.3, 0.31244050583655625, 1.0, "curve at 10"},
        {25.0, 0.3, 1.0, 1.0, "the curve reaches 1 at 25"},
        {30.0, 0.3, 1.0, 1.0, "and stays 1 above"},
        {25.0, 0.05, 1.0, 0.0, "at the hygroscopic content"},
        {25.0, 0.125, 1.0, 0.5, "half way up the dry ramp"},
        {25.0, 0.2, 1.0, 1.0, "at the dry limit"},
        {25.0, 0.35, 1.0, 1.0, "at the wet limit"},
        {25.0, 0.4, 1.0, 0.5, "half way down the wet ramp"},
        {25.0, 0.45, 1.0, 0.0, "at saturation"},
        {25.0, 0.5, 1.0, 0.0, "above saturation"},
    };
    for (const scalar_case &c : cases) {
        SCOPED_TRACE(c.source);
        decomp_fixture f;
        f.metv.tsoil[0] = c.tsoil;
        f.epv.vwc[0] = c.vwc;
        ASSERT_EQ(f.run(), 0);
        EXPECT_NEAR(f.epv.t_scalar[0], c.t_scalar, 1e-14);
        EXPECT_NEAR(f.epv.w_scalar[0], c.w_scalar, 1e-14);
        EXPECT_NEAR(f.epv.rate_scalar[0], c.t_scalar * c.w_scalar, 1e-14);
        EXPECT_NEAR(f.epv.rate_scalar_avg, c.t_scalar * c.w_scalar, 1e-14);
    }
}

TEST(Decomposition, RateScalarIsAveragedOverTheRootingZoneByThickness)
{
    // Layers 0.1 m and 0.2 m thick with scalars 1 and 0.5: 1 x 0.1/0.3 + 0.5 x 0.2/0.3 = 2/3.
    // Yesterday's average must not carry over, so the routine runs twice.
    decomp_fixture f;
    f.epv.n_maxrootlayers = 2;
    f.epv.vwc[1] = 0.4;
    ASSERT_EQ(f.run(), 0);
    ASSERT_EQ(f.run(), 0);
    EXPECT_NEAR(f.epv.rate_scalar_avg, 2.0 / 3.0, TIGHT);
    f.cs.litr1c = 1.0;
    ASSERT_EQ(f.run(), 0);
    EXPECT_NEAR(f.nt.plitr1c_loss, 0.1 * 2.0 / 3.0, TIGHT);
}

TEST(Decomposition, PotentialCascadeImmobilizesAndMineralizes)
{
    // Hand-computed with rate 1, soil C:N 12, 12, 10, 10:
    //   litter 1, C:N 20:     loss 0.1,  (1 - 0.39 - 12/20) / 12 x 0.1 = +8.33333e-5
    //   litter 2, C:N 10:     loss 0.1,  (1 - 0.55 - 1.2) / 12 x 0.1   = -0.00625
    //   litter 4, no N:       loss 0.03, (1 - 0.29) / 10 x 0.03        = +0.00213
    //   soil 1:               loss 0.1,  (1 - 0.28 - 1) / 12 x 0.1     = -0.00233333
    //   soil 2:               loss 0.1,  (1 - 0.46 - 10/12) / 10 x 0.1 = -0.00293333
    //   soil 3:               loss 0.02, (1 - 0.55 - 1) / 10 x 0.02    = -0.0011
    //   soil 4:               loss 0.01, all of its 0.001 mineralized
    decomp_fixture f;
    set_cascade(f);
    ASSERT_EQ(f.run(), 0);
    EXPECT_NEAR(f.nt.plitr1c_loss, 0.1, TIGHT);
    EXPECT_NEAR(f.nt.pmnf_l1s1, 0.1 * 0.01 / 12.0, TIGHT);
    EXPECT_NEAR(f.nt.plitr2c_loss, 0.1, TIGHT);
    EXPECT_NEAR(f.nt.pmnf_l2s2, -0.00625, TIGHT);
    EXPECT_NEAR(f.nt.plitr4c_loss, 0.03, TIGHT);
    EXPECT_NEAR(f.nt.pmnf_l4s3, 0.00213, TIGHT);
    EXPECT_NEAR(f.nt.kl4, 0.01, TIGHT);
    EXPECT_NEAR(f.nt.psoil1c_loss, 0.1, TIGHT);
    EXPECT_NEAR(f.nt.pmnf_s1s2, -0.028 / 12.0, TIGHT);
    EXPECT_NEAR(f.nt.psoil2c_loss, 0.1, TIGHT);
    EXPECT_NEAR(f.nt.pmnf_s2s3, 0.1 * (0.54 - 10.0 / 12.0) / 10.0, TIGHT);
    EXPECT_NEAR(f.nt.psoil3c_loss, 0.02, TIGHT);
    EXPECT_NEAR(f.nt.pmnf_s3s4, -0.0011, TIGHT);
    EXPECT_NEAR(f.nt.psoil4c_loss, 0.01, TIGHT);
    const double immob = 0.1 * 0.01 / 12.0 + 0.00213;
    const double mineralized =
        0.00625 + 0.028 / 12.0 + 0.1 * (10.0 / 12.0 - 0.54) / 10.0 + 0.0011 + 0.001;
    EXPECT_NEAR(f.nt.potential_immob, immob, TIGHT);
    EXPECT_NEAR(f.nt.mineralized, mineralized, TIGHT);
    EXPECT_NEAR(f.epv.daily_gross_nmin, mineralized, TIGHT);
}

// The EPC's respiration fractions differ from the fixed ones the decomposition respires. The
// potential mineral fluxes follow the fixed ones too, so every step passes its carbon on with
// nitrogen (the source's own and the mineral flux) at the receiving pool's C:N, with mineral
// nitrogen ample and short, and the immobilization granted is what the steps book.
TEST(Decomposition, ReceivingPoolsKeepTheirCnWhateverTheEpcFractions)
{
    for (const double sminn : {1.0, 0.0005}) {
        SCOPED_TRACE(sminn);
        decomp_fixture f;
        f.epc.rfl1s1 = 0.2;
        f.epc.rfl2s2 = 0.7;
        f.epc.rfl4s3 = 0.5;
        f.epc.rfs1s2 = 0.1;
        f.epc.rfs2s3 = 0.6;
        f.epc.rfs3s4 = 0.65;
        f.epc.leaf_cn = f.epc.froot_cn = f.epc.softstem_cn = 25.0; // no growth on a dark day
        set_cascade(f);
        f.ns.litr4n = 0.01;
        f.ns.sminn_RZ = sminn;
        ASSERT_EQ(f.run(), 0);
        ASSERT_EQ(daily_allocation(f.epc, f.sitec, f.cf, f.cs, f.nf, f.ns, f.epv, f.nt), 0);

        struct step {
            const char *name;
            double c;     // carbon passed on
            double n;     // organic nitrogen passed on
            double sminn; // mineral nitrogen taken up (negative: released)
            double cn;    // C:N of the receiving pool
        };
        const cflux_struct &cf = f.cf;
        const nflux_struct &nf = f.nf;
        const step steps[] = {
            {"labile litter to soil1", cf.litr1c_to_soil1c, nf.litr1n_to_soil1n,
             nf.sminn_to_soil1n_l1, CN_SOIL1},
            {"cellulose litter to soil2", cf.litr2c_to_soil2c, nf.litr2n_to_soil2n,
             nf.sminn_to_soil2n_l2, CN_SOIL2},
            {"lignin litter to soil3", cf.litr4c_to_soil3c, nf.litr4n_to_soil3n,
             nf.sminn_to_soil3n_l4, CN_SOIL3},
            {"soil1 to soil2", cf.soil1c_to_soil2c, nf.soil1n_to_soil2n, nf.sminn_to_soil2n_s1,
             CN_SOIL2},
            {"soil2 to soil3", cf.soil2c_to_soil3c, nf.soil2n_to_soil3n, nf.sminn_to_soil3n_s2,
             CN_SOIL3},
            {"soil3 to soil4", cf.soil3c_to_soil4c, nf.soil3n_to_soil4n, nf.sminn_to_soil4n_s3,
             CN_SOIL4},
        };
        double immobilized = 0.0;
        for (const step &s : steps) {
            ASSERT_GT(s.c, 0.0) << s.name;
            EXPECT_NEAR(s.c / (s.n + s.sminn), s.cn, TIGHT * s.cn) << s.name;
            immobilized += (s.sminn > 0.0) ? s.sminn : 0.0;
        }
        EXPECT_NEAR(f.epv.daily_gross_nimmob, immobilized, TIGHT);
        if (sminn < 1.0) {
            EXPECT_LT(f.epv.daily_gross_nimmob, f.nt.potential_immob); // limited
        }
    }
}

TEST(Decomposition, StartsEachDayFromClearedIntermediates)
{
    // Pools without carbon leave their potential fluxes at 0, whatever yesterday left.
    decomp_fixture f;
    f.nt.plitr1c_loss = f.nt.pmnf_l1s1 = f.nt.potential_immob = f.nt.mineralized = 9.0;
    f.ns.litr1n = 0.05; // nitrogen without carbon
    ASSERT_EQ(f.run(), 0);
    EXPECT_EQ(f.nt.plitr1c_loss, 0.0);
    EXPECT_EQ(f.nt.pmnf_l1s1, 0.0);
    EXPECT_EQ(f.nt.potential_immob, 0.0);
    EXPECT_EQ(f.nt.mineralized, 0.0);
}

TEST(Decomposition, OnlyWoodyVegetationFragmentsDebris)
{
    // kfrag 0.001 of 10 kgC/m2 = 0.01, split 0.6 / 0.15 / 0.25, nitrogen at C:N 500.
    for (const int woody : {0, 1}) {
        decomp_fixture f;
        f.epc.woody = woody;
        f.cs.cwdc = 10.0;
        ASSERT_EQ(f.run(), 0);
        const double loss = woody ? 0.01 : 0.0;
        EXPECT_NEAR(f.cf.cwdc_to_litr2c, 0.6 * loss, TIGHT);
        EXPECT_NEAR(f.cf.cwdc_to_litr3c, 0.15 * loss, TIGHT);
        EXPECT_NEAR(f.cf.cwdc_to_litr4c, 0.25 * loss, TIGHT);
        EXPECT_NEAR(f.nf.cwdn_to_litr2n, 0.6 * loss / 500.0, TIGHT);
        EXPECT_NEAR(f.nf.cwdn_to_litr4n, 0.25 * loss / 500.0, TIGHT);
    }
}

TEST(Decomposition, RejectsARootingZoneOutsideTheSoilLayers)
{
    for (const int layers : {0, 8}) {
        decomp_fixture f;
        f.epv.n_maxrootlayers = layers;
        std::string out;
        {
            console_capture capture(out);
            EXPECT_EQ(f.run(), 1);
        }
        EXPECT_EQ(out, "Error in decomp: number of rooted layers (" + std::to_string(layers) +
                           ") out of range\n");
    }
}

struct trace_gas_case {
    double vwc; // top layer water; pore filling is twice this
    double tsoil;
    double soiln; // 0: bare soil without organic nitrogen
    double n2o;   // mg/m2 per day
    double ch4;
    const char *source;
};

TEST(TraceGases, ResponseWindowEdgesAndBareSoil)
{
    // Soil C:N 10. N2O = 10 exp(-0.1 x 10) x f(WFPS) x exp(0.05 T) x 24 x 0.001 and
    // CH4 = 2 exp(-0.5 x 1.325) x f(WFPS) x exp(0.02 T) x 24 x 0.001 with
    // f = ((W - 0.1)/0.5)^1.5 x ((1.2 - W)/0.6)^1.8, evaluated by calculator.
    const trace_gas_case cases[] = {
        {0.3, 0.0, 1.0, 0.08829106588114616, 0.02474691935859668, "peak of the window, f = 1"},
        {0.175, 0.0, 1.0, 0.058432380814993454, 0.01637789057735501, "rising side, f = 0.66182"},
        {0.175, 10.0, 1.0, 0.0963387091473298, 0.020004000724026867, "warmer soil"},
        {0.45, 0.0, 1.0, 0.051314811936258475, 0.014382921988931567, "falling side, f = 0.5812"},
        {0.05, 0.0, 1.0, 0.0, 0.0, "lower edge of the window"},
        {0.025, 0.0, 1.0, 0.0, 0.0, "below the window: no emission, not undefined"},
        {0.6, 0.0, 1.0, 0.0, 0.0, "upper edge of the window"},
        {0.65, 0.0, 1.0, 0.0, 0.0, "pores over-filled beyond the window"},
        {0.3, 0.0, 0.0, 0.0, 0.02474691935859668, "bare soil: no C:N ratio, no N2O"},
    };
    for (const trace_gas_case &c : cases) {
        SCOPED_TRACE(c.source);
        decomp_fixture f;
        f.epv.vwc[0] = c.vwc;
        f.metv.tsoil[0] = c.tsoil;
        f.cs.soil1c = 10.0 * c.soiln;
        f.ns.soil1n = c.soiln;
        ASSERT_EQ(f.run(), 0);
        EXPECT_FALSE(std::isnan(f.nf.N2O_flux_soil));
        EXPECT_NEAR(f.nf.N2O_flux_soil, c.n2o, 1e-15);
        EXPECT_NEAR(f.cf.CH4_flux_soil, c.ch4, 1e-15);
    }
}

} // namespace
} // namespace zan
