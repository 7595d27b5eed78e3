// The output variable map: variable codes 0 to 699, each empty or naming one double field of
// the run driver's records. One table of codes gives the map, the validity check of the
// output sections and the published list of codes.
#pragma once

#include <string>

#include "zan/canopy_records.h"
#include "zan/carbon_records.h"
#include "zan/nitrogen_records.h"
#include "zan/output_records.h"
#include "zan/phenology_records.h"
#include "zan/water_records.h"

namespace zan {

// True when `code` lies in 0 to 699 and names a variable of the output map.
[[nodiscard]] bool output_code_valid(int code);

// The field name of a used code as the list of codes shows it ("proj_lai", "soilw[2]"); null
// for a code that names no variable.
[[nodiscard]] const char *output_code_name(int code);

// Empties all entries of `output_map`, then points every used code at its field in the given
// records. The records must stay where they are for as long as the map is used.
[[nodiscard]] int output_map_init(output_map_type &output_map, const metvar_struct &metv,
                                  const wstate_struct &ws, const wflux_struct &wf,
                                  const cstate_struct &cs, const cflux_struct &cf,
                                  const nstate_struct &ns, const nflux_struct &nf,
                                  const phenology_struct &phen, const epvar_struct &epv,
                                  const psn_struct &psn_sun, const psn_struct &psn_shade,
                                  const summary_struct &summary);

// The list of used codes as CSV text: a header line "code,record,field,unit", then one line
// per code in ascending order.
std::string output_codes_csv();

} // namespace zan
