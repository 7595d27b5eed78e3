// Releases the whole-run phenology arrays at the end of a run: the five day arrays and the
// onset and offset days of the phenological years. Writes phenarr.
#include "zan/phenology.h"

namespace zan {

int free_phenmem(phenarray_struct &phenarr)
{
    phenarr = phenarray_struct{};
    return 0;
}

} // namespace zan
