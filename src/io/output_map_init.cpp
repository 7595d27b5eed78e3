// The output variable map. The tables below are the one definition of the output codes: for
// each record of the run driver, its codes with the field, the field's name and its unit.
// From them come the map over a driver's records (output_map_init), the check of the codes
// selected in the INI file (output_code_valid) and the published list of codes
// (output_codes_csv). The codes are the users' vocabulary and are never renumbered.
#include "zan/output_map.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <span>
#include <tuple>
#include <utility>

#include "zan/constants.h"

namespace zan {
namespace {

// Ties numeric output codes to fields of the simulation records at compile time, and to addresses
// inside live records at run time. One table per record type lists code, member pointer, name and
// unit, and code_groups pairs each table with a label and a base. The compiler folds these into a
// single array indexed by code, and two static assertions stop the build when that array is
// inconsistent. Validity checks, name lookups and the CSV list read that array, while
// output_map_init walks the same groups again to store pointers, so both views follow from the
// same entries.
constexpr int N_USED_CODES = 572; // codes that name a variable; the others are empty

// Units as they appear in the list of codes.
constexpr const char *NONE = "-";
// The unit texts are copied unquoted into a comma-separated row by output_codes_csv, so a new unit
// must contain neither a comma nor a line break.
constexpr const char *DAYS = "d";
constexpr const char *SEC = "s";
constexpr const char *DEGC = "degC";
// A sum of temperature over days, used for GDD alone; it is neither a temperature nor a rate per
// day.
constexpr const char *DEGC_D = "degC d";
constexpr const char *PA = "Pa";
constexpr const char *MPA = "MPa";
constexpr const char *PPM = "ppm";
constexpr const char *W_M2 = "W/m2";
constexpr const char *UMOL_M2_S = "umol/m2/s";
// Used by a single entry, offset 6 of the leaf table, which therefore shows up at codes 566 and
// 596.
constexpr const char *UMOL_M2_S_PA = "umol/m2/s/Pa";
constexpr const char *M_S = "m/s";
constexpr const char *M2_M2 = "m2/m2";
constexpr const char *M2_KGC = "m2/kgC";
constexpr const char *M3_M3 = "m3/m3";
constexpr const char *KG_M2 = "kg/m2";
constexpr const char *KG_M2_D = "kg/m2/d";
constexpr const char *KGC_M2 = "kgC/m2";
// The names ending in _D are per-day rates and those without it are amounts. A field that moves
// between a stock and a daily flux has to change its unit constant too, since nothing checks a
// unit against the field it describes.
constexpr const char *KGC_M2_D = "kgC/m2/d";
constexpr const char *KGN_M2 = "kgN/m2";
constexpr const char *KGN_M2_D = "kgN/m2/d";
// Six entries use milligrams: codes 249 to 251 and 461 to 463. Their neighbours in the same tables
// are in kilograms, so values from one table can't be summed without looking at the unit. The
// summary field daily_N2O at code 611 is listed in kgN/m2/d instead.
constexpr const char *MG_M2_D = "mg/m2/d"; // trace-gas fluxes

// One output code of record R: a double field, or one layer of a seven-layer field.
template <class R> struct coded_field {
    // For most tables this is the final code, because their base is 0. In psn_codes it is an
    // offset: entry 15 becomes 560 + 15 = 575 for the sunlit leaves and 590 + 15 = 605 for the
    // shaded ones.
    int code;                                    // output code (offset for a leaf class)
    // Used as an index into the array that the layers member selects. A scalar entry carries 0
    // here, which is ignored when the address is taken but still has to pass the range check in
    // add_group.
    int layer;                                   // layer of a seven-layer field, 0 at the top
    // A pointer to member, not an address: it says which double of a record is meant and gives a
    // location only when fill_group combines it with a record. Exactly one of this and the layers
    // member may be set, and add_group rejects an entry with both or neither.
    double R::*scalar;                           // the field; null for a layer field
    // It selects the whole array; the layer member then picks the element. The array type has to
    // match exactly, so a field with another number of layers can't be entered here without a
    // compile error.
    std::array<double, N_SOILLAYERS> R::*layers; // the seven-layer field; null for a scalar
    // Must not be null, because a null name is the mark of an unused code in the finished table.
    // The macros supply a string literal, which lives as long as the program, so the pointer can
    // be passed on without copying.
    const char *name;                            // field name as the list of codes shows it
    const char *unit;                            // unit of the value
};

// The field name is taken from the member itself, so the two cannot disagree.
#define ZAN_FIELD(rec, code, field, unit)                                                          \
    (coded_field<rec>{code, 0, &rec::field, nullptr, #field, unit})
// Builds the name from adjacent literals: field tsoil with layer 2 gives "tsoil[2]", while the
// same 2 goes into the layer member. The # operator shows the argument as it was typed, so the
// layer should be written as a plain number; a named constant would appear by its name in the list
// of codes. The values are positional and must follow the member order of coded_field.
#define ZAN_LAYER(rec, code, field, layer, unit)                                                   \
    (coded_field<rec>{code, layer, nullptr, &rec::field, #field "[" #layer "]", unit})

// Two separate ranges, 28 entries in all. In the second one the code of a soil temperature layer
// is 651 plus the layer index, so layer 3 is code 654, and 658 follows with the surface value as
// an ordinary scalar. Code 658 is the highest in use, so N_OUTVARS has to be at least 659 for the
// build to pass.
constexpr coded_field<metvar_struct> metvar_codes[] = {
    // codes 0 to 19
    ZAN_FIELD(metvar_struct, 0, prcp, KG_M2),
    ZAN_FIELD(metvar_struct, 1, tmax, DEGC),
    ZAN_FIELD(metvar_struct, 2, tmin, DEGC),
    ZAN_FIELD(metvar_struct, 3, tavg, DEGC),
    ZAN_FIELD(metvar_struct, 4, tday, DEGC),
    ZAN_FIELD(metvar_struct, 5, tnight, DEGC),
    ZAN_FIELD(metvar_struct, 6, tsoil_avg, DEGC),
    ZAN_FIELD(metvar_struct, 7, vpd, PA),
    ZAN_FIELD(metvar_struct, 8, swavgfd, W_M2),
    ZAN_FIELD(metvar_struct, 9, swabs, W_M2),
    ZAN_FIELD(metvar_struct, 10, swtrans, W_M2),
    ZAN_FIELD(metvar_struct, 11, swabs_per_plaisun, W_M2),
    ZAN_FIELD(metvar_struct, 12, swabs_per_plaishade, W_M2),
    ZAN_FIELD(metvar_struct, 13, ppfd_per_plaisun, UMOL_M2_S),
    ZAN_FIELD(metvar_struct, 14, ppfd_per_plaishade, UMOL_M2_S),
    ZAN_FIELD(metvar_struct, 15, par, W_M2),
    ZAN_FIELD(metvar_struct, 16, GDD, DEGC_D),
    ZAN_FIELD(metvar_struct, 17, pa, PA),
    ZAN_FIELD(metvar_struct, 18, co2, PPM),
    ZAN_FIELD(metvar_struct, 19, dayl, SEC),
    // codes 651 to 658
    ZAN_LAYER(metvar_struct, 651, tsoil, 0, DEGC),
    ZAN_LAYER(metvar_struct, 652, tsoil, 1, DEGC),
    ZAN_LAYER(metvar_struct, 653, tsoil, 2, DEGC),
    ZAN_LAYER(metvar_struct, 654, tsoil, 3, DEGC),
    ZAN_LAYER(metvar_struct, 655, tsoil, 4, DEGC),
    ZAN_LAYER(metvar_struct, 656, tsoil, 5, DEGC),
    ZAN_LAYER(metvar_struct, 657, tsoil, 6, DEGC),
    ZAN_FIELD(metvar_struct, 658, tsoil_surface, DEGC),
};

// Amounts of water, including the running source and sink terms, 13 entries. Code 33, just after
// this range, belongs to no table, so a control file that asks for it is refused.
constexpr coded_field<wstate_struct> wstate_codes[] = {
    // codes 20 to 32
    ZAN_FIELD(wstate_struct, 20, soilw_SUM, KG_M2),
    ZAN_FIELD(wstate_struct, 21, snoww, KG_M2),
    ZAN_FIELD(wstate_struct, 22, canopyw, KG_M2),
    ZAN_FIELD(wstate_struct, 23, prcp_src, KG_M2),
    ZAN_FIELD(wstate_struct, 24, runoff_snk, KG_M2),
    ZAN_FIELD(wstate_struct, 25, soilevap_snk, KG_M2),
    ZAN_FIELD(wstate_struct, 26, snowsubl_snk, KG_M2),
    ZAN_FIELD(wstate_struct, 27, canopyevap_snk, KG_M2),
    ZAN_FIELD(wstate_struct, 28, trans_snk, KG_M2),
    ZAN_FIELD(wstate_struct, 29, deeppercolation_snk, KG_M2),
    ZAN_FIELD(wstate_struct, 30, deepdiffusion_snk, KG_M2),
    ZAN_FIELD(wstate_struct, 31, deeptrans_src, KG_M2),
    ZAN_FIELD(wstate_struct, 32, groundwater_src, KG_M2),
};

// Daily water fluxes, 16 entries without a gap. The amounts they act on are in wstate_codes, with
// the unit differing only by the "per day" part.
constexpr coded_field<wflux_struct> wflux_codes[] = {
    // codes 34 to 49
    ZAN_FIELD(wflux_struct, 34, evapotransp, KG_M2_D),
    ZAN_FIELD(wflux_struct, 35, prcp_to_canopyw, KG_M2_D),
    ZAN_FIELD(wflux_struct, 36, prcp_to_soilw, KG_M2_D),
    ZAN_FIELD(wflux_struct, 37, prcp_to_snoww, KG_M2_D),
    ZAN_FIELD(wflux_struct, 38, canopyw_evap, KG_M2_D),
    ZAN_FIELD(wflux_struct, 39, canopyw_to_soilw, KG_M2_D),
    ZAN_FIELD(wflux_struct, 40, snoww_subl, KG_M2_D),
    ZAN_FIELD(wflux_struct, 41, snoww_to_soilw, KG_M2_D),
    ZAN_FIELD(wflux_struct, 42, soilw_evap, KG_M2_D),
    ZAN_FIELD(wflux_struct, 43, soilw_trans_SUM, KG_M2_D),
    ZAN_FIELD(wflux_struct, 44, prcp_to_runoff, KG_M2_D),
    ZAN_FIELD(wflux_struct, 45, canopyw_to_THN, KG_M2_D),
    ZAN_FIELD(wflux_struct, 46, canopyw_to_MOW, KG_M2_D),
    ZAN_FIELD(wflux_struct, 47, canopyw_to_GRZ, KG_M2_D),
    ZAN_FIELD(wflux_struct, 48, canopyw_to_HRV, KG_M2_D),
    ZAN_FIELD(wflux_struct, 49, canopyw_to_PLG, KG_M2_D),
};

// 73 entries: a run of 70 and three later codes. Codes 614 and 616, which lie around these late
// ones, belong to nstate_codes, so a free-looking number near them has to be looked up across all
// tables. Some field names, such as fire_snk and HRVsnk, also occur in nstate_codes; only the
// record column of the list tells the two apart.
constexpr coded_field<cstate_struct> cstate_codes[] = {
    // codes 50 to 119
    ZAN_FIELD(cstate_struct, 50, leafc, KGC_M2),
    ZAN_FIELD(cstate_struct, 51, leafc_storage, KGC_M2),
    ZAN_FIELD(cstate_struct, 52, leafc_transfer, KGC_M2),
    ZAN_FIELD(cstate_struct, 53, frootc, KGC_M2),
    ZAN_FIELD(cstate_struct, 54, frootc_storage, KGC_M2),
    ZAN_FIELD(cstate_struct, 55, frootc_transfer, KGC_M2),
    ZAN_FIELD(cstate_struct, 56, livestemc, KGC_M2),
    ZAN_FIELD(cstate_struct, 57, livestemc_storage, KGC_M2),
    ZAN_FIELD(cstate_struct, 58, livestemc_transfer, KGC_M2),
    ZAN_FIELD(cstate_struct, 59, deadstemc, KGC_M2),
    ZAN_FIELD(cstate_struct, 60, deadstemc_storage, KGC_M2),
    ZAN_FIELD(cstate_struct, 61, deadstemc_transfer, KGC_M2),
    ZAN_FIELD(cstate_struct, 62, livecrootc, KGC_M2),
    ZAN_FIELD(cstate_struct, 63, livecrootc_storage, KGC_M2),
    ZAN_FIELD(cstate_struct, 64, livecrootc_transfer, KGC_M2),
    ZAN_FIELD(cstate_struct, 65, deadcrootc, KGC_M2),
    ZAN_FIELD(cstate_struct, 66, deadcrootc_storage, KGC_M2),
    ZAN_FIELD(cstate_struct, 67, deadcrootc_transfer, KGC_M2),
    ZAN_FIELD(cstate_struct, 68, gresp_storage, KGC_M2),
    ZAN_FIELD(cstate_struct, 69, gresp_transfer, KGC_M2),
    ZAN_FIELD(cstate_struct, 70, cwdc, KGC_M2),
    ZAN_FIELD(cstate_struct, 71, litr1c, KGC_M2),
    ZAN_FIELD(cstate_struct, 72, litr2c, KGC_M2),
    ZAN_FIELD(cstate_struct, 73, litr3c, KGC_M2),
    ZAN_FIELD(cstate_struct, 74, litr4c, KGC_M2),
    ZAN_FIELD(cstate_struct, 75, soil1c, KGC_M2),
    ZAN_FIELD(cstate_struct, 76, soil2c, KGC_M2),
    ZAN_FIELD(cstate_struct, 77, soil3c, KGC_M2),
    ZAN_FIELD(cstate_struct, 78, soil4c, KGC_M2),
    ZAN_FIELD(cstate_struct, 79, STDBc, KGC_M2),
    ZAN_FIELD(cstate_struct, 80, CTDBc, KGC_M2),
    ZAN_FIELD(cstate_struct, 81, psnsun_src, KGC_M2),
    ZAN_FIELD(cstate_struct, 82, leaf_mr_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 83, leaf_gr_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 84, froot_mr_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 85, froot_gr_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 86, livestem_mr_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 87, livestem_gr_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 88, deadstem_gr_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 89, livecroot_mr_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 90, livecroot_gr_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 91, deadcroot_gr_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 92, litr1_hr_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 93, litr2_hr_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 94, litr4_hr_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 95, soil1_hr_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 96, soil2_hr_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 97, soil3_hr_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 98, soil4_hr_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 99, fire_snk, KGC_M2),
    ZAN_FIELD(cstate_struct, 100, fruitc, KGC_M2),
    ZAN_FIELD(cstate_struct, 101, fruitc_storage, KGC_M2),
    ZAN_FIELD(cstate_struct, 102, fruitc_transfer, KGC_M2),
    ZAN_FIELD(cstate_struct, 103, softstemc, KGC_M2),
    ZAN_FIELD(cstate_struct, 104, softstemc_storage, KGC_M2),
    ZAN_FIELD(cstate_struct, 105, softstemc_transfer, KGC_M2),
    ZAN_FIELD(cstate_struct, 106, THNsnk, KGC_M2),
    ZAN_FIELD(cstate_struct, 107, THNsrc, KGC_M2),
    ZAN_FIELD(cstate_struct, 108, MOWsnk, KGC_M2),
    ZAN_FIELD(cstate_struct, 109, MOWsrc, KGC_M2),
    ZAN_FIELD(cstate_struct, 110, GRZsnk, KGC_M2),
    ZAN_FIELD(cstate_struct, 111, GRZsrc, KGC_M2),
    ZAN_FIELD(cstate_struct, 112, HRVsnk, KGC_M2),
    ZAN_FIELD(cstate_struct, 113, HRVsrc, KGC_M2),
    ZAN_FIELD(cstate_struct, 114, PLGsnk, KGC_M2),
    ZAN_FIELD(cstate_struct, 115, PLGsrc, KGC_M2),
    ZAN_FIELD(cstate_struct, 116, PLTsrc, KGC_M2),
    ZAN_FIELD(cstate_struct, 117, FRZsrc, KGC_M2),
    ZAN_FIELD(cstate_struct, 118, SNSCsnk, KGC_M2),
    ZAN_FIELD(cstate_struct, 119, SNSCsrc, KGC_M2),
    // code 615
    ZAN_FIELD(cstate_struct, 615, PLG_cpool, KGC_M2),
    // codes 617 to 618
    ZAN_FIELD(cstate_struct, 617, litr_aboveground, KGC_M2),
    ZAN_FIELD(cstate_struct, 618, litr_belowground, KGC_M2),
};

// One unbroken run of 134 codes, so an entry's position plus 120 gives its code. The methane
// entries 249 to 251 break the pattern of units. Codes 254 to 279 behind the run are empty.
constexpr coded_field<cflux_struct> cflux_codes[] = {
    // codes 120 to 253
    ZAN_FIELD(cflux_struct, 120, m_leafc_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 121, m_leafc_to_litr2c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 122, m_leafc_to_litr3c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 123, m_leafc_to_litr4c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 124, m_frootc_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 125, m_frootc_to_litr2c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 126, m_frootc_to_litr3c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 127, m_frootc_to_litr4c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 128, m_leafc_storage_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 129, m_frootc_storage_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 130, m_livestemc_storage_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 131, m_deadstemc_storage_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 132, m_livecrootc_storage_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 133, m_deadcrootc_storage_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 134, m_leafc_transfer_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 135, m_frootc_transfer_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 136, m_livestemc_transfer_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 137, m_deadstemc_transfer_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 138, m_livecrootc_transfer_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 139, m_deadcrootc_transfer_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 140, m_livestemc_to_cwdc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 141, m_deadstemc_to_cwdc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 142, m_livecrootc_to_cwdc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 143, m_deadcrootc_to_cwdc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 144, m_gresp_storage_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 145, m_gresp_transfer_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 146, m_leafc_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 147, m_frootc_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 148, m_leafc_storage_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 149, m_frootc_storage_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 150, m_livestemc_storage_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 151, m_deadstemc_storage_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 152, m_livecrootc_storage_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 153, m_deadcrootc_storage_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 154, m_leafc_transfer_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 155, m_frootc_transfer_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 156, m_livestemc_transfer_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 157, m_deadstemc_transfer_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 158, m_livecrootc_transfer_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 159, m_deadcrootc_transfer_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 160, m_livestemc_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 161, m_deadstemc_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 162, m_livecrootc_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 163, m_deadcrootc_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 164, m_gresp_storage_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 165, m_gresp_transfer_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 166, m_litr1c_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 167, m_litr2c_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 168, m_litr3c_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 169, m_litr4c_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 170, m_cwdc_to_fire, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 171, leafc_transfer_to_leafc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 172, frootc_transfer_to_frootc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 173, livestemc_transfer_to_livestemc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 174, deadstemc_transfer_to_deadstemc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 175, livecrootc_transfer_to_livecrootc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 176, deadcrootc_transfer_to_deadcrootc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 177, leafc_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 178, leafc_to_litr2c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 179, leafc_to_litr3c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 180, leafc_to_litr4c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 181, frootc_to_litr1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 182, frootc_to_litr2c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 183, frootc_to_litr3c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 184, frootc_to_litr4c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 185, leaf_day_mr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 186, leaf_night_mr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 187, froot_mr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 188, livestem_mr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 189, livecroot_mr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 190, psnsun_to_cpool, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 191, psnshade_to_cpool, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 192, cwdc_to_litr2c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 193, cwdc_to_litr3c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 194, cwdc_to_litr4c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 195, litr1_hr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 196, litr1c_to_soil1c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 197, litr2_hr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 198, litr2c_to_soil2c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 199, litr3c_to_litr2c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 200, litr4_hr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 201, litr4c_to_soil3c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 202, soil1_hr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 203, soil1c_to_soil2c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 204, soil2_hr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 205, soil2c_to_soil3c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 206, soil3_hr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 207, soil3c_to_soil4c, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 208, soil4_hr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 209, cpool_to_leafc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 210, cpool_to_leafc_storage, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 211, cpool_to_frootc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 212, cpool_to_frootc_storage, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 213, cpool_to_livestemc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 214, cpool_to_livestemc_storage, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 215, cpool_to_deadstemc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 216, cpool_to_deadstemc_storage, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 217, cpool_to_livecrootc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 218, cpool_to_livecrootc_storage, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 219, cpool_to_deadcrootc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 220, cpool_to_deadcrootc_storage, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 221, cpool_to_gresp_storage, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 222, cpool_leaf_gr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 223, transfer_leaf_gr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 224, cpool_froot_gr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 225, transfer_froot_gr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 226, cpool_livestem_gr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 227, transfer_livestem_gr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 228, cpool_deadstem_gr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 229, transfer_deadstem_gr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 230, cpool_livecroot_gr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 231, transfer_livecroot_gr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 232, cpool_deadcroot_gr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 233, transfer_deadcroot_gr, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 234, leafc_storage_to_leafc_transfer, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 235, frootc_storage_to_frootc_transfer, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 236, livestemc_storage_to_livestemc_transfer, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 237, deadstemc_storage_to_deadstemc_transfer, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 238, livecrootc_storage_to_livecrootc_transfer, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 239, deadcrootc_storage_to_deadcrootc_transfer, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 240, gresp_storage_to_gresp_transfer, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 241, livestemc_to_deadstemc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 242, livecrootc_to_deadcrootc, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 243, leafc_to_MOW, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 244, STDBc_to_GRZ, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 245, STDBc_to_MOW, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 246, STDBc_to_HRV, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 247, STDBc_to_PLG, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 248, CTDBc_to_PLG, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 249, CH4_flux_soil, MG_M2_D),
    ZAN_FIELD(cflux_struct, 250, CH4_flux_FERMENT, MG_M2_D),
    ZAN_FIELD(cflux_struct, 251, CH4_flux_MANURE, MG_M2_D),
    ZAN_FIELD(cflux_struct, 252, m_vegc_to_SNSC, KGC_M2_D),
    ZAN_FIELD(cflux_struct, 253, m_STDBc_to_SNSC, KGC_M2_D),
};

// 53 entries, a run of 51 plus 614 and 616. Unlike the rest of this table, code 614 is a daily
// amount, sum_ndemand, and carries the per-day unit although it sits in a state record.
constexpr coded_field<nstate_struct> nstate_codes[] = {
    // codes 280 to 330
    ZAN_FIELD(nstate_struct, 280, leafn, KGN_M2),
    ZAN_FIELD(nstate_struct, 281, leafn_storage, KGN_M2),
    ZAN_FIELD(nstate_struct, 282, leafn_transfer, KGN_M2),
    ZAN_FIELD(nstate_struct, 283, frootn, KGN_M2),
    ZAN_FIELD(nstate_struct, 284, frootn_storage, KGN_M2),
    ZAN_FIELD(nstate_struct, 285, frootn_transfer, KGN_M2),
    ZAN_FIELD(nstate_struct, 286, livestemn, KGN_M2),
    ZAN_FIELD(nstate_struct, 287, livestemn_storage, KGN_M2),
    ZAN_FIELD(nstate_struct, 288, livestemn_transfer, KGN_M2),
    ZAN_FIELD(nstate_struct, 289, deadstemn, KGN_M2),
    ZAN_FIELD(nstate_struct, 290, deadstemn_storage, KGN_M2),
    ZAN_FIELD(nstate_struct, 291, deadstemn_transfer, KGN_M2),
    ZAN_FIELD(nstate_struct, 292, livecrootn, KGN_M2),
    ZAN_FIELD(nstate_struct, 293, livecrootn_storage, KGN_M2),
    ZAN_FIELD(nstate_struct, 294, livecrootn_transfer, KGN_M2),
    ZAN_FIELD(nstate_struct, 295, deadcrootn, KGN_M2),
    ZAN_FIELD(nstate_struct, 296, deadcrootn_storage, KGN_M2),
    ZAN_FIELD(nstate_struct, 297, deadcrootn_transfer, KGN_M2),
    ZAN_FIELD(nstate_struct, 298, cwdn, KGN_M2),
    ZAN_FIELD(nstate_struct, 299, litr1n, KGN_M2),
    ZAN_FIELD(nstate_struct, 300, litr2n, KGN_M2),
    ZAN_FIELD(nstate_struct, 301, litr3n, KGN_M2),
    ZAN_FIELD(nstate_struct, 302, litr4n, KGN_M2),
    ZAN_FIELD(nstate_struct, 303, soil1n, KGN_M2),
    ZAN_FIELD(nstate_struct, 304, soil2n, KGN_M2),
    ZAN_FIELD(nstate_struct, 305, soil3n, KGN_M2),
    ZAN_FIELD(nstate_struct, 306, soil4n, KGN_M2),
    ZAN_FIELD(nstate_struct, 307, sminn_RZ, KGN_M2),
    ZAN_FIELD(nstate_struct, 308, retransn, KGN_M2),
    ZAN_FIELD(nstate_struct, 309, npool, KGN_M2),
    ZAN_FIELD(nstate_struct, 310, nfix_src, KGN_M2),
    ZAN_FIELD(nstate_struct, 311, ndep_src, KGN_M2),
    ZAN_FIELD(nstate_struct, 312, nleached_snk, KGN_M2),
    ZAN_FIELD(nstate_struct, 313, nvol_snk, KGN_M2),
    ZAN_FIELD(nstate_struct, 314, fire_snk, KGN_M2),
    ZAN_FIELD(nstate_struct, 315, THNsnk, KGN_M2),
    ZAN_FIELD(nstate_struct, 316, MOWsnk, KGN_M2),
    ZAN_FIELD(nstate_struct, 317, GRZsnk, KGN_M2),
    ZAN_FIELD(nstate_struct, 318, GRZsrc, KGN_M2),
    ZAN_FIELD(nstate_struct, 319, HRVsnk, KGN_M2),
    ZAN_FIELD(nstate_struct, 320, HRVsrc, KGN_M2),
    ZAN_FIELD(nstate_struct, 321, PLGsnk, KGN_M2),
    ZAN_FIELD(nstate_struct, 322, PLGsrc, KGN_M2),
    ZAN_FIELD(nstate_struct, 323, PLTsrc, KGN_M2),
    ZAN_FIELD(nstate_struct, 324, FRZsrc, KGN_M2),
    ZAN_FIELD(nstate_struct, 325, SNSCsnk, KGN_M2),
    ZAN_FIELD(nstate_struct, 326, SNSCsrc, KGN_M2),
    ZAN_FIELD(nstate_struct, 327, BNDRYsrc, KGN_M2),
    ZAN_FIELD(nstate_struct, 328, ndiffused_snk, KGN_M2),
    ZAN_FIELD(nstate_struct, 329, STDBn, KGN_M2),
    ZAN_FIELD(nstate_struct, 330, CTDBn, KGN_M2),
    // code 614
    ZAN_FIELD(nstate_struct, 614, sum_ndemand, KGN_M2_D),
    // code 616
    ZAN_FIELD(nstate_struct, 616, PLG_npool, KGN_M2),
};

// 124 entries in two runs, because code 432 names nothing. Position in the table therefore stops
// matching the code after 431: the entry that follows it is 433. The nitrous oxide entries 461 to
// 463 are in milligrams, and the last entry, 464, returns to kgN.
constexpr coded_field<nflux_struct> nflux_codes[] = {
    // codes 340 to 431
    ZAN_FIELD(nflux_struct, 340, m_leafn_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 341, m_leafn_to_litr2n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 342, m_leafn_to_litr3n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 343, m_leafn_to_litr4n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 344, m_frootn_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 345, m_frootn_to_litr2n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 346, m_frootn_to_litr3n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 347, m_frootn_to_litr4n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 348, m_leafn_storage_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 349, m_frootn_storage_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 350, m_livestemn_storage_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 351, m_deadstemn_storage_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 352, m_livecrootn_storage_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 353, m_deadcrootn_storage_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 354, m_leafn_transfer_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 355, m_frootn_transfer_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 356, m_livestemn_transfer_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 357, m_deadstemn_transfer_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 358, m_livecrootn_transfer_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 359, m_deadcrootn_transfer_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 360, m_livestemn_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 361, m_livestemn_to_cwdn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 362, m_deadstemn_to_cwdn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 363, m_livecrootn_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 364, m_livecrootn_to_cwdn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 365, m_deadcrootn_to_cwdn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 366, m_retransn_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 367, m_leafn_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 368, m_frootn_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 369, m_leafn_storage_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 370, m_frootn_storage_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 371, m_livestemn_storage_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 372, m_deadstemn_storage_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 373, m_livecrootn_storage_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 374, m_deadcrootn_storage_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 375, m_leafn_transfer_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 376, m_frootn_transfer_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 377, m_livestemn_transfer_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 378, m_deadstemn_transfer_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 379, m_livecrootn_transfer_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 380, m_deadcrootn_transfer_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 381, m_livestemn_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 382, m_deadstemn_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 383, m_livecrootn_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 384, m_deadcrootn_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 385, m_retransn_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 386, m_litr1n_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 387, m_litr2n_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 388, m_litr3n_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 389, m_litr4n_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 390, m_cwdn_to_fire, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 391, leafn_transfer_to_leafn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 392, frootn_transfer_to_frootn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 393, livestemn_transfer_to_livestemn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 394, deadstemn_transfer_to_deadstemn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 395, livecrootn_transfer_to_livecrootn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 396, deadcrootn_transfer_to_deadcrootn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 397, leafn_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 398, leafn_to_litr2n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 399, leafn_to_litr3n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 400, leafn_to_litr4n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 401, leafn_to_retransn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 402, frootn_to_litr1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 403, frootn_to_litr2n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 404, frootn_to_litr3n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 405, frootn_to_litr4n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 406, ndep_to_sminn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 407, nfix_to_sminn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 408, cwdn_to_litr2n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 409, cwdn_to_litr3n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 410, cwdn_to_litr4n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 411, litr1n_to_soil1n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 412, sminn_to_soil1n_l1, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 413, litr2n_to_soil2n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 414, sminn_to_soil2n_l2, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 415, litr3n_to_litr2n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 416, litr4n_to_soil3n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 417, sminn_to_soil3n_l4, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 418, soil1n_to_soil2n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 419, sminn_to_soil2n_s1, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 420, soil2n_to_soil3n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 421, sminn_to_soil3n_s2, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 422, soil3n_to_soil4n, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 423, sminn_to_soil4n_s3, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 424, soil4n_to_sminn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 425, sminn_to_nvol_l1s1, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 426, sminn_to_nvol_l2s2, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 427, sminn_to_nvol_l4s3, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 428, sminn_to_nvol_s1s2, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 429, sminn_to_nvol_s2s3, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 430, sminn_to_nvol_s3s4, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 431, sminn_to_nvol_s4, KGN_M2_D),
    // codes 433 to 464
    ZAN_FIELD(nflux_struct, 433, retransn_to_npool, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 434, sminn_to_npool, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 435, npool_to_leafn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 436, npool_to_leafn_storage, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 437, npool_to_frootn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 438, npool_to_frootn_storage, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 439, npool_to_livestemn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 440, npool_to_livestemn_storage, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 441, npool_to_deadstemn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 442, npool_to_deadstemn_storage, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 443, npool_to_livecrootn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 444, npool_to_livecrootn_storage, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 445, npool_to_deadcrootn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 446, npool_to_deadcrootn_storage, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 447, leafn_storage_to_leafn_transfer, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 448, frootn_storage_to_frootn_transfer, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 449, livestemn_storage_to_livestemn_transfer, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 450, deadstemn_storage_to_deadstemn_transfer, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 451, livecrootn_storage_to_livecrootn_transfer, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 452, deadcrootn_storage_to_deadcrootn_transfer, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 453, livestemn_to_deadstemn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 454, livestemn_to_retransn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 455, livecrootn_to_deadcrootn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 456, livecrootn_to_retransn, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 457, STDBn_to_GRZ, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 458, STDBn_to_HRV, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 459, STDBn_to_PLG, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 460, STDBn_to_MOW, KGN_M2_D),
    ZAN_FIELD(nflux_struct, 461, N2O_flux_soil, MG_M2_D),
    ZAN_FIELD(nflux_struct, 462, N2O_flux_GRZ, MG_M2_D),
    ZAN_FIELD(nflux_struct, 463, N2O_flux_FRZ, MG_M2_D),
    ZAN_FIELD(nflux_struct, 464, nplus, KGN_M2_D),
};

// Counts of days, held as double like all the other mapped fields, since coded_field can only
// point to a double. Codes 485 to 499 after them are empty.
constexpr coded_field<phenology_struct> phenology_codes[] = {
    // codes 480 to 484
    ZAN_FIELD(phenology_struct, 480, remdays_curgrowth, DAYS),
    ZAN_FIELD(phenology_struct, 481, remdays_transfer, DAYS),
    ZAN_FIELD(phenology_struct, 482, remdays_litfall, DAYS),
    ZAN_FIELD(phenology_struct, 483, predays_transfer, DAYS),
    ZAN_FIELD(phenology_struct, 484, predays_litfall, DAYS),
};

// 51 entries with a hole at 523 to 525. Water content appears twice: as the average at code 516
// and by layer at 546 to 552, where the code is 546 plus the layer index, so layer 4 is code 550.
// The multipliers marked NONE have no unit and print as "-".
constexpr coded_field<epvar_struct> epvar_codes[] = {
    // codes 500 to 522
    ZAN_FIELD(epvar_struct, 500, day_leafc_litfall_increment, KGC_M2_D),
    ZAN_FIELD(epvar_struct, 501, day_frootc_litfall_increment, KGC_M2_D),
    ZAN_FIELD(epvar_struct, 502, day_livestemc_turnover_increment, KGC_M2_D),
    ZAN_FIELD(epvar_struct, 503, day_livecrootc_turnover_increment, KGC_M2_D),
    ZAN_FIELD(epvar_struct, 504, annmax_leafc, KGC_M2),
    ZAN_FIELD(epvar_struct, 505, annmax_frootc, KGC_M2),
    ZAN_FIELD(epvar_struct, 506, annmax_livestemc, KGC_M2),
    ZAN_FIELD(epvar_struct, 507, annmax_livecrootc, KGC_M2),
    ZAN_FIELD(epvar_struct, 508, dsr, DAYS),
    ZAN_FIELD(epvar_struct, 509, proj_lai, M2_M2),
    ZAN_FIELD(epvar_struct, 510, all_lai, M2_M2),
    ZAN_FIELD(epvar_struct, 511, plaisun, M2_M2),
    ZAN_FIELD(epvar_struct, 512, plaishade, M2_M2),
    ZAN_FIELD(epvar_struct, 513, sun_proj_sla, M2_KGC),
    ZAN_FIELD(epvar_struct, 514, shade_proj_sla, M2_KGC),
    ZAN_FIELD(epvar_struct, 515, psi_avg, MPA),
    ZAN_FIELD(epvar_struct, 516, vwc_avg, M3_M3),
    ZAN_FIELD(epvar_struct, 517, dlmr_area_sun, UMOL_M2_S),
    ZAN_FIELD(epvar_struct, 518, dlmr_area_shade, UMOL_M2_S),
    ZAN_FIELD(epvar_struct, 519, gl_t_wv_sun, M_S),
    ZAN_FIELD(epvar_struct, 520, gl_t_wv_shade, M_S),
    ZAN_FIELD(epvar_struct, 521, assim_sun, UMOL_M2_S),
    ZAN_FIELD(epvar_struct, 522, assim_shade, UMOL_M2_S),
    // codes 526 to 553
    ZAN_FIELD(epvar_struct, 526, daily_gross_nmin, KGN_M2_D),
    ZAN_FIELD(epvar_struct, 527, daily_gross_nimmob, KGN_M2_D),
    ZAN_FIELD(epvar_struct, 528, daily_net_nmin, KGN_M2_D),
    ZAN_FIELD(epvar_struct, 529, m_tmin, NONE),
    ZAN_FIELD(epvar_struct, 530, m_soilstress, NONE),
    ZAN_FIELD(epvar_struct, 531, max_conduct, M_S),
    ZAN_FIELD(epvar_struct, 532, m_ppfd_sun, NONE),
    ZAN_FIELD(epvar_struct, 533, m_ppfd_shade, NONE),
    ZAN_FIELD(epvar_struct, 534, m_vpd, NONE),
    ZAN_FIELD(epvar_struct, 535, m_final_sun, NONE),
    ZAN_FIELD(epvar_struct, 536, m_final_shade, NONE),
    ZAN_FIELD(epvar_struct, 537, gl_bl, M_S),
    ZAN_FIELD(epvar_struct, 538, gl_c, M_S),
    ZAN_FIELD(epvar_struct, 539, gl_s_sun, M_S),
    ZAN_FIELD(epvar_struct, 540, gl_s_shade, M_S),
    ZAN_FIELD(epvar_struct, 541, gl_e_wv, M_S),
    ZAN_FIELD(epvar_struct, 542, gl_sh, M_S),
    ZAN_FIELD(epvar_struct, 543, gc_e_wv, M_S),
    ZAN_FIELD(epvar_struct, 544, gc_sh, M_S),
    ZAN_FIELD(epvar_struct, 545, ytd_maxplai, M2_M2),
    ZAN_LAYER(epvar_struct, 546, vwc, 0, M3_M3),
    ZAN_LAYER(epvar_struct, 547, vwc, 1, M3_M3),
    ZAN_LAYER(epvar_struct, 548, vwc, 2, M3_M3),
    ZAN_LAYER(epvar_struct, 549, vwc, 3, M3_M3),
    ZAN_LAYER(epvar_struct, 550, vwc, 4, M3_M3),
    ZAN_LAYER(epvar_struct, 551, vwc, 5, M3_M3),
    ZAN_LAYER(epvar_struct, 552, vwc, 6, M3_M3),
    ZAN_FIELD(epvar_struct, 553, n_limitation, NONE),
};

// The only table whose numbers aren't final codes. It is entered twice in code_groups, so each
// line here yields two output codes, and adding one line raises the number of used codes by two.
// An offset of 30 or more would run the sunlit group into the shaded one, which starts at 590.
// With a base of 0 these offsets would clash with the meteorological codes 0 to 19 and the build
// would stop.
constexpr coded_field<psn_struct> psn_codes[] = {
    // offsets from the first code of the leaf class: sunlit 560 to 579, shaded 590 to 609
    ZAN_FIELD(psn_struct, 0, pa, PA),           ZAN_FIELD(psn_struct, 1, co2, PPM),
    ZAN_FIELD(psn_struct, 2, t, DEGC),          ZAN_FIELD(psn_struct, 3, lnc, KGN_M2),
    ZAN_FIELD(psn_struct, 4, flnr, NONE),       ZAN_FIELD(psn_struct, 5, ppfd, UMOL_M2_S),
    ZAN_FIELD(psn_struct, 6, g, UMOL_M2_S_PA),  ZAN_FIELD(psn_struct, 7, dlmr, UMOL_M2_S),
    ZAN_FIELD(psn_struct, 8, Ci, PA),           ZAN_FIELD(psn_struct, 9, O2, PA),
    ZAN_FIELD(psn_struct, 10, Ca, PA),          ZAN_FIELD(psn_struct, 11, gamma, PA),
    ZAN_FIELD(psn_struct, 12, Kc, PA),          ZAN_FIELD(psn_struct, 13, Ko, PA),
    ZAN_FIELD(psn_struct, 14, Vmax, UMOL_M2_S), ZAN_FIELD(psn_struct, 15, Jmax, UMOL_M2_S),
    ZAN_FIELD(psn_struct, 16, J, UMOL_M2_S),    ZAN_FIELD(psn_struct, 17, Av, UMOL_M2_S),
    ZAN_FIELD(psn_struct, 18, Aj, UMOL_M2_S),   ZAN_FIELD(psn_struct, 19, A, UMOL_M2_S),
};

// 35 entries, 3 before and 32 after the codes 614 to 618, which are held by the nitrogen and
// carbon state tables. The daily_ and Cchange_ fields are rates per day, while the cum_ fields are
// accumulated amounts. The last one, cum_ET, is water in kg/m2 and not carbon.
constexpr coded_field<summary_struct> summary_codes[] = {
    // codes 611 to 613
    ZAN_FIELD(summary_struct, 611, daily_N2O, KGN_M2_D),
    ZAN_FIELD(summary_struct, 612, azan, KGC_M2),
    ZAN_FIELD(summary_struct, 613, cum_npp_ann, KGC_M2),
    // codes 619 to 650
    ZAN_FIELD(summary_struct, 619, daily_nbp, KGC_M2_D),
    ZAN_FIELD(summary_struct, 620, daily_npp, KGC_M2_D),
    ZAN_FIELD(summary_struct, 621, daily_nep, KGC_M2_D),
    ZAN_FIELD(summary_struct, 622, daily_nee, KGC_M2_D),
    ZAN_FIELD(summary_struct, 623, daily_gpp, KGC_M2_D),
    ZAN_FIELD(summary_struct, 624, daily_mr, KGC_M2_D),
    ZAN_FIELD(summary_struct, 625, daily_gr, KGC_M2_D),
    ZAN_FIELD(summary_struct, 626, daily_hr, KGC_M2_D),
    ZAN_FIELD(summary_struct, 627, daily_fire, KGC_M2_D),
    ZAN_FIELD(summary_struct, 628, cum_npp, KGC_M2),
    ZAN_FIELD(summary_struct, 629, cum_nep, KGC_M2),
    ZAN_FIELD(summary_struct, 630, cum_nee, KGC_M2),
    ZAN_FIELD(summary_struct, 631, cum_gpp, KGC_M2),
    ZAN_FIELD(summary_struct, 632, cum_mr, KGC_M2),
    ZAN_FIELD(summary_struct, 633, cum_gr, KGC_M2),
    ZAN_FIELD(summary_struct, 634, cum_hr, KGC_M2),
    ZAN_FIELD(summary_struct, 635, cum_fire, KGC_M2),
    ZAN_FIELD(summary_struct, 636, vegc, KGC_M2),
    ZAN_FIELD(summary_struct, 637, litrc, KGC_M2),
    ZAN_FIELD(summary_struct, 638, soilc, KGC_M2),
    ZAN_FIELD(summary_struct, 639, soiln, KGN_M2),
    ZAN_FIELD(summary_struct, 640, daily_litfallc, KGC_M2_D),
    ZAN_FIELD(summary_struct, 641, Cchange_MOW, KGC_M2_D),
    ZAN_FIELD(summary_struct, 642, Cchange_HRV, KGC_M2_D),
    ZAN_FIELD(summary_struct, 643, Cchange_PLG, KGC_M2_D),
    ZAN_FIELD(summary_struct, 644, Cchange_GRZ, KGC_M2_D),
    ZAN_FIELD(summary_struct, 645, Cchange_FRZ, KGC_M2_D),
    ZAN_FIELD(summary_struct, 646, Cchange_PLT, KGC_M2_D),
    ZAN_FIELD(summary_struct, 647, Cchange_SNSC, KGC_M2_D),
    ZAN_FIELD(summary_struct, 648, daily_sr, KGC_M2_D),
    ZAN_FIELD(summary_struct, 649, daily_tr, KGC_M2_D),
    ZAN_FIELD(summary_struct, 650, cum_ET, KG_M2),
};
#undef ZAN_FIELD
#undef ZAN_LAYER

// The codes of one record instance: the record's table and the number added to its codes.
template <class R> struct code_group {
    // A label for readers of the list, not looked up anywhere in this code. The two leaf groups
    // have the same record type and the same field names, so the words "sunlit" and "shaded" in it
    // are what separates code 575 from code 605. Like the units, it must contain no comma.
    const char *record; // record name in the list of codes
    // Leaf groups use 560 and 590; the other groups use 0 because their tables hold final codes.
    int base;           // added to every code of the table
    // A view that owns nothing. It refers to one of the namespace-level tables above, which exist
    // for the whole run, so a group can be copied freely.
    std::span<const coded_field<R>> fields;
};

// Every record the map refers to, in the order of output_map_init's record arguments. The
// sunlit and the shaded leaves share one table at two bases.
constexpr auto code_groups =
    std::make_tuple(code_group<metvar_struct>{"metvar_struct", 0, metvar_codes},
                    code_group<wstate_struct>{"wstate_struct", 0, wstate_codes},
                    code_group<wflux_struct>{"wflux_struct", 0, wflux_codes},
                    code_group<cstate_struct>{"cstate_struct", 0, cstate_codes},
                    code_group<cflux_struct>{"cflux_struct", 0, cflux_codes},
                    code_group<nstate_struct>{"nstate_struct", 0, nstate_codes},
                    code_group<nflux_struct>{"nflux_struct", 0, nflux_codes},
                    code_group<phenology_struct>{"phenology_struct", 0, phenology_codes},
                    code_group<epvar_struct>{"epvar_struct", 0, epvar_codes},
                    code_group<psn_struct>{"psn_struct sunlit", 560, psn_codes},
                    code_group<psn_struct>{"psn_struct shaded", 590, psn_codes},
                    code_group<summary_struct>{"summary_struct", 0, summary_codes});

// What a code names, for the validity check and the list of codes; all null when empty.
struct code_info {
    // Points to the label of the group that claimed the code and is set together with the name and
    // unit, so testing the name is enough to know that all three are present.
    const char *record = nullptr;
    // The marker for "in use": both output_code_valid and the duplicate check in add_group test
    // this member against null.
    const char *name = nullptr;
    const char *unit = nullptr;
};

// The flattened form of all groups, indexed by output code. It carries its own check results
// because the function that fills it can't issue a readable compile error itself; the static
// assertions after build_code_table turn the two results into messages.
struct code_table {
    // Value-initialised, so a code that no table mentions keeps three null pointers and reads as
    // empty.
    std::array<code_info, N_OUTVARS> codes{};
    int used = 0;      // codes that name a field
    bool sound = true; // every code in range and used once, every entry one kind of field
};

// Enters one group into the table and checks every line of it on the way. It handles a single
// record type, so build_code_table calls it once per group, and a clash between two groups is
// found when the later one meets a slot that the earlier one has filled.
template <class R> constexpr void add_group(code_table &table, const code_group<R> &group)
{
    for (const coded_field<R> &f : group.fields) {
        // The final code, by the same sum that fill_group uses later. The two must stay alike: the
        // range and uniqueness proved here are what allows fill_group to index without a check.
        const int code = group.base + f.code;
        // True when exactly one of the two member pointers is set. With both null the comparison
        // is false != false, and with both set it is true != true; each gives false, and the entry
        // is rejected.
        const bool one_kind = (f.scalar != nullptr) != (f.layers != nullptr);
        // The range tests on the code stand before the array access on purpose. The conditions are
        // evaluated left to right and stop at the first true one, so a code of -1 or N_OUTVARS
        // never reaches the index in the last condition. That last condition finds duplicates: a
        // slot that already has a name belongs to an earlier entry.
        if (code < 0 || code >= N_OUTVARS || !one_kind || f.layer < 0 || f.layer >= N_SOILLAYERS ||
            table.codes[static_cast<std::size_t>(code)].name != nullptr) {
            // One bad entry is enough to fail the build, and nothing sets the flag back to true.
            table.sound = false;
            // The rejected entry is left out and the loop goes on. For a duplicate this means that
            // the first entry keeps the code and the count doesn't rise, so the count assertion
            // can fail along with the other one.
            continue;
        }
        table.codes[static_cast<std::size_t>(code)] = {group.record, f.name, f.unit};
        ++table.used;
    }
}

// Starts from an empty table and applies add_group to each element of code_groups. It is constexpr
// so that its result can feed the static assertions.
constexpr code_table build_code_table()
{
    code_table table;
    // The groups have different types, one per record, so an ordinary loop can't run over them.
    // std::apply unpacks the tuple into the generic lambda, and the fold over the comma operator
    // calls add_group for each group from left to right. The table is captured by reference; a
    // copy would lose the entries.
    std::apply([&table](const auto &...group) { (add_group(table, group), ...); }, code_groups);
    return table;
}

// Being constexpr, the table is computed by the compiler and is ready before any code runs, so
// output_code_valid can be called at any time, even before output_map_init.
constexpr code_table output_codes = build_code_table();
// Reports that something is wrong but not which entry. After an edit, compare the new code with
// all tables and, for the leaf table, with both 560 plus the offset and 590 plus the offset.
static_assert(output_codes.sound, "an output code is out of range, used twice or malformed");
// Catches what the first assertion can't see, a line removed or added by mistake. A deliberate
// addition has to raise N_USED_CODES as well: one new summary field makes it 573, one new leaf
// field makes it 574, as that table is counted for both leaf classes.
static_assert(output_codes.used == N_USED_CODES, "the output code tables lost or gained a code");

// Writes the addresses of one record's fields into the map at their codes. The map holds pointers
// into the caller's record and not values, so later reads see whatever the record contains at that
// moment. The record must therefore outlive the map's use and stay where it is; after a record has
// been moved or copied elsewhere, the map has to be filled again.
template <class R>
void fill_group(output_map_type &output_map, const code_group<R> &group, const R &record)
{
    for (const coded_field<R> &f : group.fields) {
        // Picks the address by the kind of entry. Testing the scalar pointer alone is sufficient
        // because the build has proved that an entry without it has the layers pointer. The inner
        // parentheses are needed: indexing binds more tightly than the .* operator, so without
        // them the index would be applied to the member pointer instead of the array.
        const double *target = f.scalar != nullptr
                                   ? &(record.*f.scalar)
                                   : &(record.*f.layers)[static_cast<std::size_t>(f.layer)];
        const int code = group.base + f.code; // in range: checked when the table is built
        // No slot is written twice within one output_map_init call, because two entries with the
        // same final code would have stopped the build. The order of the groups therefore doesn't
        // affect the result.
        output_map[static_cast<std::size_t>(code)] = target;
    }
}

} // namespace

// Tells whether a number may be used as an output code; read_codes applies it to every code listed
// in the control file. A true result also means that the slot holds a real address once
// output_map_init has run, because both are derived from the same groups. Negative numbers,
// numbers from N_OUTVARS upwards and gaps such as 33 or 432 give false.
bool output_code_valid(int code)
{
    // Range first, then the lookup: the number comes from user input, and the short circuit keeps
    // an out-of-range value from being used as an index.
    return code >= 0 && code < N_OUTVARS &&
           output_codes.codes[static_cast<std::size_t>(code)].name != nullptr;
}

// Gives the field name of a code, or null for a code that names nothing, so a caller has to test
// the result before printing it. The text is static and must not be freed. A name is not unique:
// 575 and 605 both return "Jmax", and layer fields include their index, as in "vwc[4]" for code
// 550.
const char *output_code_name(int code)
{
    return output_code_valid(code) ? output_codes.codes[static_cast<std::size_t>(code)].name
                                   : nullptr;
}

// Points every used code at its field in the given records and leaves the others null. The records
// are taken by reference and only their addresses are kept, so one call is enough as long as the
// same objects are updated in place. The two leaf records have the same type, so swapping them in
// a call compiles and silently exchanges codes 560 to 579 with 590 to 609.
int output_map_init(output_map_type &output_map, const metvar_struct &metv, const wstate_struct &ws,
                    const wflux_struct &wf, const cstate_struct &cs, const cflux_struct &cf,
                    const nstate_struct &ns, const nflux_struct &nf, const phenology_struct &phen,
                    const epvar_struct &epv, const psn_struct &psn_sun, const psn_struct &psn_shade,
                    const summary_struct &summary)
{
    // Clears the whole map first, so that unused codes are null and no pointer from an earlier
    // call with other records remains.
    output_map.fill(nullptr);
    // std::tie makes a tuple of references. A tuple of values, as from std::make_tuple, would copy
    // the records, and the map would then point into copies that vanish when this function
    // returns. The order must be that of code_groups, since the two tuples are matched by
    // position.
    const auto records =
        std::tie(metv, ws, wf, cs, cf, ns, nf, phen, epv, psn_sun, psn_shade, summary);
    constexpr std::size_t n_groups = std::tuple_size_v<decltype(code_groups)>;
    // Guards against adding a record to one tuple and not to the other. A wrong order is mostly
    // caught as well, because fill_group needs the group and the record to be of the same type;
    // only the two leaf records can change places unnoticed.
    static_assert(std::tuple_size_v<decltype(records)> == n_groups);
    // Walks both tuples in step. The index sequence 0 to n_groups - 1 is deduced as the pack I,
    // and the fold expands to one fill_group call per index, each with the group and the record at
    // that position. A run-time loop index wouldn't do, because std::get needs a constant and each
    // call has a different type.
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (fill_group(output_map, std::get<I>(code_groups), std::get<I>(records)), ...);
    }
    (std::make_index_sequence<n_groups>{});
    // There is no failing path: whatever could be wrong with the tables has been settled by the
    // compiler.
    return 0;
}

// Builds the list of codes as text, one row per used code. It reads the compile-time table only,
// so it needs no records and no filled map. Typical rows are "0,metvar_struct,prcp,kg/m2" and
// "654,metvar_struct,tsoil[3],degC".
std::string output_codes_csv()
{
    std::string csv = "code,record,field,unit\n";
    // Going by code and not by table gives rows in ascending order even where tables interleave:
    // 613 from the summary record is followed by 614 from the nitrogen state and 615 from the
    // carbon state.
    for (int code = 0; code < N_OUTVARS; ++code) {
        const code_info &info = output_codes.codes[static_cast<std::size_t>(code)];
        // Skipping empty codes leaves gaps in the first column, so a reader of the list must use
        // that column and not the row number as the code. The test also keeps a null pointer from
        // being appended to the string below.
        if (info.name == nullptr) {
            continue;
        }
        // Room enough for any 32-bit int: at most 11 characters with the sign, plus the
        // terminating zero.
        char number[16];
        std::snprintf(number, sizeof number, "%d", code);
        csv += number;
        csv += ',';
        csv += info.record;
        csv += ',';
        // Fields are appended without quotes or escaping. This holds because member names can't
        // contain a comma, and the brackets of a layer name need no quoting.
        csv += info.name;
        csv += ',';
        csv += info.unit;
        csv += '\n';
    }
    return csv;
}

} // namespace zan
