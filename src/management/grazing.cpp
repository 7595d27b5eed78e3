// Grazing: on every day of a grazing period the animals eat the day's intake of carbon from
// the leaves; the same fraction of fruit, soft stem and standing dead biomass, and that
// fraction times the management loss share of the storage and transfer pools, are eaten too.
// Part of the intake returns as excrement to the four litter pools; manure and enteric
// fermentation emit N2O and CH4 (reported, not taken from any pool). Reads control_struct,
// epconst_struct and the period's values of grazing_struct; writes the grazing fluxes, the
// carbon, nitrogen and canopy water states and their accounts, and grazing_struct.trampleff_act.
#include "zan/console.h"
#include "zan/constants.h"
#include "zan/management.h"

namespace zan {

namespace {

constexpr double M2_PER_HA = 10000.0;     // stocking rates are given per hectare
constexpr double PERCENT = 100.0;         // percentages to fractions
constexpr double KG_PER_1000KG = 1000.0;  // excretion rate per 1000 kg of animal
constexpr double MS_N2O = 0.015;          // share of the manure handled in a system emitting N2O
constexpr double MG_PER_KG = 1000000.0;   // trace-gas fluxes in mg/m2 per day
constexpr double C_PER_CH4 = 12.0 / 16.0; // molar mass of carbon over that of methane

// The day's grazing: the eaten fraction of the plant, the excrement and the emissions.
struct grazing_day {
    double coeff = 0.0;       // fraction of leaves, fruit, soft stem, standing dead eaten
    double excr_C = 0.0;      // excrement carbon returning to the litter (kgC/m2)
    double excr_N = 0.0;      // excrement nitrogen returning to the litter (kgN/m2)
    double N2O = 0.0;         // N2O of the manure (mgN/m2)
    double CH4_manure = 0.0;  // CH4 of the manure (mgC/m2)
    double CH4_ferment = 0.0; // CH4 of enteric fermentation (mgC/m2)
};

// The period's values of today (mgmd >= 0). An intake larger than the leaf carbon suspends
// the eating and the excrement for the day; the animals' emissions go on.
grazing_day todays_grazing(const control_struct &ctrl, const cstate_struct &cs, grazing_struct &GRZ)
{
    const auto md = static_cast<std::size_t>(GRZ.mgmd);
    const std::size_t ny = mgm_year_row(ctrl, GRZ.GRZ_flag);
    GRZ.trampleff_act = GRZ.trampling_effect[md][ny];

    const double DMintake = GRZ.DMintake_array[md][ny]; // kg dry matter per animal and day
    const double weight_LSU = GRZ.weight_LSU[md][ny];   // kg per livestock unit
    const double Nexrate = GRZ.Nexrate[md][ny];
    const double EFman_N2O = GRZ.EFman_N2O[md][ny];
    const double stocking_rate = GRZ.stocking_rate_array[md][ny] / M2_PER_HA; // animals/m2
    const double prop_DMintake2excr = GRZ.prop_DMintake2excr_array[md][ny] / PERCENT;
    const double prop_excr2litter = GRZ.prop_excr2litter_array[md][ny] / PERCENT;
    const double DM_Ccontent = GRZ.DM_Ccontent_array[md][ny] / PERCENT;
    const double EXCR_Ncontent = GRZ.EXCR_Ncontent_array[md][ny] / PERCENT;
    const double EXCR_Ccontent = GRZ.EXCR_Ccontent_array[md][ny] / PERCENT;
    const double EFman_CH4 = GRZ.EFman_CH4[md][ny] / NDAYS_OF_YEAR;
    const double EFfer_CH4 = GRZ.EFfer_CH4[md][ny] / NDAYS_OF_YEAR;

    grazing_day day;
    const double daily_C_loss = DMintake * DM_Ccontent * stocking_rate; // kgC/m2
    if (cs.leafc - daily_C_loss > 0.0) {
        day.coeff = 1.0 - (cs.leafc - daily_C_loss) / cs.leafc;
        // The carbon content of dry matter is positive on every grazing day (checked when
        // the section is read).
        const double daily_excr_prod = daily_C_loss / DM_Ccontent * prop_DMintake2excr;
        day.excr_C = daily_excr_prod * EXCR_Ccontent * prop_excr2litter;
        day.excr_N = daily_excr_prod * EXCR_Ncontent * prop_excr2litter;
    } else if (ctrl.onscreen != 0) {
        con_print("not enough grass for grazing on yday: %i\n", ctrl.yday);
    }
    day.N2O = stocking_rate * Nexrate * weight_LSU / KG_PER_1000KG * EFman_N2O * MS_N2O * MG_PER_KG;
    day.CH4_manure = EFman_CH4 * stocking_rate * C_PER_CH4 * MG_PER_KG;
    day.CH4_ferment = EFfer_CH4 * stocking_rate * C_PER_CH4 * MG_PER_KG;
    return day;
}

// Carbon eaten from each pool and returned as excrement.
void carbon_fluxes(const epconst_struct &epc, const grazing_day &day, const cstate_struct &cs,
                   cflux_struct &cf, double (&stdb)[4])
{
    const double reserves = day.coeff * epc.storage_MGMmort;
    cf.leafc_to_GRZ = cs.leafc * day.coeff;
    cf.leafc_storage_to_GRZ = cs.leafc_storage * reserves;
    cf.leafc_transfer_to_GRZ = cs.leafc_transfer * reserves;
    cf.fruitc_to_GRZ = cs.fruitc * day.coeff;
    cf.fruitc_storage_to_GRZ = cs.fruitc_storage * reserves;
    cf.fruitc_transfer_to_GRZ = cs.fruitc_transfer * reserves;
    cf.softstemc_to_GRZ = cs.softstemc * day.coeff;
    cf.softstemc_storage_to_GRZ = cs.softstemc_storage * reserves;
    cf.softstemc_transfer_to_GRZ = cs.softstemc_transfer * reserves;
    cf.gresp_storage_to_GRZ = cs.gresp_storage * reserves;
    cf.gresp_transfer_to_GRZ = cs.gresp_transfer * reserves;
    stdb[0] = cs.STDB_litr1c * day.coeff;
    stdb[1] = cs.STDB_litr2c * day.coeff;
    stdb[2] = cs.STDB_litr3c * day.coeff;
    stdb[3] = cs.STDB_litr4c * day.coeff;
    cf.STDBc_to_GRZ = stdb[0] + stdb[1] + stdb[2] + stdb[3];
    // Excrement is split like leaf litter.
    cf.GRZ_to_litr1c = day.excr_C * epc.leaflitr_flab;
    cf.GRZ_to_litr2c = day.excr_C * epc.leaflitr_fucel;
    cf.GRZ_to_litr3c = day.excr_C * epc.leaflitr_fscel;
    cf.GRZ_to_litr4c = day.excr_C * epc.leaflitr_flig;
    cf.CH4_flux_MANURE = day.CH4_manure;
    cf.CH4_flux_FERMENT = day.CH4_ferment;
}

void nitrogen_fluxes(const epconst_struct &epc, const grazing_day &day, const nstate_struct &ns,
                     nflux_struct &nf, double (&stdb)[4])
{
    const double reserves = day.coeff * epc.storage_MGMmort;
    nf.leafn_to_GRZ = ns.leafn * day.coeff;
    nf.leafn_storage_to_GRZ = ns.leafn_storage * reserves;
    nf.leafn_transfer_to_GRZ = ns.leafn_transfer * reserves;
    nf.fruitn_to_GRZ = ns.fruitn * day.coeff;
    nf.fruitn_storage_to_GRZ = ns.fruitn_storage * reserves;
    nf.fruitn_transfer_to_GRZ = ns.fruitn_transfer * reserves;
    nf.softstemn_to_GRZ = ns.softstemn * day.coeff;
    nf.softstemn_storage_to_GRZ = ns.softstemn_storage * reserves;
    nf.softstemn_transfer_to_GRZ = ns.softstemn_transfer * reserves;
    nf.retransn_to_GRZ = ns.retransn * reserves;
    stdb[0] = ns.STDB_litr1n * day.coeff;
    stdb[1] = ns.STDB_litr2n * day.coeff;
    stdb[2] = ns.STDB_litr3n * day.coeff;
    stdb[3] = ns.STDB_litr4n * day.coeff;
    nf.STDBn_to_GRZ = stdb[0] + stdb[1] + stdb[2] + stdb[3];
    nf.GRZ_to_litr1n = day.excr_N * epc.leaflitr_flab;
    nf.GRZ_to_litr2n = day.excr_N * epc.leaflitr_fucel;
    nf.GRZ_to_litr3n = day.excr_N * epc.leaflitr_fscel;
    nf.GRZ_to_litr4n = day.excr_N * epc.leaflitr_flig;
    nf.N2O_flux_GRZ = day.N2O;
}

// Every eaten pool loses its flux to GRZsnk; standing dead biomass leaves through SNSCsrc as
// well, as whenever it is taken away; the excrement enters the litter through GRZsrc.
void apply_carbon(const cflux_struct &cf, const double (&stdb)[4], cstate_struct &cs)
{
    cs.leafc -= cf.leafc_to_GRZ;
    cs.leafc_storage -= cf.leafc_storage_to_GRZ;
    cs.leafc_transfer -= cf.leafc_transfer_to_GRZ;
    cs.fruitc -= cf.fruitc_to_GRZ;
    cs.fruitc_storage -= cf.fruitc_storage_to_GRZ;
    cs.fruitc_transfer -= cf.fruitc_transfer_to_GRZ;
    cs.softstemc -= cf.softstemc_to_GRZ;
    cs.softstemc_storage -= cf.softstemc_storage_to_GRZ;
    cs.softstemc_transfer -= cf.softstemc_transfer_to_GRZ;
    cs.gresp_storage -= cf.gresp_storage_to_GRZ;
    cs.gresp_transfer -= cf.gresp_transfer_to_GRZ;
    cs.GRZsnk += cf.leafc_to_GRZ + cf.leafc_storage_to_GRZ + cf.leafc_transfer_to_GRZ +
                 cf.fruitc_to_GRZ + cf.fruitc_storage_to_GRZ + cf.fruitc_transfer_to_GRZ +
                 cf.softstemc_to_GRZ + cf.softstemc_storage_to_GRZ + cf.softstemc_transfer_to_GRZ +
                 cf.gresp_storage_to_GRZ + cf.gresp_transfer_to_GRZ + cf.STDBc_to_GRZ;

    cs.STDB_litr1c -= stdb[0];
    cs.STDB_litr2c -= stdb[1];
    cs.STDB_litr3c -= stdb[2];
    cs.STDB_litr4c -= stdb[3];
    cs.STDBc -= cf.STDBc_to_GRZ;
    cs.SNSCsrc += cf.STDBc_to_GRZ;

    cs.litr1c += cf.GRZ_to_litr1c;
    cs.litr2c += cf.GRZ_to_litr2c;
    cs.litr3c += cf.GRZ_to_litr3c;
    cs.litr4c += cf.GRZ_to_litr4c;
    cs.GRZsrc += cf.GRZ_to_litr1c + cf.GRZ_to_litr2c + cf.GRZ_to_litr3c + cf.GRZ_to_litr4c;
}

void apply_nitrogen(const nflux_struct &nf, const double (&stdb)[4], nstate_struct &ns)
{
    ns.leafn -= nf.leafn_to_GRZ;
    ns.leafn_storage -= nf.leafn_storage_to_GRZ;
    ns.leafn_transfer -= nf.leafn_transfer_to_GRZ;
    ns.fruitn -= nf.fruitn_to_GRZ;
    ns.fruitn_storage -= nf.fruitn_storage_to_GRZ;
    ns.fruitn_transfer -= nf.fruitn_transfer_to_GRZ;
    ns.softstemn -= nf.softstemn_to_GRZ;
    ns.softstemn_storage -= nf.softstemn_storage_to_GRZ;
    ns.softstemn_transfer -= nf.softstemn_transfer_to_GRZ;
    ns.retransn -= nf.retransn_to_GRZ;
    ns.GRZsnk += nf.leafn_to_GRZ + nf.leafn_storage_to_GRZ + nf.leafn_transfer_to_GRZ +
                 nf.fruitn_to_GRZ + nf.fruitn_storage_to_GRZ + nf.fruitn_transfer_to_GRZ +
                 nf.softstemn_to_GRZ + nf.softstemn_storage_to_GRZ + nf.softstemn_transfer_to_GRZ +
                 nf.retransn_to_GRZ + nf.STDBn_to_GRZ;

    ns.STDB_litr1n -= stdb[0];
    ns.STDB_litr2n -= stdb[1];
    ns.STDB_litr3n -= stdb[2];
    ns.STDB_litr4n -= stdb[3];
    ns.STDBn -= nf.STDBn_to_GRZ;
    ns.SNSCsrc += nf.STDBn_to_GRZ;

    ns.litr1n += nf.GRZ_to_litr1n;
    ns.litr2n += nf.GRZ_to_litr2n;
    ns.litr3n += nf.GRZ_to_litr3n;
    ns.litr4n += nf.GRZ_to_litr4n;
    ns.GRZsrc += nf.GRZ_to_litr1n + nf.GRZ_to_litr2n + nf.GRZ_to_litr3n + nf.GRZ_to_litr4n;
}

} // namespace

int grazing(const control_struct &ctrl, const epconst_struct &epc, grazing_struct &GRZ,
            cflux_struct &cf, nflux_struct &nf, wflux_struct &wf, cstate_struct &cs,
            nstate_struct &ns, wstate_struct &ws)
{
    // Outside a grazing period every grazing flux is 0; trampleff_act keeps its value.
    const grazing_day day = (GRZ.mgmd >= 0) ? todays_grazing(ctrl, cs, GRZ) : grazing_day{};

    double stdb_c[4] = {};
    double stdb_n[4] = {};
    carbon_fluxes(epc, day, cs, cf, stdb_c);
    nitrogen_fluxes(epc, day, ns, nf, stdb_n);
    wf.canopyw_to_GRZ = ws.canopyw * day.coeff;

    apply_carbon(cf, stdb_c, cs);
    apply_nitrogen(nf, stdb_n, ns);
    ws.canopyw -= wf.canopyw_to_GRZ;
    ws.canopyw_GRZsnk += wf.canopyw_to_GRZ;
    return 0;
}

} // namespace zan
