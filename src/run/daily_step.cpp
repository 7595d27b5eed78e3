// The daily step shared by every run driver: precision control, the flux reset and the day's
// processes in their fixed order, the balance checks, the daily summary and the day's outputs.
// Each process runs only while no earlier one has failed today; a failing routine prints its
// own message and the step prints the line naming it.
#include "zan/daily_step.h"

#include "zan/canopy.h"
#include "zan/cn.h"
#include "zan/cn_cycle.h"
#include "zan/console.h"
#include "zan/constants.h"
#include "zan/io.h"
#include "zan/management.h"
#include "zan/phenology.h"
#include "zan/run.h"
#include "zan/soil.h"

namespace zan {

namespace {

// Runs `call` unless the day has already failed; a failure prints `message` and ends the
// day's processes.
template <class Call> void step(bool &ok, const char *message, Call &&call)
{
    // The && keeps call from running at all after a failure. The lambdas capture by reference, so
    // each one sees the state left by the steps before it.
    if (ok && call() != 0) {
        con_print("%s\n", message);
        ok = false;
    }
}

// The day's outputs after the processes: control-file line, binary outputs, annual sums.
int day_outputs(run_context &c, const day_options &opt, zanout_struct &out, bool ok)
{
    int status = 0;
    if (ok && opt.control_line) {
        // Outside the normal phase the control line gets only the top layer. With layers of 0.001
        // and 0.002 and the rest zero, the normal phase writes 0.003 and the other phases 0.001.
        double sminn = c.ns.sminn[0];
        if (opt.phase == run_phase::normal) {
            sminn = 0.0;
            for (double layer : c.ns.sminn) {
                sminn += layer;
            }
        }
        if (control_file_line(out.control_file, opt.control_year, c.ctrl.yday, c.metv, c.epv, c.cs,
                              sminn, c.summary, c.wf) != 0) {
            con_print("Error writing to %s: simyear = %d, simday = %d\n",
                      out.control_file.name.c_str(), c.ctrl.simyr, c.ctrl.yday);
            status = 1;
        }
    }
    if (opt.daily_outputs) {
        // Called on a failed day as well, with ok telling it so. The |= keeps an earlier
        // control-file error, which does not stop these outputs.
        status |= write_daily_outputs(c.ctrl, c.map, out, c.outbuf, ok);
    }
    // A failed day adds nothing to the annual sums.
    if (ok && opt.annual_text_sums) {
        annual_text_add_day(c.metv, c.epv, c.wf, c.summary, c.outbuf.sums);
    }
    return status;
}

} // namespace

// The caller sets ctrl.yday, ctrl.simyr, metyr and daily_ndep beforehand; everything else passes
// from step to step through c. Returns 1 when a process, a check or an output fails. Code outside
// step() still runs after a failure unless it tests ok itself.
int daily_step(run_context &c, const day_options &opt, zanout_struct &out)
{
    control_struct &ctrl = c.ctrl;
    const bool managed = opt.phase != run_phase::spinup;
    const int yday = ctrl.yday;
    bool ok = true;

    // Called again just before the balance checks, so both the day's processes and the checks
    // start from states it has gone through.
    step(ok, "Error in call to precision_control() from zan()",
         [&] { return precision_control(c.ws, c.cs, c.ns); });
    // Index into the multi-year daily arrays, with all years of equal length: for metyr 0 it
    // equals yday, and for metyr 2 it lies two full years further on.
    c.metday = c.metyr * NDAYS_OF_YEAR + yday;
    // Fluxes hold one day only. Without this reset, a process skipped today, such as snowmelt
    // without snow, would leave yesterday's flux to be applied to the states again.
    c.wf = c.zero_wf;
    c.cf = c.zero_cf;
    c.nf = c.zero_nf;

    // Comes before the steps that take these management structures, from daymet through irrigation
    // to the operations after the state updates.
    if (managed) {
        step(ok, "Error in management days() from zan()", [&] {
            return management(ctrl, c.FRZ, c.GRZ, c.HRV, c.MOW, c.PLT, c.PLG, c.THN, c.IRG);
        });
    }
    step(ok, "Error in multilayer_hydrolparams() from zan()",
         [&] { return multilayer_hydrolparams(c.sitec, c.ws, c.epv); });
    step(ok, "Error in daymet() from zan()", [&] {
        return daymet(ctrl, *c.metarr, c.sitec, c.epc, c.PLT, c.HRV, c.ws, c.epv, c.metv,
                      c.tair_annavg, c.metday);
    });
    // Follows daymet because it takes the tair_annavg and metv that daymet was given. Both calls
    // print the same message, so the console does not tell them apart.
    if (ok && c.first_day != 0) {
        step(ok, "Error in daymet() from zan()",
             [&] { return daymet_first_day(c.ws, c.tair_annavg, c.metv); });
    }
    step(ok, "Error in multilayer_tsoil() from zan()",
         [&] { return multilayer_tsoil(yday, c.epc, c.sitec, c.ws, c.metv, c.epv); });
    step(ok, "Error in dayphen() from zan()",
         [&] { return dayphen(c.phenarr, c.phen, c.metday, c.metyr); });
    // Set to 1 on the day when one litterfall day remains, so it has to follow dayphen.
    // annual_rates and the carbon and nitrogen updates below depend on it. The exact comparison
    // works only for whole day counts.
    c.annual_alloc = (c.phen.remdays_litfall == 1.0) ? 1 : 0;
    step(ok, "Error in phenology() from zan()",
         [&] { return phenology(c.epc, c.phen, c.epv, c.cs, c.cf, c.ns, c.nf); });
    step(ok, "Error in multilayer_rootdepth() from zan()", [&] {
        return multilayer_rootdepth(ctrl, c.epc, c.sitec, c.phen, c.PLT, c.HRV, c.epv, c.ns);
    });
    step(ok, "Error in radtrans() from zan()",
         [&] { return radtrans(c.cs, c.epc, c.sitec.sw_alb, c.metv, c.epv); });
    // A running maximum: with 1.5 stored, a proj_lai of 1.2 changes nothing and 1.8 replaces it.
    if (ok && c.epv.proj_lai > c.epv.ytd_maxplai) {
        c.epv.ytd_maxplai = c.epv.proj_lai;
    }
    // On a dry day the call is skipped and its water fluxes keep the zeros from the reset.
    if (c.metv.prcp != 0.0) {
        step(ok, "Error in prcp_route() from zan()",
             [&] { return prcp_route(c.metv, c.epc.int_coef, c.epv.all_lai, c.wf); });
    }
    if (c.ws.snoww != 0.0) {
        step(ok, "Error in snowmelt() from zan()",
             [&] { return snowmelt(c.metv, c.ws.snoww, c.wf); });
    }
    step(ok, "Error in baresoil_evap() from zan()",
         [&] { return baresoil_evap(c.metv, c.wf, c.epv.dsr); });
    step(ok, "Error in conduct_calc() from zan()",
         [&] { return conduct_calc(ctrl, c.metv, c.epc, c.sitec, ctrl.simyr, c.epv); });
    step(ok, "Error in m_resp() from zan()",
         [&] { return maint_resp(c.cs, c.ns, c.epc, c.metv, c.cf, c.epv); });
    // Without leaf carbon or daylight the canopy fluxes stay at zero. Photosynthesis below has no
    // such condition and runs on these days too.
    if (c.cs.leafc != 0.0 && c.metv.dayl != 0.0) {
        step(ok, "Error in canopy_et() from zan()",
             [&] { return canopy_et(c.epc, c.metv, c.epv, c.wf); });
    }
    step(ok, "Error in photosynthesis() from zan()", [&] {
        return daily_photosynthesis(c.epc, c.metv, c.cs, c.phen, c.ws, *c.GSI, c.epv, c.psn_sun,
                                    c.psn_shade, c.cf);
    });
    step(ok, "Error in waterstress_days() from zan()",
         [&] { return waterstress_days(c.phen, c.epc, c.epv); });
    step(ok, "Error in multilayer_transpiration() from zan()",
         [&] { return multilayer_transpiration(ctrl, c.sitec, c.epv, c.ws, c.wf); });
    // Both inputs must be set after the flux reset, which would erase them, and before decomp and
    // allocation, which take nf. nfix is a yearly amount spread evenly over the days.
    c.nf.ndep_to_sminn = c.daily_ndep;
    c.nf.nfix_to_sminn = c.epc.nfix / NDAYS_OF_YEAR;
    step(ok, "Error in decomp() from zan",
         [&] { return decomp(c.metv, c.epc, c.epv, c.sitec, c.cs, c.cf, c.ns, c.nf, c.nt); });
    // Chosen by its own option rather than by the phase; only the spin-up version takes naddfrac.
    // The two share one error message.
    if (opt.spinup_allocation) {
        step(ok, "Error in daily_allocation() from zan", [&] {
            return spinup_daily_allocation(c.epc, c.sitec, c.cf, c.cs, c.nf, c.ns, c.epv, c.nt,
                                           opt.naddfrac);
        });
    } else {
        step(ok, "Error in daily_allocation() from zan",
             [&] { return daily_allocation(c.epc, c.sitec, c.cf, c.cs, c.nf, c.ns, c.epv, c.nt); });
    }
    // Runs on one day of the litterfall period, after allocation and before the state updates.
    if (c.annual_alloc == 1) {
        step(ok, "Error in annual_rates() from zan()", [&] { return annual_rates(c.epc, c.epv); });
    }
    // Works from the carbon fluxes in cf, so the allocation that fills them has to come first.
    step(ok, "Error in daily_growth_resp() from zan", [&] { return growth_resp(c.epc, c.cf); });

    // Soil water: the transient phase lets the groundwater act before the day's water input.
    if (opt.phase == run_phase::transient) {
        step(ok, "Error in groundwater() from zan()",
             [&] { return groundwater(ctrl, c.sitec, c.epv, c.ws, c.wf); });
    }
    // Comes before multilayer_hydrolprocess so that irrigation written to wf is part of the day's
    // soil water calculation.
    if (managed) {
        step(ok, "Error in irrigation() from zan()",
             [&] { return irrigation(ctrl, c.IRG, c.ws, c.wf); });
    }
    step(ok, "Error in multilayer_hydrolprocess() from zan()",
         [&] { return multilayer_hydrolprocess(ctrl, c.sitec, c.epc, c.epv, c.ws, c.wf); });
    // The counterpart of the transient call above: the two conditions exclude each other, so
    // groundwater runs once a day in every phase, here after the soil water processes.
    if (opt.phase != run_phase::transient) {
        step(ok, "Error in groundwater() from zan()",
             [&] { return groundwater(ctrl, c.sitec, c.epv, c.ws, c.wf); });
    }

    // The three updates apply the fluxes gathered so far to the pools. A flux computed by an
    // earlier step has to be in wf, cf or nf by now to count today.
    step(ok, "Error in daily_water_state_update() from zan()",
         [&] { return daily_water_state_update(c.wf, c.ws); });
    step(ok, "Error in daily_carbon_state_update() from zan()", [&] {
        return daily_carbon_state_update(c.cf, c.cs, c.annual_alloc, c.epc.woody, c.epc.evergreen);
    });
    step(ok, "Error in daily_nitrogen_state_update() from zan()", [&] {
        return daily_nitrogen_state_update(c.epc, c.nf, c.ns, c.annual_alloc, c.epc.woody,
                                           c.epc.evergreen);
    });
    // The updates above will not run again today and tomorrow's reset clears the fluxes, so these
    // operations must change the states themselves as well as the fluxes. That is why they take
    // both.
    if (managed) {
        step(ok, "Error in planting() from zan()",
             [&] { return planting(ctrl, c.epc, c.PLT, c.cf, c.nf, c.cs, c.ns); });
        step(ok, "Error in thinning() from zan()",
             [&] { return thinning(ctrl, c.epc, c.THN, c.cf, c.nf, c.wf, c.cs, c.ns, c.ws); });
        step(ok, "Error in mowing() from zan()",
             [&] { return mowing(ctrl, c.epc, c.MOW, c.cf, c.nf, c.wf, c.cs, c.ns, c.ws); });
        step(ok, "Error in grazing() from zan()",
             [&] { return grazing(ctrl, c.epc, c.GRZ, c.cf, c.nf, c.wf, c.cs, c.ns, c.ws); });
        step(ok, "Error in harvesting() from zan()",
             [&] { return harvesting(ctrl, c.epc, c.HRV, c.cf, c.nf, c.wf, c.cs, c.ns, c.ws); });
        step(ok, "Error in ploughing() from zan()", [&] {
            return ploughing(ctrl, c.epc, c.sitec, c.metv, c.epv, c.PLG, c.cf, c.nf, c.wf, c.cs,
                             c.ns, c.ws);
        });
        step(ok, "Error in fertilizing() from zan()",
             [&] { return fertilizing(ctrl, c.FRZ, c.cs, c.ns, c.cf, c.nf); });
        // Brings the totals up to date with what the operations changed, before the remaining
        // steps and the outputs. The carbon and nitrogen checks compute them once more, which also
        // covers the spin-up.
        c.cs.CTDBc = c.cs.CTDB_litr1c + c.cs.CTDB_litr2c + c.cs.CTDB_litr3c + c.cs.CTDB_litr4c +
                     c.cs.CTDB_cwdc;
        c.ns.CTDBn = c.ns.CTDB_litr1n + c.ns.CTDB_litr2n + c.ns.CTDB_litr3n + c.ns.CTDB_litr4n +
                     c.ns.CTDB_cwdn;
    }
    // Like the management operations, mortality and senescence come after the state updates and
    // take both pools and fluxes.
    step(ok, "Error in mortality() from zan()",
         [&] { return mortality(ctrl, c.epc, c.cs, c.cf, c.ns, c.nf, ctrl.simyr); });
    step(ok, "Error in senescence() from zan()",
         [&] { return senescence(c.epc, c.GRZ, c.cs, c.cf, c.ns, c.nf, c.epv); });
    // Placed after the other steps that are given nf, so that it sees the day's complete nitrogen
    // fluxes.
    step(ok, "Error in multilayer_sminn() from zan()",
         [&] { return multilayer_sminn(c.epc, c.sitec, c.epv, c.ns, c.nf, c.ws, c.wf); });
    step(ok, "Error in call to precision_control() from zan()",
         [&] { return precision_control(c.ws, c.cs, c.ns); });

    // Written out instead of using step() because the message also carries metday. All pool
    // changes have to be done by now, or fluxes and stocks would disagree. A failed check skips
    // the ones after it, leaving their previous balance unchanged.
    if (ok && check_water_balance(c.ws, c.first_balance, c.balance) != 0) {
        con_print("Error in check_water_balance() from zan()\n%d\n", c.metday);
        ok = false;
    }
    if (ok && check_carbon_balance(c.cs, c.first_balance, c.balance) != 0) {
        con_print("Error in check_carbon_balance() from zan()\n%d\n", c.metday);
        ok = false;
    }
    if (ok && check_nitrogen_balance(c.ns, c.first_balance, c.balance) != 0) {
        con_print("Error in check_nitrogen_balance() from zan()\n%d\n", c.metday);
        ok = false;
    }
    step(ok, "Error in cnw_summary() from zan()",
         [&] { return cnw_summary(yday, c.cf, c.ns, c.nf, c.wf, c.epv, c.cs, c.summary); });

    // Runs whether or not the day failed; day_outputs decides from ok what is still written.
    const int output_status = day_outputs(c, opt, out, ok);
    // Cleared only now because daymet_first_day and all three checks read these flags during the
    // day. A failed day leaves them set, while an output error alone does not.
    if (ok) {
        c.first_balance = 0;
        c.first_day = 0;
    }
    return (ok && output_status == 0) ? 0 : 1;
}

// Sets only what comes from the inputs. The phenology, the zero fluxes, daily_ndep and the
// first-day flags are not touched here.
void run_context_from_inputs(const zanin_struct &in, run_context &c)
{
    // These four are pointers into in, not copies, so in must outlive c and stay in place while
    // days are run.
    c.metarr = &in.metarr;
    c.co2 = &in.co2;
    c.ndep = &in.ndep;
    c.GSI = &in.GSI;
    // From here on values are assigned, so changes made during the run, such as to the management
    // structures or the pools, leave in as it was and it can start another run.
    c.ctrl = in.ctrl;
    c.sitec = in.sitec;
    c.epc = in.epc;
    c.PLT = in.PLT;
    c.THN = in.THN;
    c.MOW = in.MOW;
    c.GRZ = in.GRZ;
    c.HRV = in.HRV;
    c.PLG = in.PLG;
    c.FRZ = in.FRZ;
    c.IRG = in.IRG;
    c.ws = in.ws;
    c.cinit = in.cinit;
    c.cs = in.cs;
    c.ns = in.ns;
}

} // namespace zan
