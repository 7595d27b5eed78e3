// Reader of the C_STATE and N_STATE sections: the first-year maximum leaf and stem carbon
// (cinit_struct) and the initial woody debris, litter and soil organic carbon (cstate_struct)
// with their nitrogen (nstate_struct): woody debris from the dead-wood C:N, the cellulose and
// lignin litter from the leaf-litter C:N of the ecophysiological constants, the soil pools
// from fixed C:N ratios; labile litter and root-zone mineral nitrogen are read.
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

namespace {

// C:N ratios of the soil organic matter pools (kgC/kgN).
constexpr double SOIL1_CN = 12.0; // fast microbial recycling pool
constexpr double SOIL2_CN = 12.0; // medium microbial recycling pool
constexpr double SOIL3_CN = 10.0; // slow microbial recycling pool
constexpr double SOIL4_CN = 10.0; // recalcitrant pool

// Nitrogen of a pool of `carbon` with the ratio `cn`; no nitrogen for a ratio that is not
// positive.
double nitrogen_of(double carbon, double cn)
{
    return (cn > 0.0) ? carbon / cn : 0.0;
}

int read_line(file &init, double &value, const char *message)
{
    if (scan_value(init, value) != 0) {
        con_print("%s\n", message);
        return 1;
    }
    return 0;
}

int read_cstate(file &init, const epconst_struct &epc, cstate_struct &cs, cinit_struct &cinit,
                nstate_struct &ns)
{
    if (scan_keyword(init, "C_STATE", "Error reading keyword, cstate_init()",
                     "Expecting keyword --> %s in %s\n") != 0 ||
        read_line(init, cinit.max_leafc,
                  "Error reading first-year maximum leaf carbon, cstate_init()") != 0 ||
        read_line(init, cinit.max_stemc,
                  "Error reading first-year maximum stem carbon, cstate_init()") != 0 ||
        read_line(init, cs.cwdc, "Error reading coarse woody debris carbon, cstate_init()") != 0) {
        return 1;
    }
    ns.cwdn = nitrogen_of(cs.cwdc, epc.deadwood_cn);
    if (read_line(init, cs.litr1c, "Error reading litter carbon in labile pool, cstate_init()") !=
            0 ||
        read_line(init, cs.litr2c,
                  "Error reading litter carbon in unshielded cellulose pool, cstate_int()") != 0 ||
        read_line(init, cs.litr3c,
                  "Error reading litter carbon in shielded cellulose pool, cstate_int()") != 0 ||
        read_line(init, cs.litr4c, "Error reading litter carbon in lignin pool, cstate_init()") !=
            0) {
        return 1;
    }
    ns.litr2n = nitrogen_of(cs.litr2c, epc.leaflitr_cn);
    ns.litr3n = nitrogen_of(cs.litr3c, epc.leaflitr_cn);
    ns.litr4n = nitrogen_of(cs.litr4c, epc.leaflitr_cn);
    if (read_line(init, cs.soil1c,
                  "Error reading fast microbial recycling carbon, cstate_init()") != 0) {
        return 1;
    }
    ns.soil1n = cs.soil1c / SOIL1_CN;
    if (read_line(init, cs.soil2c,
                  "Error reading medium microbial recycling carbon, cstate_init()") != 0) {
        return 1;
    }
    ns.soil2n = cs.soil2c / SOIL2_CN;
    if (read_line(init, cs.soil3c,
                  "Error reading slow microbial recycling carbon, cstate_init()") != 0) {
        return 1;
    }
    ns.soil3n = cs.soil3c / SOIL3_CN;
    if (read_line(init, cs.soil4c, "Error reading recalcitrant SOM carbon, cstate_init()") != 0) {
        return 1;
    }
    ns.soil4n = cs.soil4c / SOIL4_CN;
    return 0;
}

int read_nstate(file &init, nstate_struct &ns)
{
    if (scan_keyword(init, "N_STATE", "Error reading keyword, nstate_init()",
                     "Expecting keyword --> %s in %s\n") != 0 ||
        read_line(init, ns.litr1n,
                  "Error reading litter nitrogen in labile pool, cnstate_init()") != 0 ||
        read_line(init, ns.sminn_RZ, "Error reading soil mineral nitrogen, nstate_init()") != 0) {
        return 1;
    }
    return 0;
}

} // namespace

int cnstate_init(file &init, const epconst_struct &epc, cstate_struct &cs, cinit_struct &cinit,
                 nstate_struct &ns)
{
    if (read_cstate(init, epc, cs, cinit, ns) != 0 || read_nstate(init, ns) != 0) {
        return 1;
    }
    return 0;
}

} // namespace zan
