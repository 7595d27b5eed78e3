// Soil-water limits of stomatal conductance, once per run: for every soil layer the water
// content and potential at which drought limitation starts (limit 1) and at which limitation
// by excess water starts (limit 2), from the EPC limits given as relative water content or as
// potential, or by default field capacity and saturation. Reads siteconst_struct and
// epconst_struct, writes the limits into epvar_struct and the top layer's into the log file.
#include <cmath>

#include "zan/canopy.h"
#include "zan/console.h"
#include "zan/ini.h"

namespace zan {

namespace {

bool given(double value)
{
    return value != NODATA;
}

struct layer_limits {
    double psi_crit1 = 0.0;
    double psi_crit2 = 0.0;
    double vwc_crit1 = 0.0;
    double vwc_crit2 = 0.0;
};

// Water content of a limit given as a potential. This is the model's own expression, not
// the inverse of the potential-content power law.
double vwc_from_psi(double vwc_sat, double soil_b, double psi_crit, double psi_sat)
{
    return vwc_sat * std::log(soil_b) / std::log(psi_crit / psi_sat);
}

// Limit 1, the start of drought limitation. Returns false on an inconsistent limit.
bool dry_limit(const epconst_struct &epc, const siteconst_struct &sitec, int layer,
               layer_limits &lim)
{
    const double soil_b = sitec.soil_b[layer];
    const double psi_sat = sitec.psi_sat[layer];
    const double psi_fc = sitec.psi_fc[layer];
    const double vwc_sat = sitec.vwc_sat[layer];
    const double vwc_fc = sitec.vwc_fc[layer];

    if (!given(epc.relVWC_crit1) && !given(epc.PSI_crit1)) {
        lim.psi_crit1 = psi_fc;
        lim.vwc_crit1 = vwc_fc;
        return true;
    }
    if (given(epc.relVWC_crit1)) {
        lim.vwc_crit1 = epc.relVWC_crit1 * vwc_fc;
        lim.psi_crit1 = psi_fc * std::pow(lim.vwc_crit1 / vwc_fc, -soil_b);
        if (lim.vwc_crit1 > vwc_sat) {
            con_print("ERROR: VWC_crit1 data (calculated from relVWC_crit1 in EPC file) is "
                      "greater than saturation value\n");
            return false;
        }
        return true;
    }
    lim.psi_crit1 = epc.PSI_crit1;
    lim.vwc_crit1 = vwc_from_psi(vwc_sat, soil_b, lim.psi_crit1, psi_sat);
    if (epc.PSI_crit1 >= psi_sat) {
        con_print("ERROR: PSI_crit1 data (EPC file) is greater than saturation value\n");
        return false;
    }
    if (lim.vwc_crit1 > vwc_sat) {
        lim.vwc_crit1 = vwc_sat;
    }
    return true;
}

// Limit 2, the start of limitation by excess water. Returns false on an inconsistent limit.
bool wet_limit(const epconst_struct &epc, const siteconst_struct &sitec, int layer,
               layer_limits &lim)
{
    const double soil_b = sitec.soil_b[layer];
    const double psi_sat = sitec.psi_sat[layer];
    const double vwc_sat = sitec.vwc_sat[layer];
    bool ok = true;

    if (!given(epc.relVWC_crit2) && !given(epc.PSI_crit2)) {
        lim.psi_crit2 = psi_sat;
        lim.vwc_crit2 = vwc_sat;
    } else if (given(epc.relVWC_crit2)) {
        lim.vwc_crit2 = epc.relVWC_crit2 * vwc_sat;
        lim.psi_crit2 = psi_sat * std::pow(lim.vwc_crit2 / vwc_sat, -soil_b);
    } else {
        lim.psi_crit2 = epc.PSI_crit2;
        lim.vwc_crit2 = vwc_from_psi(vwc_sat, soil_b, lim.psi_crit2, psi_sat);
        if (epc.PSI_crit2 >= psi_sat) {
            con_print("ERROR: PSI_crit2 data (EPC file) is greater than saturation value\n");
            ok = false;
        } else if (lim.vwc_crit2 > vwc_sat) {
            lim.vwc_crit2 = vwc_sat;
        }
    }
    if (lim.vwc_crit2 > vwc_sat) {
        con_print("ERROR: VWC_crit2 data (calculated from relVWC_crit2 in EPC file) is greater "
                  "than saturation value\n");
        ok = false;
    }
    return ok;
}

} // namespace

int conduct_limit_factors(file &logfile, const control_struct &ctrl, const siteconst_struct &sitec,
                          const epconst_struct &epc, epvar_struct &epv)
{
    bool ok = true;
    if ((given(epc.relVWC_crit1) && given(epc.PSI_crit1)) ||
        (given(epc.relVWC_crit2) && given(epc.PSI_crit2))) {
        con_print("ERROR: critical relSWC and PSI data are set simultaneously in EPC file, "
                  "please check it!\n");
        ok = false;
    }

    for (int layer = 0; layer < N_SOILLAYERS; ++layer) {
        layer_limits lim;
        if (!dry_limit(epc, sitec, layer, lim)) {
            ok = false;
        }
        if (!wet_limit(epc, sitec, layer, lim)) {
            ok = false;
        }
        if (ok && lim.vwc_crit1 > lim.vwc_crit2) {
            con_print("ERROR: VWC_crit1 data is greater then VWC_crit2 data (calculated from "
                      "relVWC_crit2 in EPC file)\n");
            ok = false;
        }
        const double vwc_wp = sitec.vwc_wp[layer];
        const double extractable = sitec.vwc_sat[layer] - vwc_wp;
        epv.vwc_ratio_crit1[layer] = (lim.vwc_crit1 - vwc_wp) / extractable;
        epv.vwc_ratio_crit2[layer] = (lim.vwc_crit2 - vwc_wp) / extractable;
        epv.psi_crit1[layer] = lim.psi_crit1;
        epv.psi_crit2[layer] = lim.psi_crit2;
        epv.vwc_crit1[layer] = lim.vwc_crit1;
        epv.vwc_crit2[layer] = lim.vwc_crit2;
    }

    if (ctrl.spinup <= 1) {
        int written = file_printf(
            logfile, "Limitation values of SWC (m3/m3) and PSI (MPa) in top soil layer\n");
        written += file_printf(logfile, "SWC (limit1 and limit2):  %12.3f %12.3f\n",
                               epv.vwc_crit1[0], epv.vwc_crit2[0]);
        written += file_printf(logfile, "PSI (limit1 and limit2):  %12.4f %12.4f\n",
                               epv.psi_crit1[0], epv.psi_crit2[0]);
        written += file_printf(logfile, " \n");
        if (written != 0) {
            con_print("ERROR: writing the soil-water limits to the log file %s failed "
                      "(conduct_limit_factors)\n",
                      logfile.name.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

} // namespace zan
