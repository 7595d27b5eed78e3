// Whole-run weather arrays. Until the weather records are read here, reading fails.
#include "zan/console.h"
#include "zan/io.h"

namespace zan {

int metarr_init(file &metf, metarr_struct &metarr, const climchange_struct &scc,
                const siteconst_struct &sitec, int nyears)
{
    (void)metf;
    (void)metarr;
    (void)scc;
    (void)sitec;
    (void)nyears;
    con_print("Error reading year field: metarr_init()\n");
    return 1;
}

} // namespace zan
