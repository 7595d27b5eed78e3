// The day's phenological signals: the entries of the five whole-run day arrays for the day,
// and the onset and offset of the phenological year the day belongs to, with the day's place
// in that year. Reads phenarr; writes phen.
#include "zan/console.h"
#include "zan/phenology.h"

namespace zan {

int dayphen(const phenarray_struct &phenarr, phenology_struct &phen, int metday, int metyr)
{
    const long long yday =
        static_cast<long long>(metday) - static_cast<long long>(metyr) * NDAYS_OF_YEAR;
    const auto ndays = phenarr.remdays_curgrowth.size();
    bool inside =
        metday >= 0 && metyr >= 0 && yday >= 0 && yday < NDAYS_OF_YEAR &&
        static_cast<std::size_t>(metday) < ndays && phenarr.remdays_transfer.size() == ndays &&
        phenarr.remdays_litfall.size() == ndays && phenarr.predays_transfer.size() == ndays &&
        phenarr.predays_litfall.size() == ndays;
    const bool southern = phenarr.southern != 0;
    const int py = inside ? phenological_year(southern, metyr, static_cast<int>(yday)) : 0;
    inside = inside && static_cast<std::size_t>(py) < phenarr.onday_arr.size() &&
             static_cast<std::size_t>(py) < phenarr.offday_arr.size();
    if (!inside) {
        con_print("Error in dayphen(): day %d of weather year %d lies outside the phenology "
                  "arrays\n",
                  metday, metyr);
        return 1;
    }
    const auto i = static_cast<std::size_t>(metday);
    const auto y = static_cast<std::size_t>(py);
    phen.remdays_curgrowth = phenarr.remdays_curgrowth[i];
    phen.remdays_transfer = phenarr.remdays_transfer[i];
    phen.remdays_litfall = phenarr.remdays_litfall[i];
    phen.predays_transfer = phenarr.predays_transfer[i];
    phen.predays_litfall = phenarr.predays_litfall[i];
    phen.onday = phenarr.onday_arr[y];
    phen.offday = phenarr.offday_arr[y];
    phen.pday = phenological_day(southern, static_cast<int>(yday));
    return 0;
}

} // namespace zan
