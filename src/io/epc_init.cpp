// Reader of the EPC_FILE section of the INI file and of the ecophysiological constants file
// it names: life form and method switches, phenology, turnover and allocation, C:N ratios,
// litter quality, canopy and conductance, senescence, nitrogen cycle, rooting and
// decomposition parameters, one value per line in a fixed order. Fills epconst_struct,
// converts annual mortality rates to daily ones, derives the litter fractions, checks that
// the values are consistent, and sets the four annual-file flags of control_struct.
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>

#include "epc_parts.h"
#include "zan/cn_cycle.h"
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"
#include "zan/run_files.h"

namespace zan {

namespace {

constexpr double SOIL_PROFILE_DEPTH = 10.0; // m, bottom of the deepest soil layer
constexpr double CN_NOT_GIVEN = 9999.0;     // C:N standing for a compartment without nitrogen

// The EPC file being read line by line. After the first failed read or check every later
// step is skipped, so one failure prints one message and stops the reading.
struct epc_reader {
    file &f;
    int failed = 0;
};

void read_line(epc_reader &in, int &var, const char *message)
{
    if (in.failed == 0 && scan_value(in.f, var) != 0) {
        con_print("%s\n", message);
        in.failed = 1;
    }
}

// A value that is not a finite number counts as unreadable: every later formula would
// carry it into the states.
void read_line(epc_reader &in, double &var, const char *message)
{
    if (in.failed == 0 && (scan_value(in.f, var) != 0 || !std::isfinite(var))) {
        con_print("%s\n", message);
        in.failed = 1;
    }
}

// Fails the reading with `message` when `bad` holds (and nothing failed before).
void check(epc_reader &in, bool bad, const char *message)
{
    if (in.failed == 0 && bad) {
        con_print("%s\n", message);
        in.failed = 1;
    }
}

// A C:N ratio out of order: the ratio's own message, then the common advice.
void check_cn(epc_reader &in, bool bad, const char *message)
{
    if (in.failed == 0 && bad) {
        if (message != nullptr) {
            con_print("%s\n", message);
        }
        con_print("change the values in ECOPHYS block of initialization file\n");
        in.failed = 1;
    }
}

void annual_file(epc_reader &in, annual_parameter param, const control_struct &ctrl, int usable,
                 int &flag, std::vector<double> &values)
{
    if (in.failed == 0 && epc_annual_file(param, ctrl, usable, flag, values) != 0) {
        in.failed = 1;
    }
}

// Life form and method switches (lines 1 to 10).
void read_switches(epc_reader &in, epconst_struct &epc)
{
    read_line(in, epc.woody, "Error reading woody/non-woody flag, epc_init()");
    read_line(in, epc.evergreen, "Error reading evergreen/deciduous flag, epc_init()");
    read_line(in, epc.c3_flag, "Error reading C3/C4 flag, epc_init()");
    read_line(in, epc.phenology_flag, "Error reading phenology flag, epc_init()");
    read_line(in, epc.q10depend_flag, "Error reading q10depend_flag, epc_init()");
    read_line(in, epc.acclimation_flag, "Error reading acclimation_flag, epc_init()");
    read_line(in, epc.CO2conduct_flag, "Error reading CO2conduct_flag, epc_init()");
    read_line(in, epc.SHCM_flag,
              "Error reading soil hydrological calculation method flag: epc_init()");
    read_line(in, epc.discretlevel_Richards,
              "Error reading discretitaion level of SWC calculation: epc_init");
    // The Richards time step is chosen from this level; below 0 the steps can grow beyond
    // what the water content changes allow.
    check(in, epc.discretlevel_Richards < 0,
          "Error in epc data in EPC file: negative discretlevel_Richards, epc_init()");
    read_line(in, epc.STCM_flag, "Error reading soil temperature calculation flag: epc_init()");
}

// Growing season and degree days (lines 11 to 17), with the annual onset and offset files,
// which only the user-given growing season uses.
void read_phenology(epc_reader &in, epconst_struct &epc, control_struct &ctrl)
{
    const int user_season = (epc.phenology_flag == 0) ? 1 : 0;
    read_line(in, epc.onday, "Error reading onday, epc_init()");
    annual_file(in, annual_parameter::SGS, ctrl, user_season, ctrl.varSGS_flag, epc.sgs_array);
    read_line(in, epc.offday, "Error reading offday, epc_init()");
    annual_file(in, annual_parameter::EGS, ctrl, user_season, ctrl.varEGS_flag, epc.egs_array);
    read_line(in, epc.transfer_pdays, "Error reading transfer_pdays, epc_init()");
    read_line(in, epc.litfall_pdays, "Error reading litfall_pdays, epc_init()");
    read_line(in, epc.base_temp, "Error reading base_temp parameter: epc_init()");
    read_line(in, epc.GDD_fruitalloc, "Error reading GDD_fruitalloc, epc_init()");
    read_line(in, epc.GDD_maturity, "Error reading GDD_maturity, epc_init()");
}

// Turnover, mortality and allocation (lines 18 to 28). Deciduous plants renew all their
// leaves every year; fine roots, fruit and soft stems turn over like the leaves. Mortality
// rates are given per year and used per day.
void read_turnover_and_allocation(epc_reader &in, epconst_struct &epc, control_struct &ctrl)
{
    read_line(in, epc.leaf_turnover, "Error reading leaf turnover, epc_init()");
    if (in.failed == 0) {
        if (epc.evergreen == 0) {
            epc.leaf_turnover = 1.0;
        }
        epc.froot_turnover = epc.leaf_turnover;
        epc.fruit_turnover = epc.leaf_turnover;
        epc.softstem_turnover = epc.leaf_turnover;
    }
    read_line(in, epc.livewood_turnover, "Error reading livewood turnover, epc_init()");
    // The initial live wood of woody plants is their new live wood divided by this rate.
    check(in, epc.woody != 0 && epc.livewood_turnover <= 0.0,
          "Error in epc data in EPC file: negative or zero livewood_turnover of woody "
          "vegetation, epc_init()");
    // A mortality above 365 per year would take more than the whole plant in a day; a
    // negative one would make plant matter out of the litter.
    double annual_mortality = 0.0;
    read_line(in, annual_mortality, "Error reading whole-plant mortality, epc_init()");
    check(in, !(annual_mortality >= 0.0 && annual_mortality <= NDAYS_OF_YEAR),
          "Error in epc data in EPC file: whole-plant mortality (line 20) must be between 0 "
          "and 365 per year, epc_init()");
    epc.daily_mortality_turnover = annual_mortality / NDAYS_OF_YEAR;
    annual_file(in, annual_parameter::WPM, ctrl, 1, ctrl.varWPM_flag, epc.wpm_array);
    double annual_fire = 0.0;
    read_line(in, annual_fire, "Error reading fire mortality, epc_init()");
    check(in, !(annual_fire >= 0.0 && annual_fire <= NDAYS_OF_YEAR),
          "Error in epc data in EPC file: fire mortality (line 21) must be between 0 and 365 "
          "per year, epc_init()");
    epc.daily_fire_turnover = annual_fire / NDAYS_OF_YEAR;
    read_line(in, epc.alloc_frootc_leafc, "Error reading froot C:leaf C, epc_init()");
    read_line(in, epc.alloc_fruitc_leafc, "Error reading fruit C: leaf c, epc_init()");
    read_line(in, epc.alloc_softstemc_leafc, "Error reading sofstem C: leaf c, epc_init()");
    read_line(in, epc.alloc_newstemc_newleafc, "Error reading new stemC:new leaf C, epc_init()");
    read_line(in, epc.alloc_newlivewoodc_newwoodc,
              "Error reading new livewood C:new wood C, epc_init()");
    read_line(in, epc.alloc_crootc_stemc, "Error reading croot C:stem C, epc_init()");
    read_line(in, epc.alloc_prop_curgrowth, "Error reading new growth:storage growth, epc_init()");
}

// A C:N ratio: 0 marks a compartment without nitrogen, a negative ratio would give it
// negative nitrogen.
void read_cn(epc_reader &in, double &cn, const char *message, const char *compartment)
{
    read_line(in, cn, message);
    if (in.failed == 0 && cn < 0.0) {
        con_print("Error in epc data in EPC file: negative %s C:N, epc_init()\n", compartment);
        in.failed = 1;
    }
}

// C:N ratios (lines 29 to 35). No compartment may hold more nitrogen per carbon than the
// leaves (fruit and soft stems only where they grow), and dead wood no more than live wood.
// A ratio of 0 marks a compartment without nitrogen and becomes 9999 after the checks.
void read_stoichiometry(epc_reader &in, epconst_struct &epc)
{
    read_cn(in, epc.leaf_cn, "Error reading average leaf C:N, epc_init()", "leaf");
    read_cn(in, epc.leaflitr_cn, "Error reading leaf litter C:N, epc_init()", "leaf litter");
    check_cn(in, epc.leaf_cn > epc.leaflitr_cn, "Error: leaf litter C:N must be >= leaf C:N");
    read_cn(in, epc.froot_cn, "Error reading initial fine root C:N, epc_init()", "fine root");
    check_cn(in, epc.leaf_cn > epc.froot_cn, "Error: fine root C:N must be >= leaf C:N");
    read_cn(in, epc.fruit_cn, "Error reading initial fruit C:N, epc_init()", "fruit");
    check_cn(in, epc.leaf_cn > epc.fruit_cn && epc.alloc_fruitc_leafc > 0.0,
             "Error: fruit C:N must be >= leaf C:N");
    read_cn(in, epc.softstem_cn, "Error reading initial softstem C:N, epc_init()", "softstem");
    check_cn(in, epc.leaf_cn > epc.softstem_cn && epc.alloc_softstemc_leafc > 0.0 && epc.woody == 0,
             "Error: softstem C:N must be >= leaf C:N");
    read_cn(in, epc.livewood_cn, "Error reading initial livewood C:N, epc_init()", "livewood");
    read_cn(in, epc.deadwood_cn, "Error reading initial deadwood C:N, epc_init()", "deadwood");
    check_cn(in, epc.livewood_cn > epc.deadwood_cn, nullptr);
    for (double *cn : {&epc.leaf_cn, &epc.leaflitr_cn, &epc.froot_cn, &epc.fruit_cn,
                       &epc.softstem_cn, &epc.livewood_cn, &epc.deadwood_cn}) {
        if (*cn == 0.0) {
            *cn = CN_NOT_GIVEN;
        }
    }
}

// One litter type: its labile and cellulose proportions, then its four fractions.
void read_litter(epc_reader &in, litter_type type, const char *labile_message,
                 const char *cellulose_message, double &flab, double &fucel, double &fscel,
                 double &flig)
{
    double labile = 0.0;
    double cellulose = 0.0;
    read_line(in, labile, labile_message);
    read_line(in, cellulose, cellulose_message);
    if (in.failed == 0 &&
        litter_fractions(type, labile, cellulose, flab, fucel, fscel, flig) != 0) {
        in.failed = 1;
    }
}

// Litter quality of leaf, fine root, fruit, soft stem litter and dead wood (lines 36 to 44).
void read_litter_quality(epc_reader &in, epconst_struct &epc)
{
    read_litter(in, litter_type::leaf, "Error reading leaf litter labile proportion, epc_init()",
                "Error reading leaf litter cellulose proportion, epc_init()", epc.leaflitr_flab,
                epc.leaflitr_fucel, epc.leaflitr_fscel, epc.leaflitr_flig);
    read_litter(in, litter_type::froot, "Error reading froot litter labile proportion, epc_init()",
                "Error reading froot litter cellulose proportion, epc_init()", epc.frootlitr_flab,
                epc.frootlitr_fucel, epc.frootlitr_fscel, epc.frootlitr_flig);
    read_litter(in, litter_type::fruit, "Error reading fruit litter labile proportion, epc_init()",
                "Error reading fruit litter cellulose proportion, epc_init()", epc.fruitlitr_flab,
                epc.fruitlitr_fucel, epc.fruitlitr_fscel, epc.fruitlitr_flig);
    read_litter(
        in, litter_type::softstem, "Error reading soft stem litter labile proportion, epc_init()",
        "Error reading soft stem  litter cellulose proportion, epc_init()", epc.softstemlitr_flab,
        epc.softstemlitr_fucel, epc.softstemlitr_fscel, epc.softstemlitr_flig);
    double deadwood_cellulose = 0.0;
    if (in.failed == 0 &&
        (scan_value(in.f, deadwood_cellulose) != 0 || !std::isfinite(deadwood_cellulose))) {
        con_print("Error reading dead wood %% cellulose, epc_init()\n");
        in.failed = 1;
    }
    if (in.failed == 0 && deadwood_fractions(deadwood_cellulose, epc.deadwood_fucel,
                                             epc.deadwood_fscel, epc.deadwood_flig) != 0) {
        in.failed = 1;
    }
}

// Canopy radiation and conductance (lines 45 to 60), with the annual maximum conductance
// file. Leaf nitrogen per leaf area divides by the specific leaf area, the shaded leaf area by
// the SLA ratio; the conductances and the vapour pressure deficit range enter denominators of
// the daily canopy fluxes.
void read_canopy(epc_reader &in, epconst_struct &epc, control_struct &ctrl)
{
    read_line(in, epc.int_coef, "Error reading canopy water int coef, epc_init()");
    read_line(in, epc.ext_coef, "Error reading canopy light ext.coef, epc_init()");
    read_line(in, epc.lai_ratio, "Error reading all to projected LAI ratio, epc_init()");
    read_line(in, epc.avg_proj_sla,
              "Error reading canopy average projected specific leaf area, epc_init()");
    check(in, epc.avg_proj_sla <= 0.0,
          "Error in epc data in EPC file: negative or zero avg_proj_sla, epc_init()");
    read_line(in, epc.sla_ratio, "Error reading shaded to sunlit SLA ratio, epc_init()");
    check(in, epc.sla_ratio <= 0.0,
          "Error in epc data in EPC file: negative or zero sla_ratio, epc_init()");
    read_line(in, epc.flnr, "Error reading Rubisco N fraction, epc_init()");
    read_line(in, epc.flnp, "Error reading PeP N fraction, epc_init()");
    read_line(in, epc.gl_smax, "Error reading gl_smax, epc_init()");
    annual_file(in, annual_parameter::MSC, ctrl, 1, ctrl.varMSC_flag, epc.msc_array);
    read_line(in, epc.gl_c, "Error reading gl_c, epc_init()");
    check(in, epc.gl_c < 0.0, "Error in epc data in EPC file: negative gl_c, epc_init()");
    read_line(in, epc.gl_bl, "Error reading gl_bl, epc_init()");
    check(in, epc.gl_bl <= 0.0,
          "Error in epc data in EPC file: negative or zero gl_bl, epc_init()");
    read_line(in, epc.relVWC_crit1, "Error reading relVWC_crit1, epc_init()");
    read_line(in, epc.relVWC_crit2, "Error reading relVWC_crit2, epc_init()");
    read_line(in, epc.PSI_crit1, "Error reading PSI_crit1, epc_init()");
    read_line(in, epc.PSI_crit2, "Error reading PSI_crit2, epc_init()");
    read_line(in, epc.vpd_open, "Error reading vpd_max, epc_init()");
    read_line(in, epc.vpd_close, "Error reading vpd_min, epc_init()");
    check(in, epc.vpd_close <= epc.vpd_open,
          "Error in epc data in EPC file: vpd_close must be greater than vpd_open, epc_init()");
}

// A daily fraction of a pool: a value outside 0 to 1 would take more than the pool holds or
// give back what was never taken.
void check_fraction(epc_reader &in, double value, const char *message)
{
    check(in, !(value >= 0.0 && value <= 1.0), message);
}

// Senescence, nitrogen cycle and management losses (lines 61 to 73).
void read_senescence_and_nitrogen(epc_reader &in, epconst_struct &epc)
{
    read_line(in, epc.mort_SNSC_abovebiom,
              "Error reading senescence mortality parameter of aboveground biomass: epc_init()");
    check_fraction(in, epc.mort_SNSC_abovebiom,
                   "Error in epc data in EPC file: mort_SNSC_abovebiom (line 61) must be between "
                   "0 and 1, epc_init()");
    read_line(in, epc.mort_SNSC_belowbiom,
              "Error reading senescence mortality parameter of belowground biomass: epc_init()");
    check_fraction(in, epc.mort_SNSC_belowbiom,
                   "Error in epc data in EPC file: mort_SNSC_belowbiom (line 62) must be between "
                   "0 and 1, epc_init()");
    read_line(in, epc.mort_SNSC_leafphen,
              "Error reading leaf phenology mortality parameter: epc_init()");
    check_fraction(in, epc.mort_SNSC_leafphen,
                   "Error in epc data in EPC file: mort_SNSC_leafphen (line 63) must be between "
                   "0 and 1, epc_init()");
    read_line(in, epc.mort_SNSC_to_litter,
              "Error reading turnover rate of wilted standing biomass to litter parameter: "
              "epc_init()");
    check_fraction(in, epc.mort_SNSC_to_litter,
                   "Error in epc data in EPC file: mort_SNSC_to_litter (line 64) must be between "
                   "0 and 1, epc_init()");
    read_line(in, epc.mort_CnW_to_litter,
              "Error reading turnover rate of cut-down non-woody biomass to litter parameter: "
              "epc_init()");
    // Denitrification takes a share of mineralized or of mineral nitrogen: a negative share
    // would make nitrogen out of nothing, and one above 1 more than there is.
    read_line(in, epc.denitrif_prop, "Error reading denitrif_prop: epc_init()");
    check_fraction(in, epc.denitrif_prop,
                   "Error in epc data in EPC file: denitrif_prop (line 66) must be between 0 "
                   "and 1, epc_init()");
    read_line(in, epc.bulkN_denitrif_prop_WET, "Error reading denitrif_prop: epc_init()");
    check_fraction(in, epc.bulkN_denitrif_prop_WET,
                   "Error in epc data in EPC file: bulkN_denitrif_prop_WET (line 67) must be "
                   "between 0 and 1, epc_init()");
    read_line(in, epc.bulkN_denitrif_prop_DRY, "Error reading bulkN_denitrif_prop: epc_init()");
    check_fraction(in, epc.bulkN_denitrif_prop_DRY,
                   "Error in epc data in EPC file: bulkN_denitrif_prop_DRY (line 68) must be "
                   "between 0 and 1, epc_init()");
    read_line(in, epc.mobilen_prop, "Error reading mobilen_prop: epc_init()");
    read_line(in, epc.nfix, "Error reading N fixation, epc_init()");
    read_line(in, epc.storage_MGMmort, "Error reading storage_MGMmort: epc_init()");
    read_line(in, epc.m_soilstress_crit, "Error reading m_soilstress_crit: epc_init()");
    read_line(in, epc.n_stressdays_crit, "Error reading n_stressdays_crit: epc_init()");
}

// The management losses are shares of a pool: the part of the storage and transfer pools
// lost with the plant material an operation removes, and the daily fall of cut-down biomass
// to the litter.
void check_management_shares(epc_reader &in, const epconst_struct &epc)
{
    check_fraction(in, epc.storage_MGMmort,
                   "Error in epc data in EPC file: storage_MGMmort (line 71) must be between 0 "
                   "and 1, epc_init()");
    check_fraction(in, epc.mort_CnW_to_litter,
                   "Error in epc data in EPC file: mort_CnW_to_litter (line 65) must be between "
                   "0 and 1, epc_init()");
}

// Rooting, growth respiration, soil temperature and maintenance respiration (lines 74 to
// 79). The roots must reach into the soil and stay within its seven layers.
void read_roots_and_respiration(epc_reader &in, epconst_struct &epc)
{
    read_line(in, epc.max_rootzone_depth, "Error reading number of max_rootzone_depth");
    check(in, epc.max_rootzone_depth <= 0.0,
          "Error in epc data in EPC file: negative or zero rootzone_depth, epc_init()");
    check(in, epc.max_rootzone_depth > SOIL_PROFILE_DEPTH,
          "Error in epc data in EPC file: rootzone_depth deeper than the 10 m soil profile, "
          "epc_init()");
    read_line(in, epc.rootdistrib_param, "Error reading rootdistrib_param: epc_init()");
    read_line(in, epc.maturity_coeff, "Error reading maturity_coeff: epc_init()");
    read_line(in, epc.GR_ratio, "Error reading growth resp.ratio: epc_init()");
    read_line(in, epc.c_param_tsoil, "Error reading c_param_tsoil: epc_init()");
    read_line(in, epc.mrpern, "Error reading mrpern: epc_init()");
}

// The shortest decimal text that reads back as `value`.
std::string shortest_text(double value)
{
    char text[32];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, value);
    return std::string(text, r.ptr);
}

// A respiration fraction of the file (EPC line `line`) that differs from the fixed fraction
// `used` of its decomposition step: the run goes on with the fixed one and says so.
void warn_respiration_fraction(const epc_reader &in, double value, double used, const char *step,
                               int line)
{
    if (in.failed == 0 && value != used) {
        con_print("WARNING: the respiration fraction of the decomposition step %s (EPC line %d) "
                  "is %s; the decomposition uses %s (epc_init)\n",
                  step, line, shortest_text(value).c_str(), shortest_text(used).c_str());
    }
}

// Decomposition cascade: respiration fractions, base rates and fragmentation (lines 80 to 93).
// The decomposition respires fixed fractions; the file's own ones are read and compared.
void read_decomposition(epc_reader &in, epconst_struct &epc)
{
    const auto fraction = [&in](double &value, const char *name, double used, const char *step,
                                int line) {
        read_line(in, value, (std::string("Error reading ") + name + ": epc_init()").c_str());
        warn_respiration_fraction(in, value, used, step, line);
    };
    fraction(epc.rfl1s1, "rfl1s1", RF_L1S1, "labile litter to soil1", 80);
    fraction(epc.rfl2s2, "rfl2s2", RF_L2S2, "cellulose litter to soil2", 81);
    fraction(epc.rfl4s3, "rfl4s3", RF_L4S3, "lignin litter to soil3", 82);
    fraction(epc.rfs1s2, "rfs1s2", RF_S1S2, "soil1 to soil2", 83);
    fraction(epc.rfs2s3, "rfs2s3", RF_S2S3, "soil2 to soil3", 84);
    fraction(epc.rfs3s4, "rfs3s4", RF_S3S4, "soil3 to soil4", 85);
    // A negative base rate would turn decomposition into growth of the pool out of nothing,
    // exponentially over the run.
    const auto rate = [&in](double &value, const char *name, int line) {
        read_line(in, value, (std::string("Error reading ") + name + ": epc_init()").c_str());
        check(in, value < 0.0,
              (std::string("Error in epc data in EPC file: negative ") + name + " (line " +
               std::to_string(line) + "), epc_init()")
                  .c_str());
    };
    rate(epc.kl1_base, "kl1_base", 86);
    rate(epc.kl2_base, "kl2_base", 87);
    rate(epc.kl4_base, "kl4_base", 88);
    rate(epc.ks1_base, "ks1_base", 89);
    rate(epc.ks2_base, "ks2_base", 90);
    rate(epc.ks3_base, "ks3_base", 91);
    rate(epc.ks4_base, "ks4_base", 92);
    rate(epc.kfrag_base, "kfrag_base", 93);
}

// Nitrous oxide and methane estimates (lines 94 to 107).
void read_trace_gases(epc_reader &in, epconst_struct &epc)
{
    read_line(in, epc.N_pCNR1, "Error reading N_pCNR1: epc_init()");
    read_line(in, epc.N_pCNR2, "Error reading N_pCNR2: epc_init()");
    read_line(in, epc.N_pVWC1, "Error reading N_pVWC1: epc_init()");
    read_line(in, epc.N_pVWC2, "Error reading N_pVWC2: epc_init()");
    read_line(in, epc.N_pVWC3, "Error reading N_pVWC3: epc_init()");
    read_line(in, epc.N_pVWC4, "Error reading N_pVWC4: epc_init()");
    read_line(in, epc.N_pTS, "Error reading N_pTS: epc_init()");
    read_line(in, epc.C_pBD1, "Error reading C_pBD1: epc_init()");
    read_line(in, epc.C_pBD2, "Error reading C_pBD2: epc_init()");
    read_line(in, epc.C_pVWC1, "Error reading C_pVWC1: epc_init()");
    read_line(in, epc.C_pVWC2, "Error reading C_pVWC2: epc_init()");
    read_line(in, epc.C_pVWC3, "Error reading C_pVWC3: epc_init()");
    read_line(in, epc.C_pVWC4, "Error reading C_pVWC4: epc_init()");
    read_line(in, epc.C_pTS, "Error reading C_pTS: epc_init()");
}

} // namespace

int epc_init(file &init, epconst_struct &epc, control_struct &ctrl)
{
    epc = epconst_struct{};
    ctrl.varSGS_flag = 0;
    ctrl.varEGS_flag = 0;
    ctrl.varWPM_flag = 0;
    ctrl.varMSC_flag = 0;

    if (scan_keyword(init, "EPC_FILE", "Error reading keyword for control data",
                     "Expecting keyword --> %s in file %s\n") != 0) {
        return 1;
    }
    file epc_file{};
    if (scan_open(init, epc_file, 'r') != 0) {
        con_print("Error opening epconst file, epc_init()\n");
        return 1;
    }
    if (apply_epc_overrides(epc_file) != 0) {
        return 1;
    }
    if (scan_keyword(epc_file, "ECOPHYS", "Error reading keyword, epc_init()",
                     "Expecting keyword --> %s in %s\n") != 0) {
        return 1;
    }

    epc_reader in{epc_file};
    read_switches(in, epc);
    read_phenology(in, epc, ctrl);
    read_turnover_and_allocation(in, epc, ctrl);
    read_stoichiometry(in, epc);
    read_litter_quality(in, epc);
    read_canopy(in, epc, ctrl);
    read_senescence_and_nitrogen(in, epc);
    check_management_shares(in, epc);
    read_roots_and_respiration(in, epc);
    read_decomposition(in, epc);
    read_trace_gases(in, epc);
    return in.failed;
}

} // namespace zan
