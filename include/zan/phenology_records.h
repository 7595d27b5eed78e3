// Records of phenology: the whole-run day arrays of the growth, transfer and litterfall
// periods with the onset and offset day of every phenological year, the day's phenological
// signals, and the parameters of the growing season index.
#pragma once

#include <vector>

#include "zan/file.h"

namespace zan {

// Whole-run phenology, decided before the first day. The day arrays hold metyears * 365
// entries indexed by metyr * 365 + yday; the onset and offset arrays hold metyears + 1
// entries (the last one serves the extra half-year of southern sites). Counts in days;
// onset and offset are days of the year, -1 for both in a year without growing season.
struct phenarray_struct {
    std::vector<int> remdays_curgrowth; // days remaining in the current growth period
    std::vector<int> remdays_transfer;  // days remaining in the transfer period
    std::vector<int> remdays_litfall;   // days remaining in the litterfall period
    std::vector<int> predays_transfer;  // days of the transfer period already passed
    std::vector<int> predays_litfall;   // days of the litterfall period already passed
    std::vector<int> onday_arr;         // onset day of each phenological year
    std::vector<int> offday_arr;        // offset day of each phenological year
    int southern = 0; // 1: the site lies in the south and its phenological years run from
                      // yday 183 to yday 182 of the next calendar year; 0: calendar years
};

// The day's phenological signals, looked up from phenarray_struct each day. Counts in days.
struct phenology_struct {
    double remdays_curgrowth = 0.0; // days remaining in the current growth period
    double remdays_transfer = 0.0;  // days remaining in the transfer period
    double remdays_litfall = 0.0;   // days remaining in the litterfall period
    double predays_transfer = 0.0;  // days of the transfer period already passed
    double predays_litfall = 0.0;   // days of the litterfall period already passed
    int onday = 0;                  // onset day of today's phenological year
    int offday = 0;                 // offset day of today's phenological year
    int pday = 0; // today's day of the phenological year that onday and offday belong to:
                  // yday in the north, (yday + 182) mod 365 in the south; the day to compare
                  // with onday and offday
};

// Parameters of the growing season index. Each partial index rises linearly from 0 at its
// first limit to 1 at its second. Snow in kg/m2, temperatures in degrees C, vapour pressure
// deficit in Pa, day length in s.
struct GSI_struct {
    int GSI_flag = 0;             // 1: onset and offset from the growing season index
    double snowcover_limit = 0.0; // onset only while the snow cover is at or below this
    double heatsum_limit1 = 0.0;  // heat sum at and below which the heat-sum index is 0
                                  // (degrees C d)
    double heatsum_limit2 = 0.0;  // heat sum at and above which the heat-sum index is 1
                                  // (degrees C d)
    double tmin_limit1 = 0.0;     // minimum temperature below which its index is 0
    double tmin_limit2 = 0.0;     // minimum temperature at and above which its index is 1
    double vpd_limit1 = 0.0;      // vapour pressure deficit above which its index is 0
    double vpd_limit2 = 0.0;      // vapour pressure deficit at and below which its index is 1
    double dayl_limit1 = 0.0;     // day length below which its index is 0
    double dayl_limit2 = 0.0;     // day length at and above which its index is 1
    int n_moving_avg = 0;         // length of the moving window (days)
    double GSI_limit_SGS = 0.0;   // index to be exceeded for onset (-)
    double GSI_limit_EGS = 0.0;   // index to be undershot for offset (-)
    file GSI_file;                // daily diagnostic file of the index
};

} // namespace zan
