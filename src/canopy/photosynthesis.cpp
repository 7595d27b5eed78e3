// Leaf net assimilation of one leaf class: the smaller of the carboxylation-limited and the
// electron-transport-limited rate, each the root of the quadratic that couples the Rubisco
// kinetics with diffusion of CO2 through the leaf conductance. C4 leaves concentrate CO2 in
// the bundle sheath by PEP carboxylase, with a leak through the bundle-sheath resistance.
// Reads the inputs of psn_struct, the acclimation switch and the 30-day mean temperature;
// writes the results of psn_struct.
#include <cmath>

#include "zan/canopy.h"
#include "zan/console.h"

namespace zan {

namespace {

// Rubisco and oxygen kinetics
constexpr double fnr = 7.16;   // Rubisco molecular weight to its nitrogen content (g/gN)
constexpr double Kc25 = 404.0; // Kc at 25 degC, ubar (Pa after KC_SCALE)
constexpr double q10Kc = 2.1;  // Q10 of Kc
constexpr double Ko25 = 248.0; // Ko at 25 degC, mbar (Pa after KO_SCALE)
constexpr double q10Ko = 1.2;  // Q10 of Ko
constexpr double act25 = 3.6;  // Rubisco activity at 25 degC, umol CO2/mg Rubisco/min
constexpr double q10act = 2.4; // Q10 of Rubisco activity
constexpr double pabs = 0.85;  // fraction of the photon flux absorbed (-)
constexpr double ppe = 2.6;    // photons per electron
// PEP carboxylase of C4 leaves
constexpr double Kp25 = 82.0;       // Kp at 25 degC, ubar (Pa after KC_SCALE)
constexpr double Q10Kp = 2.1;       // Q10 of Kp
constexpr double fnp = 7.12;        // PEP carboxylase molecular weight to its nitrogen (g/gN)
constexpr double actp = 438333.333; // PEP carboxylase activity per unit of enzyme
constexpr double alphap = 0.1;      // initial slope of the PEP carboxylase light response (-)
constexpr double Rbs = 0.00013;     // bundle-sheath resistance factor, times air pressure (-)
// Acclimation of the Jmax/Vmax ratio to the 30-day mean temperature
constexpr double acclim_a = 2.59;   // intercept (-)
constexpr double acclim_b = -0.035; // slope, 1/degC

constexpr double O2_FRACTION = 0.21;        // oxygen share of the air (-)
constexpr double KC_SCALE = 0.1;            // ubar to Pa
constexpr double KO_SCALE = 100.0;          // mbar to Pa
constexpr double ACT_MG_PER_KG = 1000000.0; // Rubisco activity per mg to per kg
constexpr double SEC_PER_MIN = 60.0;        // and per minute to per second
constexpr double GAMMA_FACTOR = 0.105;      // CO2 compensation point per Kc O2/Ko (-)
constexpr double JMAX_VMAX = 1.97;          // ratio of maximum electron transport to Vmax (-)
constexpr double CURVATURE = 0.7;           // curvature of the light response of J (-)
constexpr double ET_CO2 = 4.5;              // electrons per CO2 fixed, with ET_GAMMA (-)
constexpr double ET_GAMMA = 10.5;           // electrons per CO2 at the compensation point (-)
constexpr double T_REF = 25.0;              // reference temperature of the kinetics, degC
constexpr double T_COLD = 15.0;             // below this the Q10 steepens, degC
constexpr double COLD_FACTOR = 1.8;         // steepening of the Q10 below T_COLD (-)
constexpr double Q10_STEP = 10.0;           // degrees per Q10 step
constexpr double PPM = 1000000.0;           // ppm per mole fraction

// Value at t of a constant given at 25 degC with its Q10; below 15 degC the response is
// steeper (Q10 times 1.8) and continuous at 15 degC.
double kinetic(double value25, double q10, double t)
{
    if (t > T_COLD) {
        return value25 * std::pow(q10, (t - T_REF) / Q10_STEP);
    }
    return value25 * std::pow(COLD_FACTOR * q10, (t - T_COLD) / Q10_STEP) / q10;
}

// The smaller root (sqrt(det) - b) / (2a) of a x^2 + b x + c (a < 0); false when the
// discriminant is negative.
bool lower_root(double a, double b, double c, double &root)
{
    const double det = b * b - 4.0 * a * c;
    root = (std::sqrt(det) - b) / (2.0 * a);
    if (det < 0.0) {
        con_print("negative root error in psn routine\n");
        return false;
    }
    return true;
}

// Carboxylation- and electron-transport-limited rates of a C3 leaf.
bool c3_rates(const psn_struct &psn, double Rd, double &Av, double &Aj)
{
    const double g = psn.g;
    const double Ca = psn.Ca;
    const double gamma = psn.gamma;
    const double Kc_eff = psn.Kc * (1.0 + psn.O2 / psn.Ko);
    bool ok = lower_root(-1.0 / g, (psn.Vmax - Rd) / g + Ca + Kc_eff,
                         psn.Vmax * (gamma - Ca) + Rd * (Ca + Kc_eff), Av);
    ok = lower_root(-ET_CO2 / g, ET_CO2 * Ca + ET_GAMMA * gamma + psn.J / g - ET_CO2 * Rd / g,
                    psn.J * (gamma - Ca) + Rd * (ET_CO2 * Ca + ET_GAMMA * gamma), Aj) &&
         ok;
    return ok;
}

// The same for a C4 leaf, from the mesophyll CO2 and O2; replaces psn.gamma by the
// compensation point at the mesophyll O2.
bool c4_rates(psn_struct &psn, double Rd, double rbs, double &Av, double &Aj)
{
    const double t = psn.t;
    const double Kp = Kp25 * std::pow(Q10Kp, (t - T_REF) / Q10_STEP) * KC_SCALE;

    // Mesophyll CO2 and O2 partial pressures: temperature polynomials of their solubility.
    double Cm =
        psn.co2 * 0.7 * (1.674 - 0.061294 * t + 0.001688 * t * t - 8.8741e-6 * t * t * t) / 0.73547;
    Cm = psn.pa * Cm / PPM;
    double Om =
        (0.047 - 0.0013087 * t + 2.5603e-5 * t * t - 2.1441e-7 * t * t * t) / 0.026934 * 210000.0;
    Om = psn.pa * Om / PPM;

    const double gamma = GAMMA_FACTOR * psn.Kc * Om / psn.Ko;
    psn.gamma = gamma;

    // Light-limited PEP carboxylation, saturating at its capacity Vpm (0 without capacity).
    const double Vpm = psn.lnc * psn.flnp * fnp * actp;
    double V4m = 0.0;
    if (Vpm != 0.0) {
        V4m = alphap * psn.ppfd /
              std::sqrt(1.0 + alphap * alphap * psn.ppfd * psn.ppfd / (Vpm * Vpm));
    }
    const double V4 = V4m * Cm / (Cm + Kp);

    const double Vmax = psn.Vmax;
    const double J = psn.J;
    const double Kc_eff = psn.Kc * (1.0 + Om / psn.Ko);
    bool ok = lower_root(-rbs, Cm + Kc_eff + rbs * (V4 + Vmax - Rd),
                         Vmax * (gamma - Cm - rbs * V4) + Rd * (Cm + rbs * V4 + Kc_eff), Av);
    ok = lower_root(-ET_CO2 * rbs,
                    ET_CO2 * Cm + ET_GAMMA * gamma + rbs * (ET_CO2 * V4 + J - ET_CO2 * Rd),
                    J * (gamma - Cm - rbs * V4) +
                        Rd * (ET_CO2 * Cm + ET_CO2 * rbs * V4 + ET_GAMMA * gamma),
                    Aj) &&
         ok;
    return ok;
}

} // namespace

int photosynthesis(const epconst_struct &epc, const metvar_struct &metv, psn_struct &psn)
{
    const double g = psn.g;
    const double t = psn.t;
    const double Rd = psn.dlmr;
    const double rbs = psn.pa * Rbs;

    const double Ca = psn.co2 * psn.pa / PPM;
    psn.O2 = O2_FRACTION * psn.pa;
    psn.Ko = Ko25 * std::pow(q10Ko, (t - T_REF) / Q10_STEP) * KO_SCALE;
    psn.Kc = kinetic(Kc25, q10Kc, t) * KC_SCALE;
    const double act = kinetic(act25, q10act, t) * ACT_MG_PER_KG / SEC_PER_MIN;
    psn.Ca = Ca;
    psn.gamma = GAMMA_FACTOR * psn.Kc * psn.O2 / psn.Ko;
    psn.Vmax = psn.lnc * psn.flnr * fnr * act;

    // The stored Jmax may acclimate; the electron transport rate always uses 1.97 Vmax.
    const double Jmax = JMAX_VMAX * psn.Vmax;
    psn.Jmax = Jmax;
    if (epc.acclimation_flag == 2 || epc.acclimation_flag == 3) {
        const double acclim_rVJ = acclim_a + acclim_b * metv.tavg30_ra;
        psn.Jmax = acclim_rVJ * psn.Vmax;
    }
    const double b = -Jmax - psn.ppfd * pabs / ppe;
    const double c = Jmax * psn.ppfd * pabs / ppe;
    psn.J = (-b - std::sqrt(b * b - 4.0 * CURVATURE * c)) / (2.0 * CURVATURE);

    bool ok = true;
    double Av = 0.0;
    double Aj = 0.0;
    if (psn.c3 != 0) {
        if (g > 0.0) {
            ok = c3_rates(psn, Rd, Av, Aj);
        }
    } else {
        ok = c4_rates(psn, Rd, rbs, Av, Aj);
    }

    if (g > 0.0) {
        psn.Av = Av;
        psn.Aj = Aj;
        psn.A = Aj > Av ? Av : Aj;
        psn.Ci = Ca - psn.A / g;
    } else {
        // Without conductance no CO2 reaches the leaf: the limit of the rates as the
        // conductance goes to zero, with the intercellular CO2 at the atmospheric value.
        psn.Av = 0.0;
        psn.Aj = 0.0;
        psn.A = 0.0;
        psn.Ci = Ca;
    }
    return ok ? 0 : 1;
}

} // namespace zan
