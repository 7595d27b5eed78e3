// Records that define a run as a whole: the entry point's own record, the run-control
// settings with the current simulation year and day, the restart settings, the two
// atmospheric drivers given per run (CO2 concentration and nitrogen deposition) and the
// climate-change shifts and multipliers applied to the weather record.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "zan/file.h"

namespace zan {

inline constexpr std::size_t HEADER_TEXT_MAX = 99; // characters of the INI header and time stamp

// The entry point's own record, alive during initialisation.
struct point_struct {
    std::string header;  // INI file's first line as read, at most HEADER_TEXT_MAX characters
                         // (the line end stays in it if it fits)
    std::string systime; // local calendar time at program start in the fixed text form
                         // ("Www Mmm dd hh:mm:ss yyyy" and a line end), at most HEADER_TEXT_MAX
                         // characters
    file metf;           // daily weather file named in MET_INPUT, open until the arrays are read
};

// Run control. Years and days are counted from 0; flags are 0 (off) or non-zero (on).
// The output settings, restart flags, GSI flag and management flags are copies of the
// values that their own readers left in their records.
struct control_struct {
    int metyears = 0;          // number of years in the weather record
    int simyears = 0;          // number of simulation years
    int simstartyear = 0;      // calendar year of the first simulation year
    int spinup = 0;            // 0 normal run, 1 spin-up phase, 2 transient phase after a spin-up
    int maxspinyears = 0;      // upper limit of spin-up years
    int dodaily = 0;           // write the daily binary output
    int domonavg = 0;          // write the monthly-average binary output
    int doannavg = 0;          // write the annual-average binary output
    int doannual = 0;          // write the annual binary output
    int ndayout = 0;           // number of daily output variables
    int nannout = 0;           // number of annual output variables
    std::vector<int> daycodes; // output variable codes of the daily, monthly and annual-average
                               // files, ndayout of them
    std::vector<int> anncodes; // output variable codes of the annual file, nannout of them
    int read_restart = 0;      // start from the restart record
    int write_restart = 0;     // write a restart record at the end of the run
    int keep_metyr = 0;        // keep the weather-year position of the restart record
    int onscreen = 0;          // progress on the console and the daily control file
    int GSI_flag = 0;          // onset and offset from the growing season index
    int THN_flag = 0;          // thinning in use (0, 1, or 2 for events from a file)
    int MOW_flag = 0;          // mowing in use
    int GRZ_flag = 0;          // grazing in use
    int HRV_flag = 0;          // harvesting in use
    int PLG_flag = 0;          // ploughing in use
    int PLT_flag = 0;          // planting in use
    int FRZ_flag = 0;          // fertilizing in use
    int IRG_flag = 0;          // irrigation in use
    int simyr = 0;             // current simulation year
    int yday = 0;              // current day of the year, 0 to 364
    int spinyears = 0;         // years simulated so far in the spin-up phase
    int varWPM_flag = 0;       // annually varying whole-plant mortality from a file
    int varMSC_flag = 0;       // annually varying maximum stomatal conductance from a file
    int varSGS_flag = 0;       // annually varying start of the growing season from a file
    int varEGS_flag = 0;       // annually varying end of the growing season from a file
    int GWD_flag = 0;          // annually varying groundwater depth from a file
    int accel_spinup = 0;      // accelerated spin-up: the litter and soil cascade jumps to its
                               // steady state early in the spin-up (set by the caller of the
                               // core, never by the INI file)
};

// Restart settings of the RESTART section; both files stay open until the program ends.
struct restart_ctrl_struct {
    int read_restart = 0;  // start the run from the record in in_restart
    int write_restart = 0; // write a record to out_restart at the end of the run
    int keep_metyr = 0;    // continue the weather record at the year stored in the record
    file in_restart;       // restart input file, open for binary reading when read_restart is set
    file out_restart;      // restart output file, open for binary writing when write_restart is set
};

// Atmospheric CO2 concentration, in ppm.
struct co2control_struct {
    int varco2 = 0;                   // non-zero: one value per simulation year from a file
    double co2ppm = 0.0;              // constant concentration
    std::vector<double> co2ppm_array; // concentration of each simulation year (index 0 = first
                                      // year); filled only when varco2 is set
};

// Nitrogen deposition, in kgN/m2 per year (the drivers add a 365th of it every day).
struct ndep_control_struct {
    int varndep = 0;                // non-zero: one value per simulation year from a file
    double ndep = 0.0;              // constant annual deposition
    std::vector<double> ndep_array; // deposition of each simulation year; filled only when
                                    // varndep is set
};

// Climate-change scenario applied to every day of the weather record; the neutral scenario
// is 0, 0, 1, 1, 1.
struct climchange_struct {
    double s_tmax = 0.0;    // added to the daily maximum temperature (degrees C)
    double s_tmin = 0.0;    // added to the daily minimum temperature (degrees C)
    double s_prcp = 0.0;    // multiplier of daily precipitation
    double s_vpd = 0.0;     // multiplier of daily vapour pressure deficit
    double s_swavgfd = 0.0; // multiplier of daily shortwave radiation and PAR
};

} // namespace zan
