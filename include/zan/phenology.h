// Phenology: the onset and offset days of every year and the whole-run day arrays of the
// growth, transfer and litterfall periods (decided once before the first day), the day's
// phenological signals, and the daily transfer growth, litterfall and live wood turnover.
// Every routine returns 0 on success and 1 on failure after printing its own message.
//
// Phenological years. In the north a phenological year is the calendar year. In the south
// it lags half a year: it runs from yday 183 of one calendar year to yday 182 of the next,
// so that one growing season never straddles the year's end. Onset and offset days are days
// of the phenological year; any calendar day compared with them must first be turned into a
// day of the phenological year it belongs to (phenological_day), and compared with the onset
// and offset of that phenological year (phenological_year). dayphen does both for the
// current day: phenology_struct pday, onday and offday always belong together.
#pragma once

#include "zan/carbon_records.h"
#include "zan/constants.h"
#include "zan/file.h"
#include "zan/management_records.h"
#include "zan/nitrogen_records.h"
#include "zan/phenology_records.h"
#include "zan/run_records.h"
#include "zan/site_epc_records.h"
#include "zan/water_records.h"

namespace zan {

// Days by which a southern phenological year lags the calendar year: its day 0 is yday 183
// of the previous calendar year and its day 182 is yday 0.
inline constexpr int SOUTH_PHENYEAR_LAG = 182; // d

// A site in the south (negative latitude) uses half-year-shifted phenological years.
[[nodiscard]] constexpr bool southern_site(const siteconst_struct &sitec)
{
    return sitec.lat < 0.0;
}

// Day of the phenological year (0..364) of the calendar day yday (0..364).
[[nodiscard]] constexpr int phenological_day(bool southern, int yday)
{
    return southern ? (yday + SOUTH_PHENYEAR_LAG) % NDAYS_OF_YEAR : yday;
}
[[nodiscard]] constexpr int phenological_day(const siteconst_struct &sitec, int yday)
{
    return phenological_day(southern_site(sitec), yday);
}

// Phenological year (index into onday_arr and offday_arr) of the calendar day yday of
// weather year metyr: metyr in the north; in the south metyr up to yday 182 and metyr + 1
// from yday 183 on (the entry metyears exists for the last half-year of the record).
[[nodiscard]] constexpr int phenological_year(bool southern, int metyr, int yday)
{
    return (southern && yday > NDAYS_OF_YEAR - 1 - SOUTH_PHENYEAR_LAG) ? metyr + 1 : metyr;
}
[[nodiscard]] constexpr int phenological_year(const siteconst_struct &sitec, int metyr, int yday)
{
    return phenological_year(southern_site(sitec), metyr, yday);
}

// Onset and offset days of every phenological year by the growing season index, into
// onday_arr and offday_arr of phenarr (metyears + 1 entries). With screen output on, writes
// the index of every day and the days found to GSI_file (a second call appends its own
// table) and prints the days found. Called once per run phase before prephenology.
[[nodiscard]] int GSI_calculation(const metarr_struct &metarr, const control_struct &ctrl,
                                  const siteconst_struct &sitec, const epconst_struct &epc,
                                  const GSI_struct &GSI, file &GSI_file, phenarray_struct &phenarr);

// Onset and offset days of every phenological year of the weather record, by user-given
// days, evergreen whole years, the growing season index (already in phenarr) or the model's
// own rules for woody and non-woody vegetation, and from them the five day arrays. Writes
// the days found to the log. Called once per run before the first day.
[[nodiscard]] int prephenology(file &logfile, const control_struct &ctrl, const epconst_struct &epc,
                               const siteconst_struct &sitec, const metarr_struct &metarr,
                               phenarray_struct &phenarr);

// Releases the arrays of prephenology (and of the growing season index).
[[nodiscard]] int free_phenmem(phenarray_struct &phenarr);

// The day's phenological signals: entry metday (= metyr * 365 + yday) of the five day arrays,
// and the onset and offset of the phenological year that the day belongs to with the day's
// position in it.
[[nodiscard]] int dayphen(const phenarray_struct &phenarr, phenology_struct &phen, int metday,
                          int metyr);

// The day's transfer growth (leaf-out from the transfer pools), litterfall of leaves, fine
// roots, soft stems and fruit into the four litter pools, live wood turnover into dead wood,
// and the running annual maxima of the plant pools. Reads the start-of-day pools; writes
// fluxes and the litterfall increments and annual maxima of epv.
[[nodiscard]] int phenology(const epconst_struct &epc, const phenology_struct &phen,
                            epvar_struct &epv, const cstate_struct &cs, cflux_struct &cf,
                            const nstate_struct &ns, nflux_struct &nf);

// Split of one organ's litterfall carbon (kgC/m2/d) into labile, unshielded cellulose,
// shielded cellulose and lignin litter with its nitrogen; leaves also retranslocate the
// nitrogen they hold above the leaf litter C:N. Each overwrites its own flux fields.
[[nodiscard]] int leaf_litfall(const epconst_struct &epc, double litfallc, cflux_struct &cf,
                               nflux_struct &nf);
[[nodiscard]] int froot_litfall(const epconst_struct &epc, double litfallc, cflux_struct &cf,
                                nflux_struct &nf);
[[nodiscard]] int fruit_litfall(const epconst_struct &epc, double litfallc, cflux_struct &cf,
                                nflux_struct &nf);
[[nodiscard]] int softstem_litfall(const epconst_struct &epc, double litfallc, cflux_struct &cf,
                                   nflux_struct &nf);

// Drought senescence above and below ground, leaf senescence of crops past maturity, the
// standing dead biomass they form and its daily fall into the litter, with the fine roots
// going to the litter directly. Changes the pools and the senescence accounts at once and
// records the fluxes. Called every day after mortality.
[[nodiscard]] int senescence(const epconst_struct &epc, const grazing_struct &GRZ,
                             cstate_struct &cs, cflux_struct &cf, nstate_struct &ns,
                             nflux_struct &nf, const epvar_struct &epv);

// Daily fraction (0..1) of the standing dead biomass that falls to the litter: the constant
// fall rate, times the trampling effect on a day with grazing (leafc_to_GRZ of today's fluxes
// positive).
[[nodiscard]] double STDB_fall_coeff(const epconst_struct &epc, const grazing_struct &GRZ,
                                     const cflux_struct &cf);

} // namespace zan
