// Soil-water stress counters of drought senescence: consecutive days of the growing season
// (today's day of the phenological year strictly between its onset and offset day) with the
// soil-water multiplier below its critical value, and with complete stress (multiplier 0);
// outside the season both are 0. Reads phenology_struct, the EPC critical multiplier and
// epv.m_soilstress; writes epv.dsws and epv.dsws_FULL.
#include "zan/canopy.h"

namespace zan {

int waterstress_days(const phenology_struct &phen, const epconst_struct &epc, epvar_struct &epv)
{
    double dsws = 0.0;
    double dsws_FULL = 0.0;
    if (phen.onday < phen.pday && phen.pday < phen.offday) {
        if (epv.m_soilstress < epc.m_soilstress_crit) {
            dsws = epv.dsws + 1.0;
        }
        if (epv.m_soilstress == 0.0) {
            dsws_FULL = epv.dsws_FULL + 1.0;
        }
    }
    epv.dsws = dsws;
    epv.dsws_FULL = dsws_FULL;
    return 0;
}

} // namespace zan
