// Rooting depth of the day: fixed for woody plants; for non-woody plants a logistic growth
// from the planting day towards maturity, a linear decline after the end of the growing season,
// and a minimal depth before planting and after harvest. A crop sown in autumn roots from its
// planting day through the winter into the next season, until its harvest. The season's days
// are days of the phenological year (shifted by half a year in the south), so today's day and
// the planting day are compared in that count. Writes the rooted layers, the root length share
// of every layer and the root-zone mineral nitrogen (epvar, nstate), and keeps the
// after-planting and after-harvest memory of the management records.
#include <algorithm>
#include <cmath>
#include <vector>

#include "soil_layers.h"
#include "zan/console.h"
#include "zan/phenology.h"
#include "zan/soil.h"

namespace zan {

namespace {

constexpr double MIN_ROOTING_DEPTH = 1e-10;  // m, roots of a crop not yet planted or harvested
constexpr double LOGISTIC_SCALE = 44.2;      // logistic root growth: 1 + 44.2 exp(-8.5 t)
constexpr double LOGISTIC_RATE = -8.5;       // per unit of the planting-to-maturity period
constexpr double MIN_GROWTH_PERIOD = 1.0;    // d, shortest planting-to-maturity period
constexpr double ROOTSHARE_TOLERANCE = 1e-8; // allowed shortfall of the root shares from 1
constexpr int SPINUP_PHASE = 1;              // ctrl.spinup of the spin-up phase itself

// After-planting and after-harvest memory. The spin-up phase runs no management and keeps no
// memory; the transient phase after it does.
void update_management_memory(const control_struct &ctrl, planting_struct &PLT,
                              harvesting_struct &HRV)
{
    if (HRV.HRV_flag != 0 && HRV.mgmd >= 0) {
        HRV.afterHRV = 1;
        PLT.afterPLT = 0;
    }
    if (PLT.mgmd >= 0) {
        PLT.afterPLT = 1;
        HRV.afterHRV = 0;
    }
    if (ctrl.spinup == SPINUP_PHASE) {
        PLT.afterPLT = 0;
        HRV.afterHRV = 0;
    }
}

// A planting day of the event table (a calendar day of the year) as a day of the
// phenological year. A day outside the calendar year (no planting this year) stays as it is:
// it lies before or after every day of the year in either count.
double phenological_plant_day(const siteconst_struct &sitec, double calendar_day)
{
    if (!(calendar_day >= 0.0 && calendar_day < NDAYS_OF_YEAR)) {
        return calendar_day;
    }
    const double whole_day = std::floor(calendar_day);
    return phenological_day(sitec, static_cast<int>(whole_day)) + (calendar_day - whole_day);
}

// Day of the phenological year of this year's first planting event, or the onset day without
// planting. Nothing is planted in the spin-up phase, so there the onset day counts too.
int find_plant_day(const control_struct &ctrl, const siteconst_struct &sitec,
                   const planting_struct &PLT, const phenology_struct &phen, double &plant_day)
{
    if (PLT.PLT_flag == 0 || ctrl.spinup == SPINUP_PHASE) {
        plant_day = phen.onday;
        return 0;
    }
    const int ny = (PLT.PLT_flag == 2) ? ctrl.simyr : 0;
    const std::vector<double> &first_event = PLT.PLTdays_array[0];
    if (ny < 0 || static_cast<std::size_t>(ny) >= first_event.size()) {
        con_print("Error in multilayer_rootdepth: no planting day for simulation year %d\n", ny);
        return 1;
    }
    plant_day = phenological_plant_day(sitec, first_event[static_cast<std::size_t>(ny)]);
    return 0;
}

// A whole day of the year in an event table column of row `ny`, or -1 when the column holds
// no event there (no such row, or a value that never matches a day of the year).
int event_day(const std::vector<double> &column, int ny)
{
    if (ny < 0 || static_cast<std::size_t>(ny) >= column.size()) {
        return -1;
    }
    const double day = column[static_cast<std::size_t>(ny)];
    if (!(day >= 0.0 && day < NDAYS_OF_YEAR) || day != std::floor(day)) {
        return -1;
    }
    return static_cast<int>(day);
}

// Days since the most recent planting event: this year's latest event on or before today,
// otherwise the previous year's latest event, counted across the turn of the year (an
// autumn-sown crop). False when neither year holds one.
bool days_since_planting(const control_struct &ctrl, const planting_struct &PLT, int &days)
{
    const bool per_year = PLT.PLT_flag == 2;
    const int ny = per_year ? ctrl.simyr : 0;
    const int previous = per_year ? ctrl.simyr - 1 : 0;
    int latest = -1;
    for (const std::vector<double> &column : PLT.PLTdays_array) {
        const int day = event_day(column, ny);
        if (day <= ctrl.yday) {
            latest = std::max(latest, day);
        }
    }
    if (latest >= 0) {
        days = ctrl.yday - latest;
        return true;
    }
    for (const std::vector<double> &column : PLT.PLTdays_array) {
        latest = std::max(latest, event_day(column, previous));
    }
    if (latest >= 0) {
        days = ctrl.yday + NDAYS_OF_YEAR - latest;
        return true;
    }
    return false;
}

// Logistic root growth from the planting day towards maturity.
double logistic_depth(double max_depth, double since_planting, double growth_period)
{
    const double period = std::max(growth_period, MIN_GROWTH_PERIOD);
    return max_depth / (1.0 + LOGISTIC_SCALE * std::exp(LOGISTIC_RATE * since_planting / period));
}

// A crop in the field that was sown after the end of a growing season (in autumn, after this
// year's offset day, or in an earlier year): its roots grow from its own planting day through
// the winter towards the next maturity day, and decline only after the offset day of the
// season it grows in. False for any other crop, whose depth follows the season rule below.
bool sown_crop_depth(const control_struct &ctrl, const planting_struct &PLT,
                     const harvesting_struct &HRV, int day, double max_depth, double matur_day,
                     int offday, double &depth)
{
    int since = 0;
    if (PLT.PLT_flag == 0 || PLT.afterPLT != 1 || HRV.afterHRV == 1 ||
        !days_since_planting(ctrl, PLT, since)) {
        return false;
    }
    const double sown = day - since; // in days of this phenological year, negative before it
    if (sown >= 0.0 && sown < offday) {
        return false; // sown within this year's season: the season rule applies
    }
    if (day >= offday && sown < 0.0) {
        return false; // sown in an earlier year and past this season's offset: decline
    }
    const double maturity = (matur_day > sown) ? matur_day : matur_day + NDAYS_OF_YEAR;
    depth = logistic_depth(max_depth, since, maturity - sown);
    return true;
}

// Rooting depth of a non-woody plant on day `day` of the phenological year.
double nonwoody_rooting_depth(int day, double max_depth, double plant_day, double matur_day,
                              int offday, int afterHRV)
{
    if (day < offday) {
        if (day < plant_day || afterHRV == 1) {
            return MIN_ROOTING_DEPTH;
        }
        return logistic_depth(max_depth, day - plant_day, matur_day - plant_day);
    }
    if (afterHRV == 1) {
        return MIN_ROOTING_DEPTH;
    }
    return max_depth - (day - offday) / static_cast<double>(NDAYS_OF_YEAR - offday) * max_depth;
}

// Number of layers reached by roots of the given depth: 1 within the top layer, ..., 6 within
// the top 3 m, 7 below; 0 with a message when the depth is not positive.
int count_rooted_layers(const siteconst_struct &sitec, double depth, int &n_layers)
{
    if (!(depth > 0.0) || !std::isfinite(depth)) {
        n_layers = 0;
        con_print("Error in multilayer_rootdepth: maximum of rooting depth is 0\n");
        return 1;
    }
    n_layers = N_SOILLAYERS;
    for (std::size_t l = 0; l < soil::AVG_LAYERS; ++l) {
        if (sitec.soillayer_depth[l] >= depth) {
            n_layers = static_cast<int>(l) + 1;
            break;
        }
    }
    return 0;
}

// Exponential root length distribution over the rooted layers, normalised to 1 (all roots
// in the top layer when the distribution vanishes).
int distribute_roots(const epconst_struct &epc, const siteconst_struct &sitec, epvar_struct &epv)
{
    using namespace soil;
    const std::size_t n = rooted_layers(epv.n_rootlayers);
    const double depth = epv.rooting_depth;
    epv.rootlength_prop.fill(0.0);
    double sum_raw = 0.0;
    for (std::size_t l = 0; l < n; ++l) {
        epv.rootlength_prop[l] =
            epc.rootdistrib_param * (sitec.soillayer_thickness[l] / depth) *
            std::exp(-epc.rootdistrib_param * sitec.soillayer_midpoint[l] / depth);
        sum_raw += epv.rootlength_prop[l];
    }
    double sum_norm = 0.0;
    for (std::size_t l = 0; l < NLAYERS; ++l) {
        if (sum_raw > 0.0) {
            epv.rootlength_prop[l] /= sum_raw;
        } else {
            epv.rootlength_prop[0] = 1.0;
        }
        sum_norm += epv.rootlength_prop[l];
    }
    if (1.0 - sum_norm > ROOTSHARE_TOLERANCE) {
        con_print("Error in multilayer_rootdepth: sum of soillayer_RZportion is not equal to "
                  "1.0\n");
        return 1;
    }
    return 0;
}

} // namespace

int multilayer_rootdepth(const control_struct &ctrl, const epconst_struct &epc,
                         const siteconst_struct &sitec, const phenology_struct &phen,
                         planting_struct &PLT, harvesting_struct &HRV, epvar_struct &epv,
                         nstate_struct &ns)
{
    int status = 0;
    update_management_memory(ctrl, PLT, HRV);

    const double max_depth = epc.max_rootzone_depth;
    if (epc.woody != 0) {
        epv.rooting_depth = max_depth;
    } else {
        double plant_day = 0.0;
        if (find_plant_day(ctrl, sitec, PLT, phen, plant_day) != 0) {
            status = 1;
            plant_day = phen.onday;
        }
        const double matur_day = phen.onday + epc.maturity_coeff * (phen.offday - phen.onday);
        if (!sown_crop_depth(ctrl, PLT, HRV, phen.pday, max_depth, matur_day, phen.offday,
                             epv.rooting_depth)) {
            epv.rooting_depth = nonwoody_rooting_depth(phen.pday, max_depth, plant_day, matur_day,
                                                       phen.offday, HRV.afterHRV);
        }
    }

    if (count_rooted_layers(sitec, epv.rooting_depth, epv.n_rootlayers) != 0) {
        status = 1;
    }
    if (count_rooted_layers(sitec, max_depth, epv.n_maxrootlayers) != 0) {
        status = 1;
    }
    if (distribute_roots(epc, sitec, epv) != 0) {
        status = 1;
    }
    ns.sminn_RZ = soil::root_zone_sminn(sitec, epv.n_rootlayers, epv.rooting_depth, ns.sminn);
    return status;
}

} // namespace zan
