// Physical constants and fixed dimensions shared by the whole model.
#pragma once

namespace zan {

// Calendar and column dimensions
inline constexpr int NDAYS_OF_YEAR = 365; // every simulated year has 365 days
inline constexpr int N_SOILLAYERS = 7;    // soil layers, index 0 at the top
inline constexpr int N_MGMDAYS = 7;       // events per management operation and year
inline constexpr int N_OUTVARS = 700;     // size of the output variable map
inline constexpr double NODATA = -9999.0; // marker of an optional value not given

// Time
inline constexpr double SEC_PER_DAY = 86400.0; // s/d
inline constexpr double SEC_PER_HOUR = 3600.0; // s/h

} // namespace zan
