// Start of a run or phase: the run-long sources and sinks of water, carbon and nitrogen, the
// management transport and pool accumulators, the balance errors and the cumulative and
// management sums of the summary start again from zero. Pools are left as they are.
#include <cstddef>

#include "zan/run.h"

namespace zan {
namespace {

using W = wstate_struct;
using C = cstate_struct;
using N = nstate_struct;
using S = summary_struct;

// Pointers to members let one loop clear fields that are scattered through the record. A field
// absent from its table silently keeps its old value into the next run or phase, so a new running
// sum in the water record needs an entry here.
constexpr double W::*water_accumulators[] = {
    &W::prcp_src,          &W::soilevap_snk,   &W::snowsubl_snk,    &W::canopyevap_snk,
    &W::pondwevap_snk,     &W::trans_snk,      &W::runoff_snk,      &W::deeppercolation_snk,
    &W::deepdiffusion_snk, &W::deeptrans_src,  &W::groundwater_src, &W::pondwater_src,
    &W::canopyw_THNsnk,    &W::canopyw_MOWsnk, &W::canopyw_HRVsnk,  &W::canopyw_PLGsnk,
    &W::canopyw_GRZsnk,    &W::IRGsrc,         &W::balanceERR,
};

// The carried-off amounts of thinning are cleared like those of mowing and harvesting.
constexpr double C::*carbon_accumulators[] = {
    &C::psnsun_src,      &C::psnshade_src,     &C::leaf_mr_snk,      &C::leaf_gr_snk,
    &C::froot_mr_snk,    &C::froot_gr_snk,     &C::livestem_mr_snk,  &C::livestem_gr_snk,
    &C::deadstem_gr_snk, &C::livecroot_mr_snk, &C::livecroot_gr_snk, &C::deadcroot_gr_snk,
    &C::litr1_hr_snk,    &C::litr2_hr_snk,     &C::litr4_hr_snk,     &C::soil1_hr_snk,
    &C::soil2_hr_snk,    &C::soil3_hr_snk,     &C::soil4_hr_snk,     &C::fire_snk,
    &C::SNSCsnk,         &C::SNSCsrc,          &C::PLTsrc,           &C::THNsnk,
    &C::THNsrc,          &C::THN_transportC,   &C::MOWsnk,           &C::MOWsrc,
    &C::MOW_transportC,  &C::HRVsnk,           &C::HRVsrc,           &C::HRV_transportC,
    &C::PLGsnk,          &C::PLGsrc,           &C::PLG_cpool,        &C::GRZsnk,
    &C::GRZsrc,          &C::FRZsrc,           &C::fruit_gr_snk,     &C::fruit_mr_snk,
    &C::softstem_gr_snk, &C::softstem_mr_snk,  &C::balanceERR,
};

// Several names, such as fire_snk and HRVsrc, also stand in the carbon table, but these entries
// point into the nitrogen record. An amount tracked in both elements therefore needs one entry in
// each table.
constexpr double N::*nitrogen_accumulators[] = {
    &N::nfix_src,       &N::ndep_src,      &N::nleached_snk,   &N::nvol_snk,
    &N::fire_snk,       &N::ndiffused_snk, &N::SNSCsnk,        &N::SNSCsrc,
    &N::FRZsrc,         &N::PLTsrc,        &N::THNsnk,         &N::THNsrc,
    &N::THN_transportN, &N::MOWsnk,        &N::MOWsrc,         &N::MOW_transportN,
    &N::HRVsnk,         &N::HRVsrc,        &N::HRV_transportN, &N::PLGsnk,
    &N::PLGsrc,         &N::PLG_npool,     &N::GRZsnk,         &N::GRZsrc,
    &N::BNDRYsrc,       &N::sum_ndemand,   &N::balanceERR,     &N::sminn_shortfall_src,
};

// Besides the running sums, this table covers daily values and the summary's totals such as soilc
// and totalc. Only the summary's own figures become zero; the carbon and nitrogen records they
// describe are not touched through it, and a reader sees 0 until they are filled again.
constexpr double S::*summary_sums[] = {
    &S::cum_npp_ann,
    &S::cum_npp,
    &S::cum_nep,
    &S::cum_nee,
    &S::cum_gpp,
    &S::cum_mr,
    &S::cum_gr,
    &S::cum_hr,
    &S::cum_fire,
    &S::cum_nplus,
    &S::cum_ET,
    &S::vwc_annavg,
    &S::Cchange_THN,
    &S::Cchange_MOW,
    &S::Cchange_HRV,
    &S::Cchange_PLG,
    &S::Cchange_GRZ,
    &S::Cchange_PLT,
    &S::Cchange_FRZ,
    &S::Cchange_SNSC,
    &S::Nplus_GRZ,
    &S::Nplus_FRZ,
    &S::daily_nbp,
    &S::daily_litfallc,
    &S::daily_litfallc_above,
    &S::daily_litfallc_below,
    &S::daily_litdecomp,
    &S::daily_litfire,
    &S::daily_N2O,
    &S::vegc,
    &S::azan,
    &S::litrc,
    &S::soilc,
    &S::soiln,
    &S::totalc,
    &S::sminn,
};

// R is deduced from both the record and the table, so pairing a record with another record's table
// does not compile. The array is taken by reference to keep its length: for the water table
// N_FIELDS is 19, and adding an entry needs no count changed elsewhere.
template <class R, std::size_t N_FIELDS> void clear(R &record, double R::*const (&fields)[N_FIELDS])
{
    for (double R::*f : fields) {
        // Assignment discards whatever was there, even a NaN, so clearing a record twice does no
        // harm.
        record.*f = 0.0;
    }
}

} // namespace

// Works in place on the caller's records and always returns 0. The four calls touch separate
// records, so their order is free. Calling this in the middle of a run would lose the sums
// gathered so far, while members outside the tables keep their values.
int zero_srcsnk(cstate_struct &cs, nstate_struct &ns, wstate_struct &ws, summary_struct &summary)
{
    clear(ws, water_accumulators);
    clear(cs, carbon_accumulators);
    clear(ns, nitrogen_accumulators);
    clear(summary, summary_sums);
    return 0;
}

} // namespace zan
