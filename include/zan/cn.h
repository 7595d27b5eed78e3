// Carbon-nitrogen cycling routines of the daily step. Every routine returns 0 on success and
// 1 on failure after printing its own message; read-only records come first, outputs last.
#pragma once

#include "zan/carbon_records.h"
#include "zan/site_epc_records.h"
#include "zan/water_records.h"

namespace zan {

// Growth respiration charged on the day's allocation of new carbon to every compartment.
[[nodiscard]] int growth_resp(const epconst_struct &epc, cflux_struct &cf);

// The daily litterfall and live-wood turnover rates of the coming year from this year's
// maxima of the plant pools; called on the last litterfall day of the year.
[[nodiscard]] int annual_rates(const epconst_struct &epc, epvar_struct &epv);

} // namespace zan
