// Potential decomposition of the day. Litter (labile, unshielded cellulose, lignin) and soil
// organic matter form a cascade into four soil pools of fixed C:N; the base rates are scaled by
// soil temperature and water averaged over the maximum rooting zone. Coarse woody debris of
// woody vegetation fragments into litter. Reads the soil state (metv, sitec, epv.vwc) and the
// pools; writes epv's scalars, the potential fluxes in nt, fragmentation and trace gases.
#include "zan/cn_cycle.h"
#include "zan/console.h"

#include <cmath>

namespace zan {

namespace {

// Temperature response: zero below TSOIL_MIN, an Arrhenius-type curve that reaches 1 at
// TSOIL_REF and stays 1 above it.
constexpr double TSOIL_MIN = -10.0;           // degrees C
constexpr double TSOIL_REF = 25.0;            // degrees C
constexpr double TRESP_E0 = 308.56;           // activation parameter (K)
constexpr double TRESP_INV_REF = 1.0 / 71.02; // 1 / (TSOIL_REF + KELVIN - TRESP_T0) (1/K)
constexpr double TRESP_T0 = 227.13;           // temperature of zero activity (K)
constexpr double KELVIN = 273.15;             // K at 0 degrees C

double temperature_scalar(double tsoil)
{
    if (tsoil < TSOIL_MIN) {
        return 0.0;
    }
    if (tsoil < TSOIL_REF) {
        return std::exp(TRESP_E0 * (TRESP_INV_REF - 1.0 / (tsoil + KELVIN - TRESP_T0)));
    }
    return 1.0;
}

// Water response: rises linearly from the hygroscopic content to the dry limit, is 1 between
// the two limits and falls linearly to 0 at saturation.
double water_scalar(double vwc, double minvwc, double opt1vwc, double opt2vwc, double maxvwc)
{
    if (vwc <= minvwc) {
        return 0.0;
    }
    if (vwc < opt1vwc) {
        return (vwc - minvwc) / (opt1vwc - minvwc);
    }
    if (vwc <= opt2vwc) {
        return 1.0;
    }
    if (vwc < maxvwc) {
        return (maxvwc - vwc) / (maxvwc - opt2vwc);
    }
    return 0.0;
}

// Per-layer scalars of the rooting zone and their thickness-weighted average; 1 on a negative
// water scalar.
int rate_scalars(const metvar_struct &metv, const siteconst_struct &sitec, int nlayers,
                 epvar_struct &epv)
{
    int status = 0;
    const double zone_depth = sitec.soillayer_depth[nlayers - 1];
    epv.rate_scalar_avg = 0.0;
    for (int layer = 0; layer < nlayers; ++layer) {
        const double t_scalar = temperature_scalar(metv.tsoil[layer]);
        const double w_scalar =
            water_scalar(epv.vwc[layer], sitec.vwc_hw[layer], epv.vwc_crit1[layer],
                         epv.vwc_crit2[layer], sitec.vwc_sat[layer]);
        if (w_scalar < 0.0) {
            con_print("Error in w_scalar calculation in decomp\n");
            status = 1;
        }
        epv.t_scalar[layer] = t_scalar;
        epv.w_scalar[layer] = w_scalar;
        epv.rate_scalar[layer] = w_scalar * t_scalar;
        epv.rate_scalar_avg +=
            epv.rate_scalar[layer] * sitec.soillayer_thickness[layer] / zone_depth;
    }
    return status;
}

// Potential mineral nitrogen flux of a litter step: positive when the carbon passed on (less
// respiration) needs more nitrogen than the litter brings; litter without nitrogen counts as
// infinitely wide.
double litter_pmnf(double closs, double litrc, double litrn, double rf, double cn_soil)
{
    const double ratio = (litrn > 0.0) ? cn_soil / (litrc / litrn) : 0.0;
    return closs * (1.0 - rf - ratio) / cn_soil;
}

// Potential mineral nitrogen flux of a soil step from a pool of C:N `cn_from` into one of
// C:N `cn_to`.
double soil_pmnf(double closs, double rf, double cn_from, double cn_to)
{
    return closs * (1.0 - rf - cn_to / cn_from) / cn_to;
}

void fragmentation(const epconst_struct &epc, double kfrag, const cstate_struct &cs,
                   cflux_struct &cf, nflux_struct &nf)
{
    if (epc.woody == 0) {
        cf.cwdc_to_litr2c = cf.cwdc_to_litr3c = cf.cwdc_to_litr4c = 0.0;
        nf.cwdn_to_litr2n = nf.cwdn_to_litr3n = nf.cwdn_to_litr4n = 0.0;
        return;
    }
    const double cwdc_loss = kfrag * cs.cwdc;
    cf.cwdc_to_litr2c = epc.deadwood_fucel * cwdc_loss;
    cf.cwdc_to_litr3c = epc.deadwood_fscel * cwdc_loss;
    cf.cwdc_to_litr4c = epc.deadwood_flig * cwdc_loss;
    nf.cwdn_to_litr2n = cf.cwdc_to_litr2c / epc.deadwood_cn;
    nf.cwdn_to_litr3n = cf.cwdc_to_litr3c / epc.deadwood_cn;
    nf.cwdn_to_litr4n = cf.cwdc_to_litr4c / epc.deadwood_cn;
}

// Potential carbon losses and mineral nitrogen fluxes of every step whose source pool holds
// carbon, and the day's potential immobilization and gross mineralization. The respired
// fractions are the fixed ones of the actual decomposition: with any other fraction the
// receiving pool would get its carbon and nitrogen at another C:N than its own.
void potential_fluxes(const epconst_struct &epc, double rate, const cstate_struct &cs,
                      const nstate_struct &ns, ntemp_struct &nt)
{
    const double kl1 = rate * epc.kl1_base;
    const double kl2 = rate * epc.kl2_base;
    nt.kl4 = rate * epc.kl4_base;
    const double ks1 = rate * epc.ks1_base;
    const double ks2 = rate * epc.ks2_base;
    const double ks3 = rate * epc.ks3_base;
    const double ks4 = rate * epc.ks4_base;

    if (cs.litr1c > 0.0) {
        nt.plitr1c_loss = kl1 * cs.litr1c;
        nt.pmnf_l1s1 = litter_pmnf(nt.plitr1c_loss, cs.litr1c, ns.litr1n, RF_L1S1, CN_SOIL1);
    }
    if (cs.litr2c > 0.0) {
        nt.plitr2c_loss = kl2 * cs.litr2c;
        nt.pmnf_l2s2 = litter_pmnf(nt.plitr2c_loss, cs.litr2c, ns.litr2n, RF_L2S2, CN_SOIL2);
    }
    if (cs.litr4c > 0.0) {
        nt.plitr4c_loss = nt.kl4 * cs.litr4c;
        nt.pmnf_l4s3 = litter_pmnf(nt.plitr4c_loss, cs.litr4c, ns.litr4n, RF_L4S3, CN_SOIL3);
    }
    if (cs.soil1c > 0.0) {
        nt.psoil1c_loss = ks1 * cs.soil1c;
        nt.pmnf_s1s2 = soil_pmnf(nt.psoil1c_loss, RF_S1S2, CN_SOIL1, CN_SOIL2);
    }
    if (cs.soil2c > 0.0) {
        nt.psoil2c_loss = ks2 * cs.soil2c;
        nt.pmnf_s2s3 = soil_pmnf(nt.psoil2c_loss, RF_S2S3, CN_SOIL2, CN_SOIL3);
    }
    if (cs.soil3c > 0.0) {
        nt.psoil3c_loss = ks3 * cs.soil3c;
        nt.pmnf_s3s4 = soil_pmnf(nt.psoil3c_loss, RF_S3S4, CN_SOIL3, CN_SOIL4);
    }
    double pmnf_s4 = 0.0; // all nitrogen of decomposed recalcitrant matter is mineralized
    if (cs.soil4c > 0.0) {
        nt.psoil4c_loss = ks4 * cs.soil4c;
        pmnf_s4 = -nt.psoil4c_loss / CN_SOIL4;
    }

    for (const double pmnf :
         {nt.pmnf_l1s1, nt.pmnf_l2s2, nt.pmnf_l4s3, nt.pmnf_s1s2, nt.pmnf_s2s3, nt.pmnf_s3s4}) {
        if (pmnf > 0.0) {
            nt.potential_immob += pmnf;
        } else {
            nt.mineralized -= pmnf;
        }
    }
    nt.mineralized -= pmnf_s4;
}

} // namespace

int decomp(const metvar_struct &metv, const epconst_struct &epc, epvar_struct &epv,
           const siteconst_struct &sitec, const cstate_struct &cs, cflux_struct &cf,
           const nstate_struct &ns, nflux_struct &nf, ntemp_struct &nt)
{
    const int nlayers = epv.n_maxrootlayers;
    if (nlayers < 1 || nlayers > N_SOILLAYERS) {
        con_print("Error in decomp: number of rooted layers (%d) out of range\n", nlayers);
        return 1;
    }
    nt = ntemp_struct{};

    int status = rate_scalars(metv, sitec, nlayers, epv);
    const double rate = epv.rate_scalar_avg;

    fragmentation(epc, rate * epc.kfrag_base, cs, cf, nf);
    potential_fluxes(epc, rate, cs, ns, nt);

    const double soilc = cs.soil1c + cs.soil2c + cs.soil3c + cs.soil4c;
    const double soiln = ns.soil1n + ns.soil2n + ns.soil3n + ns.soil4n;
    const double CNR = (soiln != 0.0) ? soilc / soiln : 0.0;
    if (otherGHGflux_estimation(epc, CNR, sitec.BD[0], epv.vwc[0], metv.tsoil[0], nf.N2O_flux_soil,
                                cf.CH4_flux_soil) != 0) {
        con_print("Error: otherGHGflux_estimation() in decomp\n");
        status = 1;
    }

    epv.daily_gross_nmin = nt.mineralized;
    return status;
}

} // namespace zan
