// The zero-valued flux records from which the run drivers reset the day's water, carbon and
// nitrogen fluxes by a record copy.
#include "zan/run.h"

namespace zan {

int make_zero_flux_struct(wflux_struct &wf, cflux_struct &cf, nflux_struct &nf)
{
    wf = wflux_struct{};
    cf = cflux_struct{};
    nf = nflux_struct{};
    return 0;
}

} // namespace zan
