// Steps of the ecophysiological constants reader shared by its source files: the litter
// quality of each litter type (labile, unshielded and shielded cellulose, lignin) and the
// optional files of annually varying onset, offset, whole-plant mortality and maximum
// stomatal conductance.
#pragma once

#include <vector>

#include "zan/run_records.h"

namespace zan {

// The litter types whose quality is given as a labile and a cellulose proportion.
enum class litter_type { leaf, froot, fruit, softstem };

// Litter fractions of one litter type from its labile and cellulose proportions: lignin is
// the rest, and the cellulose is split into an unshielded and a lignin-shielded part by the
// lignin to cellulose ratio. Fails (with its message) on negative proportions or when
// labile and cellulose together exceed the whole litter.
[[nodiscard]] int litter_fractions(litter_type type, double labile, double cellulose, double &flab,
                                   double &fucel, double &fscel, double &flig);

// Dead wood fractions from its cellulose proportion (the rest is lignin; no labile part).
[[nodiscard]] int deadwood_fractions(double cellulose, double &fucel, double &fscel, double &flig);

// The parameters that may vary from year to year, each from its own optional file.
enum class annual_parameter { SGS, EGS, WPM, MSC };

// Looks in the working directory for the parameter's annual file (the transient variant in
// a spin-up run) and, when it exists and `usable` is non-zero, reads one value per simulation
// year into `values` and sets `flag` to 1. A missing file is not an error: `flag` is 0 and
// `values` empty.
[[nodiscard]] int epc_annual_file(annual_parameter param, const control_struct &ctrl, int usable,
                                  int &flag, std::vector<double> &values);

} // namespace zan
