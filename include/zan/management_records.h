// Records of the eight management operations. Each begins with its operation flag (0 off,
// 1 the same events every year, 2 events per simulation year from a management file) and
// mgmd, the index of today's event (0 to 6) or -1 for none. Event tables are addressed
// table[md][ny]: md is the event (column 0 to 6), ny the simulation year (one row with flag
// 0 or 1, simyears rows with flag 2). Event days are days of the year (0 to 364); a day that
// never matches (such as -1) marks an unused column.
#pragma once

#include <array>
#include <vector>

#include "zan/constants.h"

namespace zan {

// One event table: N_MGMDAYS columns of per-year rows.
using mgm_table = std::array<std::vector<double>, N_MGMDAYS>;

// Planting: seed carbon and nitrogen into the transfer pools.
struct planting_struct {
    int PLT_flag = 0;              // planting in use
    int mgmd = -1;                 // today's planting event, or -1
    int afterPLT = 0;              // 1 from a planting day until the next harvest
    mgm_table PLTdays_array;       // planting days
    mgm_table seed_quantity_array; // seed quantity (g/m2)
    mgm_table seed_carbon_array;   // carbon content of the seed (%)
    mgm_table utiliz_coeff_array;  // share of the seed that becomes plant material (%)
};

// Thinning: the same fraction of every plant pool and of standing dead biomass removed.
struct thinning_struct {
    int THN_flag = 0;                   // thinning in use
    int mgmd = -1;                      // today's thinning event, or -1
    mgm_table THNdays_array;            // thinning days
    mgm_table thinning_rate_array;      // fraction (0 to 1) of every plant pool removed
    mgm_table transpcoeff_woody_array;  // share of the removed stems carried off (%)
    mgm_table transpcoeff_nwoody_array; // share of the removed leaves and fruit carried off (%)
};

// Mowing: herbaceous biomass cut down to a residual leaf area index, by day or by LAI.
struct mowing_struct {
    int MOW_flag = 0;                // mowing in use
    int mgmd = -1;                   // today's mowing event, or -1
    int fixday_or_fixLAI_flag = 0;   // 0 mow on the event days, otherwise whenever the LAI
                                     // exceeds fixLAI_befMOW
    double fixLAI_befMOW = 0.0;      // projected LAI above which the LAI mode mows (m2/m2)
    double fixLAI_aftMOW = 0.0;      // projected LAI left by a cut in the LAI mode (m2/m2)
    mgm_table MOWdays_array;         // mowing days
    mgm_table LAI_limit_array;       // projected LAI left after the cut (m2/m2)
    mgm_table transport_coeff_array; // share of the cut material carried off (%)
};

// Grazing: intake, excrement return and emissions on every day of up to seven periods.
struct grazing_struct {
    int GRZ_flag = 0;                   // grazing in use
    int mgmd = -1;                      // today's grazing period, or -1
    mgm_table trampling_effect;         // trampling effect on standing dead biomass (-)
    mgm_table GRZ_start_array;          // first day of each period
    mgm_table GRZ_end_array;            // last day of each period
    mgm_table weight_LSU;               // weight of one livestock unit (kg)
    mgm_table stocking_rate_array;      // stocking rate (animals/ha)
    mgm_table DMintake_array;           // daily dry matter intake per animal (kg/d)
    mgm_table prop_DMintake2excr_array; // share of the intake that becomes excrement (%)
    mgm_table prop_excr2litter_array;   // share of the excrement returning to the litter (%)
    mgm_table DM_Ccontent_array;        // carbon content of dry matter (%)
    mgm_table EXCR_Ncontent_array;      // nitrogen content of excrement (%)
    mgm_table EXCR_Ccontent_array;      // carbon content of excrement (%)
    double trampleff_act = 0.0;         // trampling effect of the last started period (-)
    mgm_table Nexrate;                  // nitrogen excretion rate (kgN per 1000 kg animal per day)
    mgm_table EFman_N2O;                // manure emission factor of N2O
    mgm_table EFman_CH4;                // manure emission factor of CH4 (per year)
    mgm_table EFfer_CH4;                // enteric fermentation emission factor of CH4 (per year)
};

// Harvesting: leaves, fruit and standing dead biomass removed, soft stem down to a snag.
struct harvesting_struct {
    int HRV_flag = 0;                // harvesting in use
    int mgmd = -1;                   // today's harvest event, or -1
    mgm_table HRVdays_array;         // harvest days
    mgm_table snag_array;            // soft stem carbon left standing (kgC/m2)
    mgm_table transport_coeff_array; // share of the harvested leaves, soft stem and standing
                                     // dead biomass carried off (%)
    int afterHRV = 0;                // 1 from a harvest day until the next planting
};

// Ploughing: the non-woody plant turned under into a pool that dissolves into the litter,
// and the top layers mixed. Pools in kgC/m2 and kgN/m2.
struct ploughing_struct {
    int PLG_flag = 0;              // ploughing in use
    int mgmd = -1;                 // today's ploughing event, or -1
    mgm_table PLGdays_array;       // ploughing days
    mgm_table PLGdepths_array;     // depth code: 1 top layer, 2 two layers, 3 three layers
    mgm_table dissolv_coeff_array; // daily fraction of the ploughing pool dissolving into litter
    double PLG_pool_litr1c = 0.0;  // ploughing pool carbon, labile
    double PLG_pool_litr2c = 0.0;  // ploughing pool carbon, unshielded cellulose
    double PLG_pool_litr3c = 0.0;  // ploughing pool carbon, shielded cellulose
    double PLG_pool_litr4c = 0.0;  // ploughing pool carbon, lignin
    double PLG_pool_litr1n = 0.0;  // ploughing pool nitrogen, labile
    double PLG_pool_litr2n = 0.0;  // ploughing pool nitrogen, unshielded cellulose
    double PLG_pool_litr3n = 0.0;  // ploughing pool nitrogen, shielded cellulose
    double PLG_pool_litr4n = 0.0;  // ploughing pool nitrogen, lignin
    double DC_act = 0.0;           // dissolution fraction of the last ploughing (1/d)
};

// Fertilizing: applications fill a field pool that dissolves into mineral nitrogen and
// litter day by day. The _act fields are the fractions in force since the last application.
struct fertilizing_struct {
    int FRZ_flag = 0;              // fertilizing in use
    int mgmd = -1;                 // today's application, or -1
    double FRZ_pool_act = 0.0;     // fertilizer on the field, not yet dissolved (kg/m2)
    mgm_table FRZdays_array;       // application days
    mgm_table fertilizer_array;    // amount applied (kg/ha)
    mgm_table Ncontent_array;      // nitrate content, going to mineral nitrogen (%)
    mgm_table NH3content_array;    // ammonium content, going to litter nitrogen (%)
    mgm_table Ccontent_array;      // carbon content (%)
    mgm_table litr_flab_array;     // labile share of the organic part (%)
    mgm_table litr_fucel_array;    // unshielded cellulose share (%)
    mgm_table litr_fscel_array;    // shielded cellulose share (%)
    mgm_table litr_flig_array;     // lignin share (%)
    mgm_table dissolv_coeff_array; // daily fraction of the pool that dissolves (1/d)
    mgm_table utiliz_coeff_array;  // share of the dissolved material reaching the soil (%)
    mgm_table EFfert_N2O;          // N2O emission factor of the fertilizer (per year)
    double DC_act = 0.0;           // dissolution fraction in force (1/d)
    double UC_act = 0.0;           // utilization fraction in force (0 to 1)
    double Ncontent_act = 0.0;     // nitrate fraction in force (0 to 1)
    double NH3content_act = 0.0;   // ammonium fraction in force (0 to 1)
    double Ccontent_act = 0.0;     // carbon fraction in force (0 to 1)
    double flab_act = 0.0;         // labile litter share in force (0 to 1)
    double fucel_act = 0.0;        // unshielded cellulose share in force (0 to 1)
    double fscel_act = 0.0;        // shielded cellulose share in force (0 to 1)
    double flig_act = 0.0;         // lignin share in force (0 to 1)
    double EFf_N2O_act = 0.0;      // daily N2O emission factor in force (the yearly one / 365)
};

// Irrigation: water added to the surface on given days.
struct irrigation_struct {
    int IRG_flag = 0;            // irrigation in use
    int mgmd = -1;               // today's irrigation event, or -1
    mgm_table IRGdays_array;     // irrigation days
    mgm_table IRGquantity_array; // water applied (kg/m2)
};

} // namespace zan
