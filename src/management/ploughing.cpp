// Ploughing: on a ploughing day the whole non-woody plant (leaves, fine roots, fruit, soft
// stem with their reserves) and the standing and cut-down dead biomass are turned under into
// the ploughing pool, kept in the four litter classes, and the top one, two or three soil
// layers are mixed. Every day the pool dissolves into the litter at the fraction set by the
// last ploughing. Woody pools are never touched. Reads control_struct, epconst_struct and
// ploughing_struct's events; writes the ploughing fluxes, the plant, dead biomass, litter and
// canopy water states with their accounts, the ploughing pool, and the mixed layers' water,
// mineral nitrogen, temperature and texture (siteconst_struct, epvar_struct, metvar_struct).
#include "zan/console.h"
#include "zan/constants.h"
#include "zan/management.h"

namespace zan {

namespace {

constexpr double WATER_DENSITY = 1000.0; // kg/m3: soil water in kg/m2 per m3/m3 and m of layer
constexpr double PERCENT = 100.0;        // sand, silt and clay add up to 100 %
constexpr double POOL_EMPTY = 1e-10;     // kgC/m2: below this the pool dissolves at once
constexpr int MAX_DEPTH_CODE = 3;

// The number of layers mixed by today's depth code (0 when none); false for a code that is
// not 1, 2 or 3, after its message.
bool depth_of_ploughing(double code, int &layers)
{
    layers = 0;
    if (!(code >= 1.0 && code <= MAX_DEPTH_CODE)) {
        con_print("Error: missing ploughing depth data (ploughing)\n");
        return false;
    }
    if (code == 1.0) {
        con_print("Shallow ploughing at 0-10 cm (ploughing)\n");
        layers = 1;
    } else if (code == 2.0) {
        con_print("Medium ploughing at 10-30 cm (ploughing)\n");
        layers = 2;
    } else if (code == 3.0) {
        con_print("Deep ploughing at 30-60 cm (ploughing)\n");
        layers = 3;
    } else {
        con_print("Error: incorrect ploughing depth data(1, 2 or 3) (ploughing)\n");
        return false;
    }
    return true;
}

// Soil water of the mixed layers: one common relative wetness between each layer's
// hygroscopic and saturated water contents, so that the total is kept and every layer stays
// within its own limits (the layers keep the hydraulic properties they were given at
// start-up). The last layer takes the remainder of the total, so no water is lost to
// round-off.
void mix_water(int layers, const siteconst_struct &sitec, wstate_struct &ws, epvar_struct &epv)
{
    double total = 0.0;
    double hygroscopic = 0.0; // kg/m2 held at the hygroscopic contents
    double range = 0.0;       // kg/m2 between the hygroscopic and saturated contents
    for (std::size_t l = 0; l < static_cast<std::size_t>(layers); ++l) {
        const double scale = sitec.soillayer_thickness[l] * WATER_DENSITY;
        total += ws.soilw[l];
        hygroscopic += sitec.vwc_hw[l] * scale;
        range += (sitec.vwc_sat[l] - sitec.vwc_hw[l]) * scale;
    }
    const double D = sitec.soillayer_depth[static_cast<std::size_t>(layers - 1)];
    const double wetness = (range > 0.0) ? (total - hygroscopic) / range : 0.0;
    double given = 0.0;
    for (std::size_t l = 0; l < static_cast<std::size_t>(layers); ++l) {
        const double thickness = sitec.soillayer_thickness[l];
        const double scale = thickness * WATER_DENSITY;
        if (l + 1 == static_cast<std::size_t>(layers)) {
            ws.soilw[l] = total - given;
        } else if (range > 0.0) {
            ws.soilw[l] =
                (sitec.vwc_hw[l] + wetness * (sitec.vwc_sat[l] - sitec.vwc_hw[l])) * scale;
        } else {
            ws.soilw[l] = total * thickness / D;
        }
        given += ws.soilw[l];
        epv.vwc[l] = ws.soilw[l] / scale;
    }
}

// Mineral nitrogen, temperature and texture of the mixed layers become uniform: nitrogen and
// heat by thickness, sand and silt as plain means of the layers.
void mix_soil(int layers, siteconst_struct &sitec, metvar_struct &metv, nstate_struct &ns)
{
    const auto n = static_cast<std::size_t>(layers);
    const double D = sitec.soillayer_depth[n - 1];
    double N = 0.0;
    double S = 0.0;
    double I = 0.0;
    double T = 0.0;
    for (std::size_t l = 0; l < n; ++l) {
        N += ns.sminn[l];
        S += sitec.sand[l];
        I += sitec.silt[l];
        T += metv.tsoil[l] * sitec.soillayer_thickness[l] / D;
    }
    double given = 0.0;
    for (std::size_t l = 0; l < n; ++l) {
        ns.sminn[l] = (l + 1 == n) ? N - given : sitec.soillayer_thickness[l] * N / D;
        given += ns.sminn[l];
        metv.tsoil[l] = T;
        sitec.sand[l] = S / layers;
        sitec.silt[l] = I / layers;
        sitec.clay[l] = PERCENT - sitec.sand[l] - sitec.silt[l];
    }
    metv.tsoil_surface = metv.tsoil[0];
    metv.tsoil_surface_pre = metv.tsoil[0];
}

// What is turned under today, by pool (all 0 on other days), and its split into the four
// litter classes of the ploughing pool.
void carbon_removal(const epconst_struct &epc, double coeff, const cstate_struct &cs,
                    cflux_struct &cf, double (&into_pool)[4])
{
    const double reserves = coeff * epc.storage_MGMmort;
    cf.leafc_to_PLG = cs.leafc * coeff;
    cf.leafc_storage_to_PLG = cs.leafc_storage * reserves;
    cf.leafc_transfer_to_PLG = cs.leafc_transfer * reserves;
    cf.frootc_to_PLG = cs.frootc * coeff;
    cf.frootc_storage_to_PLG = cs.frootc_storage * reserves;
    cf.frootc_transfer_to_PLG = cs.frootc_transfer * reserves;
    cf.fruitc_to_PLG = cs.fruitc * coeff;
    cf.fruitc_storage_to_PLG = cs.fruitc_storage * reserves;
    cf.fruitc_transfer_to_PLG = cs.fruitc_transfer * reserves;
    cf.softstemc_to_PLG = cs.softstemc * coeff;
    cf.softstemc_storage_to_PLG = cs.softstemc_storage * reserves;
    cf.softstemc_transfer_to_PLG = cs.softstemc_transfer * reserves;
    cf.gresp_storage_to_PLG = cs.gresp_storage * reserves;
    cf.gresp_transfer_to_PLG = cs.gresp_transfer * reserves;
    const double stdb[4] = {cs.STDB_litr1c * coeff, cs.STDB_litr2c * coeff, cs.STDB_litr3c * coeff,
                            cs.STDB_litr4c * coeff};
    const double ctdb[4] = {cs.CTDB_litr1c * coeff, cs.CTDB_litr2c * coeff, cs.CTDB_litr3c * coeff,
                            cs.CTDB_litr4c * coeff};
    cf.STDBc_to_PLG = stdb[0] + stdb[1] + stdb[2] + stdb[3];
    cf.CTDBc_to_PLG = ctdb[0] + ctdb[1] + ctdb[2] + ctdb[3];

    // Reserves are labile; the dead biomass keeps its classes.
    into_pool[0] = cf.leafc_to_PLG * epc.leaflitr_flab + cf.frootc_to_PLG * epc.frootlitr_flab +
                   cf.fruitc_to_PLG * epc.fruitlitr_flab +
                   cf.softstemc_to_PLG * epc.softstemlitr_flab + cf.leafc_storage_to_PLG +
                   cf.leafc_transfer_to_PLG + cf.frootc_storage_to_PLG + cf.frootc_transfer_to_PLG +
                   cf.fruitc_storage_to_PLG + cf.fruitc_transfer_to_PLG +
                   cf.softstemc_storage_to_PLG + cf.softstemc_transfer_to_PLG +
                   cf.gresp_storage_to_PLG + cf.gresp_transfer_to_PLG + stdb[0] + ctdb[0];
    into_pool[1] = cf.leafc_to_PLG * epc.leaflitr_fucel + cf.frootc_to_PLG * epc.frootlitr_fucel +
                   cf.fruitc_to_PLG * epc.fruitlitr_fucel +
                   cf.softstemc_to_PLG * epc.softstemlitr_fucel + stdb[1] + ctdb[1];
    into_pool[2] = cf.leafc_to_PLG * epc.leaflitr_fscel + cf.frootc_to_PLG * epc.frootlitr_fscel +
                   cf.fruitc_to_PLG * epc.fruitlitr_fscel +
                   cf.softstemc_to_PLG * epc.softstemlitr_fscel + stdb[2] + ctdb[2];
    into_pool[3] = cf.leafc_to_PLG * epc.leaflitr_flig + cf.frootc_to_PLG * epc.frootlitr_flig +
                   cf.fruitc_to_PLG * epc.fruitlitr_flig +
                   cf.softstemc_to_PLG * epc.softstemlitr_flig + stdb[3] + ctdb[3];
}

void nitrogen_removal(const epconst_struct &epc, double coeff, const nstate_struct &ns,
                      nflux_struct &nf, double (&into_pool)[4])
{
    const double reserves = coeff * epc.storage_MGMmort;
    nf.leafn_to_PLG = ns.leafn * coeff;
    nf.leafn_storage_to_PLG = ns.leafn_storage * reserves;
    nf.leafn_transfer_to_PLG = ns.leafn_transfer * reserves;
    nf.frootn_to_PLG = ns.frootn * coeff;
    nf.frootn_storage_to_PLG = ns.frootn_storage * reserves;
    nf.frootn_transfer_to_PLG = ns.frootn_transfer * reserves;
    nf.fruitn_to_PLG = ns.fruitn * coeff;
    nf.fruitn_storage_to_PLG = ns.fruitn_storage * reserves;
    nf.fruitn_transfer_to_PLG = ns.fruitn_transfer * reserves;
    nf.softstemn_to_PLG = ns.softstemn * coeff;
    nf.softstemn_storage_to_PLG = ns.softstemn_storage * reserves;
    nf.softstemn_transfer_to_PLG = ns.softstemn_transfer * reserves;
    nf.retransn_to_PLG = ns.retransn * coeff;
    const double stdb[4] = {ns.STDB_litr1n * coeff, ns.STDB_litr2n * coeff, ns.STDB_litr3n * coeff,
                            ns.STDB_litr4n * coeff};
    const double ctdb[4] = {ns.CTDB_litr1n * coeff, ns.CTDB_litr2n * coeff, ns.CTDB_litr3n * coeff,
                            ns.CTDB_litr4n * coeff};
    nf.STDBn_to_PLG = stdb[0] + stdb[1] + stdb[2] + stdb[3];
    nf.CTDBn_to_PLG = ctdb[0] + ctdb[1] + ctdb[2] + ctdb[3];

    into_pool[0] = nf.leafn_to_PLG * epc.leaflitr_flab + nf.frootn_to_PLG * epc.frootlitr_flab +
                   nf.fruitn_to_PLG * epc.fruitlitr_flab +
                   nf.softstemn_to_PLG * epc.softstemlitr_flab + nf.leafn_storage_to_PLG +
                   nf.leafn_transfer_to_PLG + nf.frootn_storage_to_PLG + nf.frootn_transfer_to_PLG +
                   nf.fruitn_storage_to_PLG + nf.fruitn_transfer_to_PLG +
                   nf.softstemn_storage_to_PLG + nf.softstemn_transfer_to_PLG + nf.retransn_to_PLG +
                   stdb[0] + ctdb[0];
    into_pool[1] = nf.leafn_to_PLG * epc.leaflitr_fucel + nf.frootn_to_PLG * epc.frootlitr_fucel +
                   nf.fruitn_to_PLG * epc.fruitlitr_fucel +
                   nf.softstemn_to_PLG * epc.softstemlitr_fucel + stdb[1] + ctdb[1];
    into_pool[2] = nf.leafn_to_PLG * epc.leaflitr_fscel + nf.frootn_to_PLG * epc.frootlitr_fscel +
                   nf.fruitn_to_PLG * epc.fruitlitr_fscel +
                   nf.softstemn_to_PLG * epc.softstemlitr_fscel + stdb[2] + ctdb[2];
    into_pool[3] = nf.leafn_to_PLG * epc.leaflitr_flig + nf.frootn_to_PLG * epc.frootlitr_flig +
                   nf.fruitn_to_PLG * epc.fruitlitr_flig +
                   nf.softstemn_to_PLG * epc.softstemlitr_flig + stdb[3] + ctdb[3];
}

// The plant pools lose what was turned under, which leaves the plant through PLGsnk. Standing
// dead biomass leaves through SNSCsrc as whenever it is taken away and enters the ploughing
// pool through PLGsnk like the plant material. Cut-down dead biomass is booked to no account
// on either side: it was booked out by the operation that cut it, lies outside the plant and
// litter stores until it reaches the litter, and reaches it through PLGsrc.
void remove_carbon(const cflux_struct &cf, double coeff, cstate_struct &cs)
{
    cs.leafc -= cf.leafc_to_PLG;
    cs.leafc_storage -= cf.leafc_storage_to_PLG;
    cs.leafc_transfer -= cf.leafc_transfer_to_PLG;
    cs.frootc -= cf.frootc_to_PLG;
    cs.frootc_storage -= cf.frootc_storage_to_PLG;
    cs.frootc_transfer -= cf.frootc_transfer_to_PLG;
    cs.fruitc -= cf.fruitc_to_PLG;
    cs.fruitc_storage -= cf.fruitc_storage_to_PLG;
    cs.fruitc_transfer -= cf.fruitc_transfer_to_PLG;
    cs.softstemc -= cf.softstemc_to_PLG;
    cs.softstemc_storage -= cf.softstemc_storage_to_PLG;
    cs.softstemc_transfer -= cf.softstemc_transfer_to_PLG;
    cs.gresp_storage -= cf.gresp_storage_to_PLG;
    cs.gresp_transfer -= cf.gresp_transfer_to_PLG;
    cs.PLGsnk += cf.leafc_to_PLG + cf.leafc_storage_to_PLG + cf.leafc_transfer_to_PLG +
                 cf.frootc_to_PLG + cf.frootc_storage_to_PLG + cf.frootc_transfer_to_PLG +
                 cf.fruitc_to_PLG + cf.fruitc_storage_to_PLG + cf.fruitc_transfer_to_PLG +
                 cf.softstemc_to_PLG + cf.softstemc_storage_to_PLG + cf.softstemc_transfer_to_PLG +
                 cf.gresp_storage_to_PLG + cf.gresp_transfer_to_PLG + cf.STDBc_to_PLG;

    const double kept = 1.0 - coeff;
    cs.STDB_litr1c *= kept;
    cs.STDB_litr2c *= kept;
    cs.STDB_litr3c *= kept;
    cs.STDB_litr4c *= kept;
    cs.STDBc -= cf.STDBc_to_PLG;
    cs.SNSCsrc += cf.STDBc_to_PLG;
    cs.CTDB_litr1c *= kept;
    cs.CTDB_litr2c *= kept;
    cs.CTDB_litr3c *= kept;
    cs.CTDB_litr4c *= kept;
}

void remove_nitrogen(const nflux_struct &nf, double coeff, nstate_struct &ns)
{
    ns.leafn -= nf.leafn_to_PLG;
    ns.leafn_storage -= nf.leafn_storage_to_PLG;
    ns.leafn_transfer -= nf.leafn_transfer_to_PLG;
    ns.frootn -= nf.frootn_to_PLG;
    ns.frootn_storage -= nf.frootn_storage_to_PLG;
    ns.frootn_transfer -= nf.frootn_transfer_to_PLG;
    ns.fruitn -= nf.fruitn_to_PLG;
    ns.fruitn_storage -= nf.fruitn_storage_to_PLG;
    ns.fruitn_transfer -= nf.fruitn_transfer_to_PLG;
    ns.softstemn -= nf.softstemn_to_PLG;
    ns.softstemn_storage -= nf.softstemn_storage_to_PLG;
    ns.softstemn_transfer -= nf.softstemn_transfer_to_PLG;
    ns.retransn -= nf.retransn_to_PLG;
    ns.PLGsnk += nf.leafn_to_PLG + nf.leafn_storage_to_PLG + nf.leafn_transfer_to_PLG +
                 nf.frootn_to_PLG + nf.frootn_storage_to_PLG + nf.frootn_transfer_to_PLG +
                 nf.fruitn_to_PLG + nf.fruitn_storage_to_PLG + nf.fruitn_transfer_to_PLG +
                 nf.softstemn_to_PLG + nf.softstemn_storage_to_PLG + nf.softstemn_transfer_to_PLG +
                 nf.retransn_to_PLG + nf.STDBn_to_PLG;

    const double kept = 1.0 - coeff;
    ns.STDB_litr1n *= kept;
    ns.STDB_litr2n *= kept;
    ns.STDB_litr3n *= kept;
    ns.STDB_litr4n *= kept;
    ns.STDBn -= nf.STDBn_to_PLG;
    ns.SNSCsrc += nf.STDBn_to_PLG;
    ns.CTDB_litr1n *= kept;
    ns.CTDB_litr2n *= kept;
    ns.CTDB_litr3n *= kept;
    ns.CTDB_litr4n *= kept;
}

// Today's additions join the ploughing pool, which then dissolves at DC_act of its content a
// day; once its labile carbon is down to round-off, all that is left goes at once.
void dissolve(const double (&into_c)[4], const double (&into_n)[4], ploughing_struct &PLG,
              cflux_struct &cf, nflux_struct &nf)
{
    double *const pool_c[4] = {&PLG.PLG_pool_litr1c, &PLG.PLG_pool_litr2c, &PLG.PLG_pool_litr3c,
                               &PLG.PLG_pool_litr4c};
    double *const pool_n[4] = {&PLG.PLG_pool_litr1n, &PLG.PLG_pool_litr2n, &PLG.PLG_pool_litr3n,
                               &PLG.PLG_pool_litr4n};
    double *const to_litr_c[4] = {&cf.PLG_to_litr1c, &cf.PLG_to_litr2c, &cf.PLG_to_litr3c,
                                  &cf.PLG_to_litr4c};
    double *const to_litr_n[4] = {&nf.PLG_to_litr1n, &nf.PLG_to_litr2n, &nf.PLG_to_litr3n,
                                  &nf.PLG_to_litr4n};
    for (int k = 0; k < 4; ++k) {
        *pool_c[k] += into_c[k];
        *pool_n[k] += into_n[k];
    }
    const double fraction = (PLG.PLG_pool_litr1c > POOL_EMPTY) ? PLG.DC_act : 1.0;
    for (int k = 0; k < 4; ++k) {
        *to_litr_c[k] = *pool_c[k] * fraction;
        *to_litr_n[k] = *pool_n[k] * fraction;
        *pool_c[k] -= *to_litr_c[k];
        *pool_n[k] -= *to_litr_n[k];
    }
}

void release_to_litter(const ploughing_struct &PLG, const cflux_struct &cf, const nflux_struct &nf,
                       cstate_struct &cs, nstate_struct &ns)
{
    cs.litr1c += cf.PLG_to_litr1c;
    cs.litr2c += cf.PLG_to_litr2c;
    cs.litr3c += cf.PLG_to_litr3c;
    cs.litr4c += cf.PLG_to_litr4c;
    cs.PLGsrc += cf.PLG_to_litr1c + cf.PLG_to_litr2c + cf.PLG_to_litr3c + cf.PLG_to_litr4c;
    ns.litr1n += nf.PLG_to_litr1n;
    ns.litr2n += nf.PLG_to_litr2n;
    ns.litr3n += nf.PLG_to_litr3n;
    ns.litr4n += nf.PLG_to_litr4n;
    ns.PLGsrc += nf.PLG_to_litr1n + nf.PLG_to_litr2n + nf.PLG_to_litr3n + nf.PLG_to_litr4n;
    cs.PLG_cpool =
        PLG.PLG_pool_litr1c + PLG.PLG_pool_litr2c + PLG.PLG_pool_litr3c + PLG.PLG_pool_litr4c;
    ns.PLG_npool =
        PLG.PLG_pool_litr1n + PLG.PLG_pool_litr2n + PLG.PLG_pool_litr3n + PLG.PLG_pool_litr4n;
}

} // namespace

int ploughing(const control_struct &ctrl, const epconst_struct &epc, siteconst_struct &sitec,
              metvar_struct &metv, epvar_struct &epv, ploughing_struct &PLG, cflux_struct &cf,
              nflux_struct &nf, wflux_struct &wf, cstate_struct &cs, nstate_struct &ns,
              wstate_struct &ws)
{
    double coeff = 0.0; // 1 on a ploughing day: everything turned under is taken whole
    int layers = 0;
    bool ok = true;
    if (PLG.mgmd >= 0) {
        const auto md = static_cast<std::size_t>(PLG.mgmd);
        const std::size_t ny = mgm_year_row(ctrl, PLG.PLG_flag);
        coeff = 1.0;
        PLG.DC_act = PLG.dissolv_coeff_array[md][ny];
        ok = depth_of_ploughing(PLG.PLGdepths_array[md][ny], layers);
    }
    // A wrong depth code mixes nothing; the rest of the day's ploughing still happens and the
    // failure is reported afterwards.
    if (layers > 0) {
        mix_water(layers, sitec, ws, epv);
        mix_soil(layers, sitec, metv, ns);
    }

    double into_c[4] = {};
    double into_n[4] = {};
    carbon_removal(epc, coeff, cs, cf, into_c);
    nitrogen_removal(epc, coeff, ns, nf, into_n);
    wf.canopyw_to_PLG = ws.canopyw * coeff;

    remove_carbon(cf, coeff, cs);
    remove_nitrogen(nf, coeff, ns);
    dissolve(into_c, into_n, PLG, cf, nf);
    release_to_litter(PLG, cf, nf, cs, ns);
    // Water on the ploughed plants leaves the site with them.
    ws.canopyw -= wf.canopyw_to_PLG;
    ws.canopyw_PLGsnk += wf.canopyw_to_PLG;
    return ok ? 0 : 1;
}

} // namespace zan
