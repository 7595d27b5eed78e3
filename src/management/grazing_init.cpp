// Reader of the GRAZING section: the grazing flag and the fifteen event tables of up to seven
// grazing periods (first and last day, animals and their intake, excrement, emission
// factors), in the order of the INI lines. Fills grazing_struct.
#include "zan/io.h"
#include "zan/management.h"

namespace zan {

// Runs as a chain of three steps, section start, table reading and range check, in which each step
// runs only while status is still 0. The first failure is therefore what the caller gets back, and
// the record may then be only partly filled.
int grazing_init(file &init, const control_struct &ctrl, grazing_struct &GRZ)
{
    // Clearing the whole record first keeps values of an earlier call from surviving when a later
    // step is skipped.
    GRZ = grazing_struct{};
    mgm_source source;
    const mgm_flag_texts texts{
        "But it is not a problem (it is only due to the reading of grazing file)",
        "INFORMATION: grazing information from file", "Error reading grazing calculating file"};
    int status = mgm_section_start(init, ctrl, "GRAZING", texts, source);
    if (status == 0) {
        // grazing() later passes this flag to mgm_year_row to pick the table row, so it must
        // describe the same source as the tables read next.
        GRZ.GRZ_flag = source.flag;
        status = mgm_read_tables(
            init, ctrl, source, "Error opening GRZ_file, grazing_int",
            {{&GRZ.GRZ_start_array, "Error reading first day of grazing"},
             {&GRZ.GRZ_end_array, "Error reading last day of grazing"},
             {&GRZ.weight_LSU, "Error reading livestock unit"},
             {&GRZ.stocking_rate_array, "Error reading animal stocking rate"},
             {&GRZ.DMintake_array, "Error reading dry matter intake"},
             {&GRZ.trampling_effect, "Error reading trampling_effect"},
             {&GRZ.prop_DMintake2excr_array,
              "Error reading prop. of the dry matter intake formed excrement"},
             {&GRZ.prop_excr2litter_array, "Error reading prop. of excrement return to litter"},
             {&GRZ.DM_Ccontent_array, "Error reading carbon content of dry matter"},
             {&GRZ.EXCR_Ncontent_array, "Error reading EXCR_Ncontent_array"},
             {&GRZ.EXCR_Ccontent_array, "Error reading EXCR_Ccontent_array"},
             {&GRZ.EFman_N2O, "Error reading manure emission factor of N2O"},
             {&GRZ.Nexrate, "Error reading Nexrate"},
             {&GRZ.EFman_CH4, "Error reading manure emission factor of CH4"},
             {&GRZ.EFfer_CH4, "Error reading fermentation emission factor of CH4"}});
    }
    if (status == 0) {
        // Percentages are checked as given, from 0 to 100; todays_grazing divides them by 100.
        // Carbon content of dry matter carries the extra true because the excrement is computed by
        // dividing by it: 40 becomes 0.4, while 0 would give 0/0 and spread NaN into the litter
        // pools.
        status = mgm_check_events(
            "GRAZING", GRZ.GRZ_flag,
            {&GRZ.GRZ_start_array, "first days of grazing", &GRZ.GRZ_end_array,
             "last days of grazing"},
            {{&GRZ.weight_LSU, "livestock unit", 0.0},
             {&GRZ.stocking_rate_array, "stocking rate", 0.0},
             {&GRZ.DMintake_array, "dry matter intake", 0.0},
             {&GRZ.trampling_effect, "trampling effect", 0.0},
             {&GRZ.prop_DMintake2excr_array, "intake becoming excrement (%)", 0.0, 100.0},
             {&GRZ.prop_excr2litter_array, "excrement returning to litter (%)", 0.0, 100.0},
             {&GRZ.DM_Ccontent_array, "carbon content of dry matter (%)", 0.0, 100.0, true},
             {&GRZ.EXCR_Ncontent_array, "nitrogen content of excrement (%)", 0.0, 100.0},
             {&GRZ.EXCR_Ccontent_array, "carbon content of excrement (%)", 0.0, 100.0},
             {&GRZ.EFman_N2O, "N2O emission factor of manure", 0.0},
             {&GRZ.Nexrate, "nitrogen excretion rate", 0.0},
             {&GRZ.EFman_CH4, "CH4 emission factor of manure", 0.0},
             {&GRZ.EFfer_CH4, "CH4 emission factor of fermentation", 0.0}});
    }
    // Column 0 is a valid period, so -1 marks no grazing today; grazing() then works with an empty
    // day and zero fluxes.
    GRZ.mgmd = -1;
    // Stays 0 until the first grazing day, when todays_grazing overwrites it.
    GRZ.trampleff_act = 0.0;
    return status;
}

} // namespace zan
