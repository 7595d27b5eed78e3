// The day's budget of soil mineral nitrogen by layer. The net consumption by soil processes
// and plant uptake is shared among the rooted layers by their content; deposition enters the
// top layer and fixation the rooted layers by root length; the mobile part moves with the
// day's percolation and diffusion water; the deepest layer is held at a fixed small content.
// Writes nflux sminn_to_soil, sminn_leached, sminn_diffused (and the reduced
// sminn_to_soil_SUM) and nstate sminn, sminn_RZ, npool and the accumulators.
#include <algorithm>
#include <array>
#include <cmath>

#include "soil_layers.h"
#include "zan/console.h"
#include "zan/soil.h"

namespace zan {

namespace {

using soil::NLAYERS;
using layer_array = std::array<double, NLAYERS>;

constexpr double TOLERANCE = 1e-10;            // kgN/m2
constexpr double DEEPEST_LAYER_SMINN = 0.0001; // kgN/m2, fixed content of the deepest layer
constexpr std::size_t NBOUNDARIES = NLAYERS - 1;

// Shares `flux` among the first n layers in proportion to `weights` (the last layer takes the
// remainder so that the shares add up to the flux).
void share_by(double flux, const layer_array &weights, double weight_sum, std::size_t n,
              layer_array &shares)
{
    double given = 0.0;
    for (std::size_t l = 0; l + 1 < n; ++l) {
        shares[l] = flux * weights[l] / weight_sum;
        given += shares[l];
    }
    shares[n - 1] = flux - given;
}

// Shares `amount` among the first n layers by root length; all of it in the top layer when
// the layers hold no roots.
void root_shares(const epvar_struct &epv, std::size_t n, double amount, layer_array &shares)
{
    shares.fill(0.0);
    double root_sum = 0.0;
    for (std::size_t l = 0; l < n; ++l) {
        root_sum += epv.rootlength_prop[l];
    }
    if (root_sum > 0.0) {
        share_by(amount, epv.rootlength_prop, root_sum, n, shares);
    } else {
        shares[0] = amount;
    }
}

// The day's net consumption by layer. With mineral nitrogen in the root zone it is shared by
// content; without, a release is placed by root length (a demand then finds nothing to take).
int distribute_flux(const epvar_struct &epv, const nstate_struct &ns, std::size_t n,
                    double sminn_flux, layer_array &to_soil)
{
    to_soil.fill(0.0);
    if (ns.sminn_RZ > 0.0) {
        share_by(sminn_flux, ns.sminn, ns.sminn_RZ, n, to_soil);
    } else {
        root_shares(epv, n, sminn_flux, to_soil);
    }
    double sum = 0.0;
    for (double share : to_soil) {
        sum += share;
    }
    if (std::fabs(sum - sminn_flux) > TOLERANCE) {
        con_print("Error in sminn change calculation in multilayer_sminn\n");
        return 1;
    }
    return 0;
}

// Takes each rooted layer's share from it. A layer that cannot supply its share gives what it
// holds, and the rest is taken from the other rooted layers in proportion to their content.
// Returns the demand that the whole root zone could not supply.
double take_from_layers(std::size_t n, layer_array &to_soil, layer_array &sminn, int &status)
{
    double unmet = 0.0;
    for (std::size_t l = 0; l < n; ++l) {
        const double diff = sminn[l] - to_soil[l];
        if (diff < 0.0 && std::fabs(diff) > TOLERANCE) {
            if (sminn[l] < -TOLERANCE) {
                con_print("Fatal error: negative N content (multilayer_sminn)\n");
                status = 1;
            }
            const double given = std::max(sminn[l], 0.0);
            unmet += to_soil[l] - given;
            to_soil[l] = given;
            sminn[l] -= given;
        } else {
            sminn[l] = diff;
        }
    }
    if (unmet <= 0.0) {
        return 0.0;
    }
    double available = 0.0;
    for (std::size_t l = 0; l < n; ++l) {
        available += std::max(sminn[l], 0.0);
    }
    const double wanted = std::min(unmet, available);
    double taken = 0.0;
    for (std::size_t l = 0; l < n && wanted > 0.0; ++l) {
        if (sminn[l] > 0.0) {
            const double part = (wanted == available)
                                    ? sminn[l]
                                    : std::min(sminn[l], wanted * sminn[l] / available);
            to_soil[l] += part;
            sminn[l] -= part;
            taken += part;
        }
    }
    return unmet - taken;
}

// Mobile mineral nitrogen carried by the day's water fluxes across the boundary below each
// layer: downward at the concentration of the upper layer, upward at that of the lower one.
void water_borne_fluxes(const epconst_struct &epc, const layer_array &sminn,
                        const wstate_struct &ws, const wflux_struct &wf, nflux_struct &nf)
{
    auto concentration = [&](std::size_t l) {
        return (ws.soilw[l] > 0.0) ? epc.mobilen_prop * sminn[l] / ws.soilw[l] : 0.0;
    };
    for (std::size_t l = 0; l < NBOUNDARIES; ++l) {
        double down_water = wf.soilw_percolated[l];
        double up_water = 0.0;
        if (wf.soilw_diffused[l] > 0.0) {
            down_water += wf.soilw_diffused[l];
        } else {
            up_water = wf.soilw_diffused[l];
        }
        nf.sminn_leached[l] = concentration(l) * down_water;
        nf.sminn_diffused[l] = (up_water != 0.0) ? concentration(l + 1) * up_water : 0.0;
    }
}

// Moves the water-borne fluxes boundary by boundary from the top, never emptying a layer
// below zero.
int apply_transport(nstate_struct &ns, nflux_struct &nf)
{
    int status = 0;
    for (std::size_t l = 0; l < NBOUNDARIES; ++l) {
        const double move = nf.sminn_leached[l] + nf.sminn_diffused[l];
        const double upper_after = ns.sminn[l] - move;
        const double lower_after = ns.sminn[l + 1] + move;
        if (upper_after < 0.0) {
            nf.sminn_leached[l] += upper_after;
        }
        if (lower_after < 0.0) {
            nf.sminn_diffused[l] -= lower_after; // upward diffusion shrinks in size
        }
        const double moved = nf.sminn_leached[l] + nf.sminn_diffused[l];
        ns.sminn[l] -= moved;
        ns.sminn[l + 1] += moved;
        if (ns.sminn[l] < 0.0) {
            if (std::fabs(ns.sminn[l]) > TOLERANCE) {
                con_print("FATAL ERROR: negative sminn pool (multilayer_sminn)\n");
                status = 1;
            } else {
                ns.nvol_snk += ns.sminn[l];
                ns.sminn[l] = 0.0;
            }
        }
    }
    return status;
}

} // namespace

int multilayer_sminn(const epconst_struct &epc, const siteconst_struct &sitec,
                     const epvar_struct &epv, nstate_struct &ns, nflux_struct &nf,
                     const wstate_struct &ws, const wflux_struct &wf)
{
    constexpr std::size_t deepest = soil::DEEPEST;
    int status = 0;
    // Without roots the top layer stands for the root zone.
    const std::size_t n = std::max<std::size_t>(soil::rooted_layers(epv.n_rootlayers), 1);

    const double sminn_flux = nf.sminn_to_soil_SUM + nf.sminn_to_npool + nf.sminn_to_denitrif;
    if (distribute_flux(epv, ns, n, sminn_flux, nf.sminn_to_soil) != 0) {
        status = 1;
    }
    const double shortfall = take_from_layers(n, nf.sminn_to_soil, ns.sminn, status);
    if (shortfall > 0.0) {
        if (shortfall > TOLERANCE) {
            con_print("WARNING: limited sminn_to_soil (multilayer_sminn)\n");
        }
        // The consumers have booked the whole demand; the part the soil could not give is
        // kept as a source so that the nitrogen balance closes.
        nf.sminn_to_soil_SUM -= shortfall;
        ns.sminn_shortfall_src += shortfall;
    }
    ns.sminn[0] += nf.ndep_to_sminn;
    layer_array fixed{};
    root_shares(epv, n, nf.nfix_to_sminn, fixed);
    for (std::size_t l = 0; l < n; ++l) {
        ns.sminn[l] += fixed[l];
    }

    ns.npool += nf.sminn_to_npool;
    ns.nfix_src += nf.nfix_to_sminn;
    ns.ndep_src += nf.ndep_to_sminn;

    water_borne_fluxes(epc, ns.sminn, ws, wf, nf);
    if (apply_transport(ns, nf) != 0) {
        status = 1;
    }
    ns.nleached_snk += nf.sminn_leached[deepest - 1];
    ns.ndiffused_snk += nf.sminn_diffused[deepest - 1];

    ns.BNDRYsrc += DEEPEST_LAYER_SMINN - ns.sminn[deepest];
    ns.sminn[deepest] = DEEPEST_LAYER_SMINN;

    ns.sminn_RZ = soil::root_zone_sminn(sitec, epv.n_rootlayers, epv.rooting_depth, ns.sminn);
    return status;
}

} // namespace zan
