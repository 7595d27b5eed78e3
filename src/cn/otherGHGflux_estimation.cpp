// Empirical estimates of the day's soil N2O and CH4 emissions from the top soil layer: each is
// a product of a soil factor (C:N ratio for N2O, bulk density for CH4), a response to the
// water-filled pore space that peaks inside a window of pore filling, and an exponential
// temperature response. Reads the trace-gas parameters of epc; writes the two fluxes.
#include "zan/cn_cycle.h"

#include <cmath>

namespace zan {

namespace {

constexpr double PARTICLE_DENSITY = 2.65; // density of the mineral soil particles (g/cm3)
constexpr double HOURS_PER_DAY = 24.0;    // h/d
constexpr double MG_PER_UG = 0.001;       // the curves give hourly rates in ug/m2

// Response to the water-filled pore space `wfps` with the window parameters p1 < p2 < p3 and
// the shape p4: rises from 0 at p1 to its peak at p2 and falls back to 0 at p3. Outside the
// window (where a base would be negative and its fractional power undefined) there is no
// emission; so too for a degenerate parameter set that gives no finite value.
double pore_filling_response(double wfps, double p1, double p2, double p3, double p4)
{
    const double rise = (wfps - p1) / (p2 - p1);
    const double fall = (wfps - p3) / (p2 - p3);
    if (!(rise >= 0.0) || !(fall >= 0.0)) {
        return 0.0;
    }
    const double f1 = std::pow(rise, p4);
    const double f2 = std::pow(fall, -(p2 - p3) * p4 / (p2 - p1));
    const double f = f1 * f2;
    return std::isfinite(f) ? f : 0.0;
}

} // namespace

int otherGHGflux_estimation(const epconst_struct &epc, double CNR, double BD, double VWC, double T,
                            double &N2O_flux, double &CH4_flux)
{
    const double porosity = 1.0 - BD / PARTICLE_DENSITY;
    const double WFPS = (porosity > 0.0) ? VWC / porosity : -1.0; // no pore space: no window

    // A soil without organic nitrogen has no C:N ratio (given as 0) and emits no N2O.
    if (CNR > 0.0) {
        const double f_CNR = epc.N_pCNR1 * std::exp(-epc.N_pCNR2 * CNR);
        const double f_WFPS =
            pore_filling_response(WFPS, epc.N_pVWC1, epc.N_pVWC2, epc.N_pVWC3, epc.N_pVWC4);
        const double f_TS = std::exp(epc.N_pTS * T);
        N2O_flux = f_CNR * f_WFPS * f_TS * HOURS_PER_DAY * MG_PER_UG;
    } else {
        N2O_flux = 0.0;
    }

    const double f_BD = epc.C_pBD1 * std::exp(-epc.C_pBD2 * BD);
    const double f_WFPS =
        pore_filling_response(WFPS, epc.C_pVWC1, epc.C_pVWC2, epc.C_pVWC3, epc.C_pVWC4);
    const double f_TS = std::exp(epc.C_pTS * T);
    CH4_flux = f_BD * f_WFPS * f_TS * HOURS_PER_DAY * MG_PER_UG;
    return 0;
}

} // namespace zan
