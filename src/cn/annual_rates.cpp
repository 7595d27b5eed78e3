// Daily litterfall and live-wood turnover rates for the coming year, set on the last
// litterfall day: evergreen vegetation sheds each year the turnover share of this year's
// maximum leaf, fine root, fruit and soft stem carbon, spread evenly over 365 days; woody
// vegetation turns the turnover share of its maximum live wood into dead wood. The maxima
// used are reset for the next year. Reads epconst_struct, reads and writes epvar_struct.
#include "zan/cn.h"

namespace zan {

int annual_rates(const epconst_struct &epc, epvar_struct &epv)
{
    constexpr double days = NDAYS_OF_YEAR;

    if (epc.evergreen != 0) {
        epv.day_leafc_litfall_increment = epv.annmax_leafc * epc.leaf_turnover / days;
        epv.annmax_leafc = 0.0;
        epv.day_frootc_litfall_increment = epv.annmax_frootc * epc.froot_turnover / days;
        epv.annmax_frootc = 0.0;
        epv.day_fruitc_litfall_increment = epv.annmax_fruitc * epc.fruit_turnover / days;
        epv.annmax_fruitc = 0.0;
        epv.day_softstemc_litfall_increment = epv.annmax_softstemc * epc.softstem_turnover / days;
        epv.annmax_softstemc = 0.0;
    } else {
        // Deciduous litterfall is driven by the phenology, not by these rates.
        epv.day_leafc_litfall_increment = 0.0;
        epv.day_frootc_litfall_increment = 0.0;
        epv.day_fruitc_litfall_increment = 0.0;
    }

    if (epc.woody != 0) {
        epv.day_livestemc_turnover_increment = epv.annmax_livestemc * epc.livewood_turnover / days;
        epv.day_livecrootc_turnover_increment =
            epv.annmax_livecrootc * epc.livewood_turnover / days;
        epv.annmax_livestemc = 0.0;
        epv.annmax_livecrootc = 0.0;
    } else {
        epv.day_softstemc_litfall_increment = 0.0;
    }
    return 0;
}

} // namespace zan
