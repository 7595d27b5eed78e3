// Records of the outputs: the output settings with their files, the output variable map,
// the restart record that carries the end state of one run into the next, the daily and
// run-long summary variables, and the previous-day balances kept by the balance checks.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "zan/constants.h"
#include "zan/file.h"

namespace zan {

inline constexpr std::size_t OUTPREFIX_MAX = 99; // characters of the output file prefix

// Output settings of the OUTPUT_CONTROL, DAILY_OUTPUT and ANNUAL_OUTPUT sections. Flags
// are 0 (off) or non-zero (on).
struct output_struct {
    int onscreen = 0;          // progress on the console and the daily control file written
    std::string outprefix;     // prefix of all output file names, at most OUTPREFIX_MAX
                               // characters
    int dodaily = 0;           // write the daily binary file
    int domonavg = 0;          // write the monthly-average binary file
    int doannavg = 0;          // write the annual-average binary file
    int doannual = 0;          // write the annual binary file
    int ndayout = 0;           // number of daily output codes
    int nannout = 0;           // number of annual output codes
    std::vector<int> daycodes; // codes of the daily, monthly and annual-average variables
    std::vector<int> anncodes; // codes of the annual variables
    file dayout;               // daily binary file (prefix.dayout)
    file monavgout;            // monthly-average binary file (prefix.monavgout)
    file annavgout;            // annual-average binary file (prefix.annavgout)
    file annout;               // annual binary file (prefix.annout)
    file anntext;              // annual summary text file (prefix_ann.txt)
    file control_file;         // daily control file, name given in the INI file
    file log_file;             // log file (prefix.log)
};

// The output variable map: entry k refers to the double field that output code k selects,
// in the records of the run driver that built it, or is null for an unused code.
using output_map_type = std::array<const double *, N_OUTVARS>;

// The restart record: the end state of a run. Water in kg/m2, carbon in kgC/m2, nitrogen in
// kgN/m2, daily rates per day. The fields are in the order in which the restart file holds
// them; the file's four unused bytes after metyr have no field here.
struct restart_data_struct {
    std::array<double, N_SOILLAYERS> soilw{};       // soil water of each layer
    double snoww = 0.0;                             // snowpack water
    double canopyw = 0.0;                           // water intercepted on the canopy
    double leafc = 0.0;                             // leaf
    double leafc_storage = 0.0;                     // leaf storage
    double leafc_transfer = 0.0;                    // leaf transfer
    double frootc = 0.0;                            // fine root
    double frootc_storage = 0.0;                    // fine root storage
    double frootc_transfer = 0.0;                   // fine root transfer
    double livestemc = 0.0;                         // live stem
    double livestemc_storage = 0.0;                 // live stem storage
    double livestemc_transfer = 0.0;                // live stem transfer
    double deadstemc = 0.0;                         // dead stem
    double deadstemc_storage = 0.0;                 // dead stem storage
    double deadstemc_transfer = 0.0;                // dead stem transfer
    double livecrootc = 0.0;                        // live coarse root
    double livecrootc_storage = 0.0;                // live coarse root storage
    double livecrootc_transfer = 0.0;               // live coarse root transfer
    double deadcrootc = 0.0;                        // dead coarse root
    double deadcrootc_storage = 0.0;                // dead coarse root storage
    double deadcrootc_transfer = 0.0;               // dead coarse root transfer
    double gresp_storage = 0.0;                     // growth respiration reserve, storage
    double gresp_transfer = 0.0;                    // growth respiration reserve, transfer
    double cwdc = 0.0;                              // coarse woody debris
    double litr1c = 0.0;                            // labile litter
    double litr2c = 0.0;                            // unshielded cellulose litter
    double litr3c = 0.0;                            // shielded cellulose litter
    double litr4c = 0.0;                            // lignin litter
    double STDB_litr1c = 0.0;                       // wilted standing biomass, labile
    double STDB_litr2c = 0.0;                       // wilted standing biomass, unshielded cellulose
    double STDB_litr3c = 0.0;                       // wilted standing biomass, shielded cellulose
    double STDB_litr4c = 0.0;                       // wilted standing biomass, lignin
    double CTDB_litr1c = 0.0;                       // cut-down dead biomass, labile
    double CTDB_litr2c = 0.0;                       // cut-down dead biomass, unshielded cellulose
    double CTDB_litr3c = 0.0;                       // cut-down dead biomass, shielded cellulose
    double CTDB_litr4c = 0.0;                       // cut-down dead biomass, lignin
    double CTDB_cwdc = 0.0;                         // cut-down dead coarse wood
    double litr_aboveground = 0.0;                  // above-ground part of the litter
    double litr_belowground = 0.0;                  // below-ground part of the litter
    double soil1c = 0.0;                            // fast soil organic matter
    double soil2c = 0.0;                            // medium soil organic matter
    double soil3c = 0.0;                            // slow soil organic matter
    double soil4c = 0.0;                            // recalcitrant soil organic matter
    double cpool = 0.0;                             // temporary photosynthate pool
    double leafn = 0.0;                             // leaf
    double leafn_storage = 0.0;                     // leaf storage
    double leafn_transfer = 0.0;                    // leaf transfer
    double frootn = 0.0;                            // fine root
    double frootn_storage = 0.0;                    // fine root storage
    double frootn_transfer = 0.0;                   // fine root transfer
    double livestemn = 0.0;                         // live stem
    double livestemn_storage = 0.0;                 // live stem storage
    double livestemn_transfer = 0.0;                // live stem transfer
    double deadstemn = 0.0;                         // dead stem
    double deadstemn_storage = 0.0;                 // dead stem storage
    double deadstemn_transfer = 0.0;                // dead stem transfer
    double livecrootn = 0.0;                        // live coarse root
    double livecrootn_storage = 0.0;                // live coarse root storage
    double livecrootn_transfer = 0.0;               // live coarse root transfer
    double deadcrootn = 0.0;                        // dead coarse root
    double deadcrootn_storage = 0.0;                // dead coarse root storage
    double deadcrootn_transfer = 0.0;               // dead coarse root transfer
    double cwdn = 0.0;                              // coarse woody debris
    double litr1n = 0.0;                            // labile litter
    double litr2n = 0.0;                            // unshielded cellulose litter
    double litr3n = 0.0;                            // shielded cellulose litter
    double litr4n = 0.0;                            // lignin litter
    double STDB_litr1n = 0.0;                       // wilted standing biomass, labile
    double STDB_litr2n = 0.0;                       // wilted standing biomass, unshielded cellulose
    double STDB_litr3n = 0.0;                       // wilted standing biomass, shielded cellulose
    double STDB_litr4n = 0.0;                       // wilted standing biomass, lignin
    double CTDB_litr1n = 0.0;                       // cut-down dead biomass, labile
    double CTDB_litr2n = 0.0;                       // cut-down dead biomass, unshielded cellulose
    double CTDB_litr3n = 0.0;                       // cut-down dead biomass, shielded cellulose
    double CTDB_litr4n = 0.0;                       // cut-down dead biomass, lignin
    double CTDB_cwdn = 0.0;                         // cut-down dead coarse wood
    double soil1n = 0.0;                            // fast soil organic matter
    double soil2n = 0.0;                            // medium soil organic matter
    double soil3n = 0.0;                            // slow soil organic matter
    double soil4n = 0.0;                            // recalcitrant soil organic matter
    double retransn = 0.0;                          // retranslocated plant nitrogen
    double npool = 0.0;                             // temporary plant nitrogen pool
    double day_leafc_litfall_increment = 0.0;       // daily leaf litterfall (kgC/m2/d)
    double day_frootc_litfall_increment = 0.0;      // daily fine root litterfall (kgC/m2/d)
    double day_livestemc_turnover_increment = 0.0;  // daily live stem turnover (kgC/m2/d)
    double day_livecrootc_turnover_increment = 0.0; // daily live coarse root turnover
                                                    // (kgC/m2/d)
    double annmax_leafc = 0.0;                      // annual maximum of leaf carbon
    double annmax_frootc = 0.0;                     // annual maximum of fine root carbon
    double annmax_livestemc = 0.0;                  // annual maximum of live stem carbon
    double annmax_livecrootc = 0.0;                 // annual maximum of live coarse root carbon
    double dsr = 0.0;                               // days since rain (d)
    int metyr = 0;                                  // index of the next weather year to use
    std::array<double, N_SOILLAYERS> sminn{};       // soil mineral nitrogen of each layer
    double fruitc = 0.0;                            // fruit
    double fruitc_storage = 0.0;                    // fruit storage
    double fruitc_transfer = 0.0;                   // fruit transfer
    double fruitn = 0.0;                            // fruit
    double fruitn_storage = 0.0;                    // fruit storage
    double fruitn_transfer = 0.0;                   // fruit transfer
    double day_fruitc_litfall_increment = 0.0;      // daily fruit litterfall (kgC/m2/d)
    double annmax_fruitc = 0.0;                     // annual maximum of fruit carbon
    double softstemc = 0.0;                         // soft stem
    double softstemc_storage = 0.0;                 // soft stem storage
    double softstemc_transfer = 0.0;                // soft stem transfer
    double softstemn = 0.0;                         // soft stem
    double softstemn_storage = 0.0;                 // soft stem storage
    double softstemn_transfer = 0.0;                // soft stem transfer
    double day_softstemc_litfall_increment = 0.0;   // daily soft stem litterfall (kgC/m2/d)
    double annmax_softstemc = 0.0;                  // annual maximum of soft stem carbon
};

// Number of values of the restart state below (format version 1 of its file).
inline constexpr std::size_t RESTART_STATE_VALUES = 145;

// The day-to-day variables a run carries besides the restart record: the soil temperatures
// and the previous day's temperatures, the growing degree days, pond water, the soil water
// diagnostics that the next day starts from (water potential, conductivities, the
// soil-water-stress day counters and factors, the tipping-bucket diagnostics), the plant's
// flowering and maturity marks, and the management state carried between days (planted and
// harvested marks, trampling effect, the ploughing pools and the fertilizer on the field with
// the fractions in force). Kept as one list of values in a fixed order, the order of the
// companion file of the restart record; `valid` is 1 when the values belong to the restart
// record beside them.
struct restart_state_struct {
    int valid = 0;
    std::array<double, RESTART_STATE_VALUES> values{};
};

// Daily and run-long summaries. Carbon in kgC/m2 (pools) and kgC/m2 per day (daily
// values), nitrogen in kgN/m2 and kgN/m2 per day; run-long sums are sums of the daily
// values. Changes by cause are positive when the ecosystem gains carbon.
struct summary_struct {
    double daily_nep = 0.0;            // net ecosystem production
    double daily_npp = 0.0;            // net primary production
    double daily_nee = 0.0;            // net ecosystem exchange (positive: source to the air)
    double daily_nbp = 0.0;            // net biome production
    double daily_gpp = 0.0;            // gross primary production
    double daily_mr = 0.0;             // maintenance respiration
    double daily_gr = 0.0;             // growth respiration
    double daily_hr = 0.0;             // heterotrophic respiration
    double daily_sr = 0.0;             // soil respiration
    double daily_tr = 0.0;             // total ecosystem respiration
    double daily_fire = 0.0;           // carbon lost to fire
    double daily_litfallc = 0.0;       // carbon entering litter
    double daily_litfallc_above = 0.0; // above-ground inputs to litter
    double daily_litfallc_below = 0.0; // below-ground inputs to litter
    double daily_litter = 0.0;         // litter carbon pool after the day (kgC/m2)
    double daily_litdecomp = 0.0;      // litter carbon decomposed (respired or passed to soil)
    double daily_litfire = 0.0;        // litter carbon burnt
    double cum_npp_ann = 0.0;          // net primary production since day 0 of the year
    double cum_npp = 0.0;              // run-long net primary production
    double cum_nep = 0.0;              // run-long net ecosystem production
    double cum_nee = 0.0;              // run-long net ecosystem exchange
    double cum_gpp = 0.0;              // run-long gross primary production
    double cum_mr = 0.0;               // run-long maintenance respiration
    double cum_gr = 0.0;               // run-long growth respiration
    double cum_hr = 0.0;               // run-long heterotrophic respiration
    double cum_fire = 0.0;             // run-long fire loss
    double cum_nplus = 0.0;            // run-long nitrogen added in the spin-up phase (kgN/m2)
    double vwc_annavg = 0.0;           // run-long sum of the daily root-zone water content
                                       // (m3/m3 d)
    double vegc = 0.0;                 // vegetation carbon (kgC/m2)
    double azan = 0.0;                 // above-ground carbon (kgC/m2)
    double litrc = 0.0;                // litter and coarse woody debris carbon (kgC/m2)
    double soilc = 0.0;                // soil organic carbon (kgC/m2)
    double soiln = 0.0;                // soil organic nitrogen (kgN/m2)
    double totalc = 0.0;               // total ecosystem carbon (kgC/m2)
    double sminn = 0.0;                // mineral nitrogen of the top six layers (kgN/m2)
    double Cchange_THN = 0.0;          // carbon change by thinning
    double Cchange_MOW = 0.0;          // carbon change by mowing
    double Cchange_HRV = 0.0;          // carbon change by harvesting
    double Cchange_PLG = 0.0;          // carbon change by ploughing
    double Cchange_GRZ = 0.0;          // carbon change by grazing
    double Cchange_PLT = 0.0;          // carbon change by planting
    double Cchange_FRZ = 0.0;          // carbon change by fertilizing
    double Cchange_SNSC = 0.0;         // carbon change by senescence
    double Nplus_GRZ = 0.0;            // nitrogen added by grazing excrement (kgN/m2/d)
    double Nplus_FRZ = 0.0;            // nitrogen added by fertilizing (kgN/m2/d)
    double daily_N2O = 0.0;            // nitrous oxide emission (kgN/m2/d)
    double cum_ET = 0.0;               // run-long evapotranspiration (kg/m2)
};

// Previous-day balances of the three balance checks (kg/m2 water, kgC/m2, kgN/m2). They
// live for a whole program run, across the spin-up and transient phases, in the run's
// context; 0 at the start.
struct balance_state_struct {
    double old_water_balance = 0.0;    // water: in - out - store of the previous check
    double old_carbon_balance = 0.0;   // carbon: in - out - store of the previous check
    double old_nitrogen_balance = 0.0; // nitrogen: in - out - store of the previous check
};

} // namespace zan
