// Litterfall of one organ into the four litter pools: labile, unshielded cellulose, shielded
// cellulose and lignin, by the organ's litter fractions. Litter nitrogen follows the organ's
// C:N; falling leaves first withdraw the nitrogen they hold above the leaf litter C:N into the
// retranslocated pool. Reads the EPC fractions and C:N ratios; overwrites the organ's fluxes.
#include "zan/phenology.h"

namespace zan {

int leaf_litfall(const epconst_struct &epc, double litfallc, cflux_struct &cf, nflux_struct &nf)
{
    const double litfalln = litfallc / epc.leaflitr_cn;
    cf.leafc_to_litr1c = litfallc * epc.leaflitr_flab;
    cf.leafc_to_litr2c = litfallc * epc.leaflitr_fucel;
    cf.leafc_to_litr3c = litfallc * epc.leaflitr_fscel;
    cf.leafc_to_litr4c = litfallc * epc.leaflitr_flig;
    nf.leafn_to_litr1n = litfalln * epc.leaflitr_flab;
    nf.leafn_to_litr2n = litfalln * epc.leaflitr_fucel;
    nf.leafn_to_litr3n = litfalln * epc.leaflitr_fscel;
    nf.leafn_to_litr4n = litfalln * epc.leaflitr_flig;
    nf.leafn_to_retransn = litfallc / epc.leaf_cn - litfalln;
    return 0;
}

int froot_litfall(const epconst_struct &epc, double litfallc, cflux_struct &cf, nflux_struct &nf)
{
    cf.frootc_to_litr1c = litfallc * epc.frootlitr_flab;
    cf.frootc_to_litr2c = litfallc * epc.frootlitr_fucel;
    cf.frootc_to_litr3c = litfallc * epc.frootlitr_fscel;
    cf.frootc_to_litr4c = litfallc * epc.frootlitr_flig;
    nf.frootn_to_litr1n = cf.frootc_to_litr1c / epc.froot_cn;
    nf.frootn_to_litr2n = cf.frootc_to_litr2c / epc.froot_cn;
    nf.frootn_to_litr3n = cf.frootc_to_litr3c / epc.froot_cn;
    nf.frootn_to_litr4n = cf.frootc_to_litr4c / epc.froot_cn;
    return 0;
}

int fruit_litfall(const epconst_struct &epc, double litfallc, cflux_struct &cf, nflux_struct &nf)
{
    cf.fruitc_to_litr1c = litfallc * epc.fruitlitr_flab;
    cf.fruitc_to_litr2c = litfallc * epc.fruitlitr_fucel;
    cf.fruitc_to_litr3c = litfallc * epc.fruitlitr_fscel;
    cf.fruitc_to_litr4c = litfallc * epc.fruitlitr_flig;
    nf.fruitn_to_litr1n = cf.fruitc_to_litr1c / epc.fruit_cn;
    nf.fruitn_to_litr2n = cf.fruitc_to_litr2c / epc.fruit_cn;
    nf.fruitn_to_litr3n = cf.fruitc_to_litr3c / epc.fruit_cn;
    nf.fruitn_to_litr4n = cf.fruitc_to_litr4c / epc.fruit_cn;
    return 0;
}

int softstem_litfall(const epconst_struct &epc, double litfallc, cflux_struct &cf, nflux_struct &nf)
{
    cf.softstemc_to_litr1c = litfallc * epc.softstemlitr_flab;
    cf.softstemc_to_litr2c = litfallc * epc.softstemlitr_fucel;
    cf.softstemc_to_litr3c = litfallc * epc.softstemlitr_fscel;
    cf.softstemc_to_litr4c = litfallc * epc.softstemlitr_flig;
    nf.softstemn_to_litr1n = cf.softstemc_to_litr1c / epc.softstem_cn;
    nf.softstemn_to_litr2n = cf.softstemc_to_litr2c / epc.softstem_cn;
    nf.softstemn_to_litr3n = cf.softstemc_to_litr3c / epc.softstem_cn;
    nf.softstemn_to_litr4n = cf.softstemc_to_litr4c / epc.softstem_cn;
    return 0;
}

} // namespace zan
