// Canopy radiation: the day's projected and all-sided leaf area, split into sunlit and shaded
// leaves, from the leaf carbon pool (cstate_struct) and the EPC leaf constants; the shortwave
// and photosynthetically active radiation absorbed by the canopy, transmitted to the ground,
// and absorbed per unit sunlit and shaded leaf area. Writes epvar_struct and metvar_struct.
#include <cfloat>
#include <cmath>

#include "zan/canopy.h"
#include "zan/console.h"

namespace zan {

namespace {

constexpr double ALBEDO_CRIT = 0.23;       // site albedo below which a closing canopy raises it (-)
constexpr double ALBEDO_CLOSURE = -0.75;   // exponent factor per unit projected LAI (-)
constexpr double PAR_ALBEDO_DIVISOR = 3.0; // PAR albedo is a third of the shortwave albedo
constexpr double PAR_TO_PPFD = 4.55;       // W/m2 of PAR to umol photons/m2/s

// Below this scaled leaf area the shaded quantities, which are differences of nearly equal
// numbers, are summed from their Taylor series (terms to the seventh power: relative error
// below 1e-20 there).
constexpr double SERIES_LIMIT = 1.0e-3;

// A shaded leaf area this small relative to the projected one is zero within round-off.
constexpr double SHADE_ROUNDOFF = DBL_EPSILON;

// Sunlit projected leaf area, 1 - exp(-proj_lai); at small leaf area from expm1, which keeps
// its precision where 1 - exp would cancel.
double sunlit_lai(double proj_lai)
{
    return proj_lai < SERIES_LIMIT ? -std::expm1(-proj_lai) : 1.0 - std::exp(-proj_lai);
}

// Shaded projected leaf area, proj_lai - (1 - exp(-proj_lai)), free of cancellation: at
// small leaf area the series x^2/2 - x^3/6 + x^4/24 - ... of exp(-x) - 1 + x.
double shaded_lai(double proj_lai, double plaisun)
{
    if (proj_lai >= SERIES_LIMIT) {
        return proj_lai - plaisun;
    }
    double term = proj_lai;
    double sum = 0.0;
    for (int n = 2; n <= 7; ++n) {
        term *= -proj_lai / n;
        sum -= term;
    }
    return sum;
}

// True when the shaded share of the radiation must be summed from its series: the canopy
// and sunlit shares then nearly cancel.
bool small_canopy(double k, double proj_lai)
{
    return (k > 1.0 ? k : 1.0) * proj_lai < SERIES_LIMIT;
}

// Share of the radiation above the canopy absorbed by the shaded leaves at small leaf area x:
// (1 - exp(-k x)) - k (1 - exp(-x)) = sum over n >= 2 of (-1)^(n+1) (k^n - k) x^n / n!.
double shaded_share_series(double k, double proj_lai)
{
    double kn = k;
    double xn = proj_lai; // x^n / n!
    double sum = 0.0;
    double sign = 1.0;
    for (int n = 2; n <= 7; ++n) {
        kn *= k;
        xn *= proj_lai / n;
        sign = -sign;
        sum += sign * (kn - k) * xn;
    }
    return sum;
}

// Leaf areas from the leaf carbon. Returns false after a negative pool or shaded area.
bool leaf_area(double leafc, const epconst_struct &epc, epvar_struct &epv)
{
    if (leafc > 0.0) {
        epv.proj_lai = leafc * epc.avg_proj_sla;
        epv.all_lai = epv.proj_lai * epc.lai_ratio;
        epv.plaisun = sunlit_lai(epv.proj_lai);
        epv.plaishade = shaded_lai(epv.proj_lai, epv.plaisun);
        bool ok = true;
        if (epv.plaishade < 0.0) {
            con_print("FATAL ERROR: Negative plaishade\n");
            con_print("LAI of shaded canopy = %lf\n", epv.plaishade);
            ok = false;
        }
        epv.sun_proj_sla = (epv.plaisun + epv.plaishade / epc.sla_ratio) / leafc;
        epv.shade_proj_sla = epv.sun_proj_sla * epc.sla_ratio;
        return ok;
    }
    if (leafc < 0.0) {
        con_print("FATAL ERROR: Negative leaf carbon pool\n");
        con_print("leafc = %.7e\n", leafc);
        return false;
    }
    epv.all_lai = 0.0;
    epv.proj_lai = 0.0;
    epv.plaisun = 0.0;
    epv.plaishade = 0.0;
    epv.sun_proj_sla = 0.0;
    epv.shade_proj_sla = 0.0;
    return true;
}

} // namespace

int radtrans(const cstate_struct &cs, const epconst_struct &epc, double albedo, metvar_struct &metv,
             epvar_struct &epv)
{
    bool ok = leaf_area(cs.leafc, epc, epv);
    const double proj_lai = epv.proj_lai;

    double albedo_sw = albedo;
    if (albedo < ALBEDO_CRIT) {
        albedo_sw = ALBEDO_CRIT - std::exp(ALBEDO_CLOSURE * proj_lai) * (ALBEDO_CRIT - albedo);
    }
    const double albedo_par = albedo / PAR_ALBEDO_DIVISOR;
    const double k = epc.ext_coef; // one extinction coefficient for shortwave and PAR

    // At small leaf area the shaded absorption is summed from its series; a shaded area lost
    // in round-off carries no radiation and no per-area values.
    const bool small = small_canopy(k, proj_lai);
    const double shaded = small ? shaded_share_series(k, proj_lai) : 0.0;
    const bool shade_negligible = epv.plaishade <= SHADE_ROUNDOFF * proj_lai;

    const double sw = metv.swavgfd * (1.0 - albedo_sw);
    const double swabs = sw * (1.0 - std::exp(-k * proj_lai));
    const double swtrans = sw - swabs;
    const double swabs_plaisun = k * sw * epv.plaisun;
    double swabs_plaishade = small ? sw * shaded : swabs - swabs_plaisun;
    if (shade_negligible) {
        swabs_plaishade = 0.0;
    }
    if (swabs_plaishade < 0.0) {
        con_print("FATAL ERROR: negative swabs_plaishade (%lf)\n", swabs_plaishade);
        ok = false;
    }

    const double par = metv.par * (1.0 - albedo_par);
    const double parabs = par * (1.0 - std::exp(-k * proj_lai));
    const double parabs_plaisun = k * par * epv.plaisun;
    double parabs_plaishade = small ? par * shaded : parabs - parabs_plaisun;
    if (shade_negligible) {
        parabs_plaishade = 0.0;
    }
    if (parabs_plaishade < 0.0) {
        con_print("FATAL ERROR: negative parabs_plaishade (%lf)\n", parabs_plaishade);
        ok = false;
    }

    double swabs_per_plaisun = 0.0;
    double swabs_per_plaishade = 0.0;
    double parabs_per_plaisun = 0.0;
    double parabs_per_plaishade = 0.0;
    if (proj_lai > 0.0) {
        swabs_per_plaisun = swabs_plaisun / epv.plaisun;
        parabs_per_plaisun = parabs_plaisun / epv.plaisun;
        if (!shade_negligible) {
            swabs_per_plaishade = swabs_plaishade / epv.plaishade;
            parabs_per_plaishade = parabs_plaishade / epv.plaishade;
        }
    }

    metv.swabs = swabs;
    metv.swtrans = swtrans;
    metv.swabs_per_plaisun = swabs_per_plaisun;
    metv.swabs_per_plaishade = swabs_per_plaishade;
    metv.ppfd_per_plaisun = PAR_TO_PPFD * parabs_per_plaisun;
    metv.ppfd_per_plaishade = PAR_TO_PPFD * parabs_per_plaishade;
    metv.parabs = parabs;
    return ok ? 0 : 1;
}

} // namespace zan
