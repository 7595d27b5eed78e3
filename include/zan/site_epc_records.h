// The constants of the site and of the vegetation type: soil texture and hydraulic
// parameters of the seven layers with the site's climate normals, and the ecophysiological
// constants (life form, phenology, allocation, stoichiometry, litter quality, canopy,
// conductance, senescence, nitrogen cycle and decomposition parameters).
#pragma once

#include <array>
#include <vector>

#include "zan/constants.h"

namespace zan {

// Site and soil. Per-layer arrays run from the top layer down. Depths and thicknesses in m,
// volumetric water contents in m3/m3, soil water potentials in MPa, temperatures in
// degrees C. A measured value of NODATA means "not given".
struct siteconst_struct {
    std::array<double, N_SOILLAYERS> sand{};                // sand content as read (%)
    std::array<double, N_SOILLAYERS> silt{};                // silt content as read (%)
    std::array<double, N_SOILLAYERS> clay{};                // 100 - sand - silt (%)
    std::array<double, N_SOILLAYERS> soillayer_depth{};     // depth of the layer's bottom
    std::array<double, N_SOILLAYERS> soillayer_thickness{}; // layer thickness
    std::array<double, N_SOILLAYERS> soillayer_midpoint{};  // depth of the layer's middle
    std::array<double, N_SOILLAYERS> soil_b{};              // Clapp-Hornberger b of the
                                                            // retention curve (-)
    std::array<double, N_SOILLAYERS> BD{};                  // bulk density (g/cm3)
    double RCN = 0.0;                                       // runoff curve number of the site
    std::array<double, N_SOILLAYERS> vwc_sat{};             // water content at saturation
    std::array<double, N_SOILLAYERS> vwc_fc{};              // water content at field capacity
    std::array<double, N_SOILLAYERS> vwc_wp{};              // water content at wilting point
    std::array<double, N_SOILLAYERS> vwc_hw{};              // hygroscopic water content
    std::array<double, N_SOILLAYERS> psi_sat{};             // potential at saturation
    std::array<double, N_SOILLAYERS> psi_fc{};              // potential at field capacity
    std::array<double, N_SOILLAYERS> psi_wp{};              // potential at wilting point
    double psi_hw = 0.0; // potential of hygroscopic water, -10^2.2 in all layers
    std::array<double, N_SOILLAYERS> hydr_conduct_sat{}; // hydraulic conductivity at
                                                         // saturation (m/s)
    std::array<double, N_SOILLAYERS> hydr_diffus_sat{};  // hydraulic diffusivity at
                                                         // saturation (m2/s)
    std::array<double, N_SOILLAYERS> hydr_conduct_fc{};  // hydraulic conductivity at field
                                                         // capacity (m/s)
    std::array<double, N_SOILLAYERS> hydr_diffus_fc{};   // hydraulic diffusivity at field
                                                         // capacity (m2/s)
    double tair_annavg = 0.0;   // mean annual air temperature; lower boundary of the soil
                                // temperature profile
    double tair_annrange = 0.0; // annual range of air temperature
    double elev = 0.0;          // elevation (m)
    double lat = 0.0;           // latitude (degrees, negative in the south)
    double sw_alb = 0.0;        // shortwave albedo of the surface (-)
    double RCN_mes = 0.0;       // measured runoff curve number, or NODATA
    std::array<double, N_SOILLAYERS> BD_mes{};      // measured bulk density (g/cm3), or NODATA
    std::array<double, N_SOILLAYERS> vwc_sat_mes{}; // measured water content at saturation
    std::array<double, N_SOILLAYERS> vwc_fc_mes{};  // measured water content at field capacity
    std::array<double, N_SOILLAYERS> vwc_wp_mes{};  // measured water content at wilting point
    std::array<double, N_SOILLAYERS> vwc_hw_mes{};  // measured hygroscopic water content
    double gwd_act = 0.0;          // groundwater depth of the current year, NODATA when no
                                   // groundwater data are used
    std::vector<double> gwd_array; // groundwater depth of each simulation year
};

// Ecophysiological constants of the vegetation type. Carbon in kgC/m2, nitrogen in kgN/m2,
// rates per day, fractions and ratios dimensionless (C:N in kgC/kgN); fields in other units
// say so. The four annual arrays hold one value per simulation year and are empty when
// their file is not used.
struct epconst_struct {
    int woody = 0;                  // 1 woody, 0 non-woody vegetation
    int evergreen = 0;              // 1 evergreen, 0 deciduous
    int c3_flag = 0;                // 1 C3, 0 C4 photosynthesis
    int phenology_flag = 0;         // 0 user-given growing season, otherwise the model decides
    int q10depend_flag = 0;         // temperature-dependent Q10 of maintenance respiration
    int acclimation_flag = 0;       // 1 or 3: respiration acclimates; 2 or 3: stored Jmax
                                    // acclimates; 0 none
    int CO2conduct_flag = 0;        // CO2 effect on maximum stomatal conductance
    int SHCM_flag = 0;              // soil water method: 0 Richards, 1 tipping bucket with
                                    // diffusion, 2 tipping bucket without diffusion
    int discretlevel_Richards = 0;  // discretisation level of the soil water calculation
    int STCM_flag = 0;              // soil temperature method: 0 empirical profile, otherwise
                                    // damped annual wave
    int onday = 0;                  // day of year of the start of the growing season
    int offday = 0;                 // day of year of the end of the growing season
    int base_temp = 0;              // base temperature of the degree-day sum (degrees C)
    int GDD_fruitalloc = 0;         // degree-day sum at which fruit allocation starts
                                    // (degrees C d)
    int GDD_maturity = 0;           // degree-day sum at maturity (degrees C d)
    double transfer_pdays = 0.0;    // transfer growth period as a proportion of the growing season
    double litfall_pdays = 0.0;     // litterfall period as a proportion of the growing season
    double leaf_turnover = 0.0;     // annual leaf turnover fraction (1 for deciduous vegetation)
    double froot_turnover = 0.0;    // annual fine root turnover fraction, equal to leaf_turnover
    double livewood_turnover = 0.0; // annual live wood turnover fraction
    double daily_mortality_turnover = 0.0;    // daily whole-plant mortality fraction
    double daily_fire_turnover = 0.0;         // daily fire mortality fraction
    double alloc_frootc_leafc = 0.0;          // new fine root C : new leaf C
    double alloc_newstemc_newleafc = 0.0;     // new stem C : new leaf C
    double alloc_newlivewoodc_newwoodc = 0.0; // new live wood C : new total wood C
    double alloc_crootc_stemc = 0.0;          // new coarse root C : new stem C
    double alloc_prop_curgrowth = 0.0;        // share of new growth displayed at once
    double avg_proj_sla = 0.0;   // canopy average projected specific leaf area (m2/kgC)
    double sla_ratio = 0.0;      // shaded to sunlit specific leaf area
    double lai_ratio = 0.0;      // all-sided to projected leaf area
    double int_coef = 0.0;       // share of precipitation intercepted per unit LAI
    double ext_coef = 0.0;       // canopy light extinction coefficient
    double flnr = 0.0;           // fraction of leaf nitrogen in Rubisco
    double flnp = 0.0;           // fraction of leaf nitrogen in PEP carboxylase
    double relVWC_crit1 = 0.0;   // dry-side soil-water limit as a fraction of field capacity,
                                 // or NODATA
    double relVWC_crit2 = 0.0;   // wet-side soil-water limit as a fraction of saturation, or NODATA
    double PSI_crit1 = 0.0;      // dry-side limit as a soil water potential (MPa), or NODATA
    double PSI_crit2 = 0.0;      // wet-side limit as a soil water potential (MPa), or NODATA
    double vpd_open = 0.0;       // vapour pressure deficit where stomatal limitation starts (Pa)
    double vpd_close = 0.0;      // vapour pressure deficit of complete stomatal closure (Pa)
    double gl_smax = 0.0;        // maximum stomatal conductance (m/s)
    double gl_c = 0.0;           // cuticular conductance (m/s)
    double gl_bl = 0.0;          // leaf boundary-layer conductance (m/s)
    double froot_cn = 0.0;       // C:N of fine roots
    double leaf_cn = 0.0;        // C:N of leaves
    double livewood_cn = 0.0;    // C:N of live wood
    double deadwood_cn = 0.0;    // C:N of dead wood
    double leaflitr_cn = 0.0;    // C:N of leaf litter after retranslocation
    double leaflitr_flab = 0.0;  // leaf litter labile fraction
    double leaflitr_fucel = 0.0; // leaf litter unshielded cellulose fraction
    double leaflitr_fscel = 0.0; // leaf litter shielded cellulose fraction
    double leaflitr_flig = 0.0;  // leaf litter lignin fraction
    double frootlitr_flab = 0.0; // fine root litter labile fraction
    double frootlitr_fucel = 0.0;         // fine root litter unshielded cellulose fraction
    double frootlitr_fscel = 0.0;         // fine root litter shielded cellulose fraction
    double frootlitr_flig = 0.0;          // fine root litter lignin fraction
    double deadwood_fucel = 0.0;          // dead wood unshielded cellulose fraction
    double deadwood_fscel = 0.0;          // dead wood shielded cellulose fraction
    double deadwood_flig = 0.0;           // dead wood lignin fraction
    double mort_SNSC_abovebiom = 0.0;     // drought senescence mortality of above-ground biomass
    double mort_SNSC_belowbiom = 0.0;     // drought senescence mortality of below-ground biomass
                                          // and of storage and transfer pools
    double mort_SNSC_leafphen = 0.0;      // leaf senescence fraction after maturity
    double mort_SNSC_to_litter = 0.0;     // fall of wilted standing biomass to litter
    double mort_CnW_to_litter = 0.0;      // fall of cut-down non-woody biomass to litter
    double GR_ratio = 0.0;                // growth respiration per unit of new carbon
    double denitrif_prop = 0.0;           // share of mineralized nitrogen lost by denitrification
    double bulkN_denitrif_prop_WET = 0.0; // denitrification of bulk mineral N in wet soil
    double bulkN_denitrif_prop_DRY = 0.0; // denitrification of bulk mineral N in dry soil
    double mobilen_prop = 0.0;            // mobile share of soil mineral nitrogen
    double nfix = 0.0;                    // nitrogen fixation (kgN/m2 per year)
    double maturity_coeff = 0.0;          // maturity coefficient of senescence
    std::vector<double> wpm_array;        // annual whole-plant mortality fraction by year
    std::vector<double> msc_array;        // maximum stomatal conductance by year (m/s)
    std::vector<double> sgs_array;        // start day of the growing season by year
    std::vector<double> egs_array;        // end day of the growing season by year
    double fruit_turnover = 0.0;          // annual fruit turnover fraction, equal to leaf_turnover
    double alloc_fruitc_leafc = 0.0;      // new fruit C : new leaf C
    double fruit_cn = 0.0;                // C:N of fruit
    double fruitlitr_flab = 0.0;          // fruit litter labile fraction
    double fruitlitr_fucel = 0.0;         // fruit litter unshielded cellulose fraction
    double fruitlitr_fscel = 0.0;         // fruit litter shielded cellulose fraction
    double fruitlitr_flig = 0.0;          // fruit litter lignin fraction
    double softstem_turnover = 0.0;       // annual soft stem turnover, equal to leaf_turnover
    double alloc_softstemc_leafc = 0.0;   // new soft stem C : new leaf C
    double softstem_cn = 0.0;             // C:N of soft stem
    double softstemlitr_flab = 0.0;       // soft stem litter labile fraction
    double softstemlitr_fucel = 0.0;      // soft stem litter unshielded cellulose fraction
    double softstemlitr_fscel = 0.0;      // soft stem litter shielded cellulose fraction
    double softstemlitr_flig = 0.0;       // soft stem litter lignin fraction
    double storage_MGMmort = 0.0;    // share of storage and transfer pools lost with management
    double m_soilstress_crit = 0.0;  // soil-stress multiplier below which a day is water-stressed
    int n_stressdays_crit = 0;       // number of stress days at which drought acts fully
    double max_rootzone_depth = 0.0; // maximum rooting depth (m)
    double rootdistrib_param = 0.0;  // root distribution parameter
    double c_param_tsoil = 0.0;      // parameter of the empirical soil temperature profile
    double mrpern = 0.0;             // maintenance respiration per unit nitrogen at 20 degrees C
                                     // (kgC/kgN/d)
    // Respired fractions of the decomposition steps as the EPC gives them; the decomposition
    // uses the fixed fractions RF_L1S1 to RF_S3S4 (zan/cn_cycle.h) and the reader warns where
    // these differ from them.
    double rfl1s1 = 0.0;     // respired fraction of labile litter to fast soil
    double rfl2s2 = 0.0;     // respired fraction of cellulose litter to medium soil
    double rfl4s3 = 0.0;     // respired fraction of lignin litter to slow soil
    double rfs1s2 = 0.0;     // respired fraction of fast to medium soil
    double rfs2s3 = 0.0;     // respired fraction of medium to slow soil
    double rfs3s4 = 0.0;     // respired fraction of slow to recalcitrant soil
    double kl1_base = 0.0;   // base decomposition rate of labile litter (1/d)
    double kl2_base = 0.0;   // base decomposition rate of cellulose litter (1/d)
    double kl4_base = 0.0;   // base decomposition rate of lignin litter (1/d)
    double ks1_base = 0.0;   // base decomposition rate of fast soil organic matter (1/d)
    double ks2_base = 0.0;   // base decomposition rate of medium soil organic matter (1/d)
    double ks3_base = 0.0;   // base decomposition rate of slow soil organic matter (1/d)
    double ks4_base = 0.0;   // base decomposition rate of recalcitrant soil organic matter (1/d)
    double kfrag_base = 0.0; // base fragmentation rate of coarse woody debris (1/d)
    double N_pCNR1 = 0.0;    // N2O estimate: first C:N parameter
    double N_pCNR2 = 0.0;    // N2O estimate: second C:N parameter
    double N_pVWC1 = 0.0;    // N2O estimate: first water content parameter
    double N_pVWC2 = 0.0;    // N2O estimate: second water content parameter
    double N_pVWC3 = 0.0;    // N2O estimate: third water content parameter
    double N_pVWC4 = 0.0;    // N2O estimate: fourth water content parameter
    double N_pTS = 0.0;      // N2O estimate: soil temperature parameter
    double C_pBD1 = 0.0;     // CH4 estimate: first bulk density parameter
    double C_pBD2 = 0.0;     // CH4 estimate: second bulk density parameter
    double C_pVWC1 = 0.0;    // CH4 estimate: first water content parameter
    double C_pVWC2 = 0.0;    // CH4 estimate: second water content parameter
    double C_pVWC3 = 0.0;    // CH4 estimate: third water content parameter
    double C_pVWC4 = 0.0;    // CH4 estimate: fourth water content parameter
    double C_pTS = 0.0;      // CH4 estimate: soil temperature parameter
};

} // namespace zan
