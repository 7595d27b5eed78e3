// The management calendar: at the start of each simulated day it marks, for every operation
// in use, today's event (mgmd, a column 0 to 6 of the operation's event tables) or -1, and
// with on-screen output prints a line for each event of the day. When several events fall on
// one day the highest column wins; a grazing period is marked on every day from its first to
// its last. Reads control_struct; writes mgmd of the eight records.
#include "zan/management.h"

#include <cstddef>

#include "zan/console.h"
#include "zan/constants.h"

namespace zan {

namespace {

constexpr int FLAG_FROM_FILE = 2;
constexpr int NO_EVENT = -1;

// The event-table row of this simulation year: its own row with a management file, the
// single row otherwise. -1 when the tables hold no such row.
int table_row(const control_struct &ctrl, int flag, const mgm_table &days)
{
    const int ny = (flag == FLAG_FROM_FILE) ? ctrl.simyr : 0;
    for (const auto &column : days) {
        if (ny < 0 || static_cast<std::size_t>(ny) >= column.size()) {
            return -1;
        }
    }
    return ny;
}

// Event lines are printed with on-screen output, in a transient phase only in its first year.
bool print_events(const control_struct &ctrl)
{
    return ctrl.onscreen != 0 && (ctrl.spinup == 0 || ctrl.simyr == 0);
}

int missing_row(const control_struct &ctrl, const char *operation)
{
    con_print("Error: simulation year %d has no row in the %s event tables (management)\n",
              ctrl.simyr, operation);
    return 1;
}

// An operation on single event days: mgmd is the highest column whose day is today.
int mark_event_day(const control_struct &ctrl, int flag, const mgm_table &days, bool print,
                   const char *operation, const char *line_fmt, int &mgmd)
{
    mgmd = NO_EVENT;
    if (flag == 0) {
        return 0;
    }
    const int ny = table_row(ctrl, flag, days);
    if (ny < 0) {
        return missing_row(ctrl, operation);
    }
    const double today = static_cast<double>(ctrl.yday);
    for (int md = 0; md < N_MGMDAYS; ++md) {
        if (days[static_cast<std::size_t>(md)][static_cast<std::size_t>(ny)] == today) {
            mgmd = md;
            if (print && print_events(ctrl)) {
                con_print(line_fmt, ctrl.yday);
            }
        }
    }
    return 0;
}

// Grazing periods: mgmd is the highest column whose period contains today.
int mark_grazing_period(const control_struct &ctrl, grazing_struct &GRZ)
{
    GRZ.mgmd = NO_EVENT;
    if (GRZ.GRZ_flag <= 0) {
        return 0;
    }
    const int ny_start = table_row(ctrl, GRZ.GRZ_flag, GRZ.GRZ_start_array);
    const int ny_end = table_row(ctrl, GRZ.GRZ_flag, GRZ.GRZ_end_array);
    if (ny_start < 0 || ny_end < 0) {
        return missing_row(ctrl, "grazing");
    }
    const auto ny = static_cast<std::size_t>(ny_start);
    const double today = static_cast<double>(ctrl.yday);
    for (int md = 0; md < N_MGMDAYS; ++md) {
        const double first = GRZ.GRZ_start_array[static_cast<std::size_t>(md)][ny];
        const double last = GRZ.GRZ_end_array[static_cast<std::size_t>(md)][ny];
        if (first <= today && today <= last) {
            GRZ.mgmd = md;
            if (print_events(ctrl)) {
                if (first == today) {
                    con_print("FIRST DAY OF GRAZING on yday %i\n", ctrl.yday);
                }
                if (last == today) {
                    con_print("LAST DAY OF GRAZING on yday %i\n", ctrl.yday);
                }
            }
        }
    }
    return 0;
}

} // namespace

int management(const control_struct &ctrl, fertilizing_struct &FRZ, grazing_struct &GRZ,
               harvesting_struct &HRV, mowing_struct &MOW, planting_struct &PLT,
               ploughing_struct &PLG, thinning_struct &THN, irrigation_struct &IRG)
{
    // In the LAI mode mowing does not follow the calendar, so no mowing day line is printed.
    const bool mow_by_day = MOW.fixday_or_fixLAI_flag == 0 || MOW.MOW_flag == FLAG_FROM_FILE;
    int status = 0;
    status |= mark_event_day(ctrl, FRZ.FRZ_flag, FRZ.FRZdays_array, true, "fertilizing",
                             "FERTILIZING on yday %i\n", FRZ.mgmd);
    status |= mark_grazing_period(ctrl, GRZ);
    status |= mark_event_day(ctrl, HRV.HRV_flag, HRV.HRVdays_array, true, "harvesting",
                             "HARVESTING on yday %i\n", HRV.mgmd);
    status |= mark_event_day(ctrl, MOW.MOW_flag, MOW.MOWdays_array, mow_by_day, "mowing",
                             "MOWING on yday %i\n", MOW.mgmd);
    status |= mark_event_day(ctrl, PLT.PLT_flag, PLT.PLTdays_array, true, "planting",
                             "PLANTING on yday %i\n", PLT.mgmd);
    status |= mark_event_day(ctrl, PLG.PLG_flag, PLG.PLGdays_array, true, "ploughing",
                             "PLOUGHING on yday %i\n", PLG.mgmd);
    status |= mark_event_day(ctrl, THN.THN_flag, THN.THNdays_array, true, "thinning",
                             "THINNING on yday %i\n", THN.mgmd);
    status |= mark_event_day(ctrl, IRG.IRG_flag, IRG.IRGdays_array, true, "irrigation",
                             "IRRIGATION on yday %i\n", IRG.mgmd);
    return status;
}

} // namespace zan
