// The two bundles handed to the run drivers: everything a run needs (run control, the
// atmospheric drivers, the weather arrays, the initial state, the site, vegetation,
// management and growing-season constants, and the restart record read at start) and
// everything a run writes (the restart record to store, the output files and the spin-up
// result).
#pragma once

#include "zan/carbon_records.h"
#include "zan/file.h"
#include "zan/management_records.h"
#include "zan/nitrogen_records.h"
#include "zan/output_records.h"
#include "zan/phenology_records.h"
#include "zan/run_records.h"
#include "zan/site_epc_records.h"
#include "zan/water_records.h"

namespace zan {

// Input bundle. The state records hold the initial state; the spin-up driver also uses ws,
// cs and ns to hand its end state to the transient phase.
struct zanin_struct {
    restart_data_struct restart_input;        // restart record read before the run
    restart_state_struct restart_state_input; // the record's companion state, when it matches
    control_struct ctrl;                      // run control
    ndep_control_struct ndep;                 // nitrogen deposition
    co2control_struct co2;                    // CO2 concentration
    metarr_struct metarr;                     // whole-run weather arrays
    wstate_struct ws;                         // initial water state
    cinit_struct cinit;                       // first-year maximum leaf and stem carbon
    cstate_struct cs;                         // initial carbon state
    nstate_struct ns;                         // initial nitrogen state
    siteconst_struct sitec;                   // site and soil constants
    epconst_struct epc;                       // ecophysiological constants
    planting_struct PLT;                      // planting
    thinning_struct THN;                      // thinning
    mowing_struct MOW;                        // mowing
    grazing_struct GRZ;                       // grazing
    harvesting_struct HRV;                    // harvesting
    ploughing_struct PLG;                     // ploughing
    fertilizing_struct FRZ;                   // fertilizing
    irrigation_struct IRG;                    // irrigation
    GSI_struct GSI;                           // growing season index parameters
};

// The key results of a finished run, as the closing block of the log file reports them, kept
// at full precision for callers that run many sites in one process.
struct run_results_struct {
    int simyears = 0;        // simulated years
    double gpp = 0.0;        // mean annual gross primary production (gC/m2/year)
    double nee = 0.0;        // mean annual net ecosystem exchange (gC/m2/year)
    double et = 0.0;         // mean annual evapotranspiration (kg/m2/year)
    double soilc = 0.0;      // total soil carbon in the last year (kgC/m2)
    double log10_cbal = 0.0; // log10 of the largest carbon balance error (0: none)
    double log10_nbal = 0.0; // log10 of the largest nitrogen balance error (0: none)
    double log10_wbal = 0.0; // log10 of the largest water balance error (0: none)
};

// Output bundle. A binary output file is open only when its output flag is set.
struct zanout_struct {
    restart_data_struct restart_output;        // restart record filled at the end of the run
    restart_state_struct restart_state_output; // its companion state (valid when filled)
    file dayout;                               // daily binary file
    file monavgout;                            // monthly-average binary file
    file annavgout;                            // annual-average binary file
    file annout;                               // annual binary file
    file anntext;                              // annual summary text file
    double spinup_resid_trend = 0.0; // residual soil-carbon trend at the end of the spin-up
                                     // (kgC/m2 per year)
    int spinup_years = 0;            // number of spin-up years simulated
    file log_file;                   // log file
    file control_file;               // daily control file
    file GSI_file;                   // growing season index diagnostic file
    run_results_struct results;      // key results, filled when the closing block is written
};

} // namespace zan
