// Reader of the output sections. OUTPUT_CONTROL gives the prefix of every output file name,
// the name of the daily control file, the switches of the four binary files and of on-screen
// output; the log file, the requested binary files and the annual text file (with its header)
// are then opened. DAILY_OUTPUT and ANNUAL_OUTPUT list the variable codes of the binary files.
// Fills output_struct; a failure is recorded in the log file once it is open.
#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "zan/console.h"
#include "zan/constants.h"
#include "zan/ini.h"
#include "zan/io.h"
#include "zan/output_map.h"

namespace zan {

namespace {

constexpr int RULE_LENGTH = 189; // hyphens of the rules around the annual text column line

int read_control_lines(file &init, output_struct &out)
{
    if (scan_keyword(init, "OUTPUT_CONTROL", "Error reading keyword for output file data",
                     "Expecting keyword --> %s in file %s\n") != 0) {
        return 1;
    }
    if (scan_value(init, out.outprefix, OUTPREFIX_MAX) != 0) {
        con_print("Error reading outfile prefix: output_init(), output_init\n");
        return 1;
    }
    if (scan_value(init, out.control_file.name, FILE_NAME_MAX) != 0) {
        con_print("Error reading control_file filename: output_init()\n");
        return 1;
    }
    const struct {
        int *flag;
        const char *read_error;
    } flags[] = {
        {&out.dodaily, "Error reading daily output flag: output_init()"},
        {&out.domonavg, "Error reading monthly average output flag: output_init()"},
        {&out.doannavg, "Error reading annual average output flag: output_init()"},
        {&out.doannual, "Error reading annual output flag: output_init()"},
        {&out.onscreen, "Error reading on-screen indicator flag: output_init()"},
    };
    for (const auto &line : flags) {
        if (scan_value(init, *line.flag) != 0) {
            con_print("%s\n", line.read_error);
            return 1;
        }
    }
    return 0;
}

int write_anntext_header(file &f)
{
    const std::string rule(RULE_LENGTH, '-');
    int err = 0;
    err |= file_printf(f, "Annual summary output from Qarn Xelu v4\n");
    err |= file_printf(f, "COLUMN1: simulation year\n");
    err |= file_printf(f, "COLUMN2: ann_PRCP = annual total precipitation (mm/yr)\n");
    err |= file_printf(f, "COLUMN3: ann_Tavg = annual average air temperature (deg C)\n");
    err |= file_printf(f, "COLUMN4: max_LAI = annual maximum value of projected leaf area index "
                          "(m2/m2)\n");
    err |= file_printf(f, "COLUMN5: ann_ET = annual total evapotranspiration (mm/yr)\n");
    err |= file_printf(f, "COLUMN6: ann_DP = annual total deep percolation (mm/yr)\n");
    err |= file_printf(f, "COLUMN7: ann_NEE = annual net ecosystem exchange (positive: net source "
                          "to the atmosphere; gC/m2/yr)\n");
    err |= file_printf(f, "COLUMN8: ann_NBP = annual net biome production (positive: net gain; "
                          "gC/m2/yr)\n");
    err |= file_printf(f, "COLUMN9: ann_Cchg_SNSC = annual net change of ecosystem's carbon "
                          "content caused by senescence (positive: net gain; gC/m2/yr)\n");
    err |= file_printf(f, "COLUMN10: ann_Cchg_PLT = annual net change of ecosystem's carbon "
                          "content caused by planting (positive: net gain; gC/m2/yr)\n");
    err |= file_printf(f, "COLUMN11: ann_Cchg_THN = annual net change of ecosystem's carbon "
                          "content caused by thinning (positive: net gain; gC/m2/yr)\n");
    err |= file_printf(f, "COLUMN12: ann_Cchg_MOW = annual net change of ecosystem's carbon "
                          "content caused by mowing (positive: net gain; gC/m2/yr)\n");
    err |= file_printf(f, "COLUMN13: ann_Cchg_GRZ = annual net change of ecosystem's carbon "
                          "content caused by grazing(positive: net gain; gC/m2/yr)\n");
    err |= file_printf(f, "COLUMN14: ann_Cchg_HRV = annual net change of ecosystem's carbon "
                          "content caused by harvesting (positive: net gain; gC/m2/yr)\n");
    err |= file_printf(f, "COLUMN15: ann_Cchg_FRZ = annual net change of ecosystem's carbon "
                          "content caused by fertilization (positive: net gain; gC/m2/yr)\n");
    err |= file_printf(f, "COLUMN16: ann_N_plus_GRZ = annual total N input from grazing "
                          "(gN/m2/yr)\n");
    err |= file_printf(f, "COLUMN17: ann_N_plus_FRZ = annual total N input from fertilizing "
                          "(gN/m2/yr)\n");
    err |= file_printf(f, "%s\n", rule.c_str());
    err |= file_printf(f, "COLUMN1  COLUMN2    COLUMN3    COLUMN4    COLUMN5    COLUMN6    "
                          "COLUMN7    COLUMN8    COLUMN9    COLUMN10    COLUMN11    COLUMN12    "
                          "COLUMN13    COLUMN14    COLUMN15   COLUMN16    COLUMN17\n");
    err |= file_printf(f, "%s\n", rule.c_str());
    return err;
}

// The files in their fixed order: log, daily, monthly average, annual average, annual, annual
// text. Existing files of the same names are overwritten.
int open_files(output_struct &out)
{
    const std::string &prefix = out.outprefix;
    out.log_file.name = prefix + ".log";
    out.dayout.name = prefix + ".dayout";
    out.monavgout.name = prefix + ".monavgout";
    out.annavgout.name = prefix + ".annavgout";
    out.annout.name = prefix + ".annout";
    out.anntext.name = prefix + "_ann.txt";
    if (file_open(out.log_file, 'o') != 0) {
        con_print("Error opening log_file (%s) in output_init()\n", out.log_file.name.c_str());
        return 1;
    }
    // Each log line reaches the file when it is written, so that a run killed after many
    // years (a long spin-up) leaves a log showing how far it got.
    std::setvbuf(out.log_file.ptr.get(), nullptr, _IOLBF, BUFSIZ);
    if (out.dodaily != 0 && file_open(out.dayout, 'w') != 0) {
        con_print("Error opening daily outfile (%s) in output_init()\n", out.dayout.name.c_str());
        return 1;
    }
    if (out.domonavg != 0 && file_open(out.monavgout, 'w') != 0) {
        con_print("Error opening monthly average outfile (%s) in output_init()\n",
                  out.monavgout.name.c_str());
        return 1;
    }
    if (out.doannavg != 0 && file_open(out.annavgout, 'w') != 0) {
        con_print("Error opening annual average outfile (%s) in output_init()\n",
                  out.annavgout.name.c_str());
        return 1;
    }
    if (out.doannual != 0 && file_open(out.annout, 'w') != 0) {
        con_print("Error opening annual outfile (%s) in output_init()\n", out.annout.name.c_str());
        return 1;
    }
    if (file_open(out.anntext, 'o') != 0) {
        con_print("Error opening annual text file (%s) in output_init()\n",
                  out.anntext.name.c_str());
        return 1;
    }
    if (write_anntext_header(out.anntext) != 0) {
        con_print("Error writing the header of the annual text file (%s) in output_init()\n",
                  out.anntext.name.c_str());
        return 1;
    }
    return 0;
}

// The texts of one code section (daily or annual).
struct code_section_texts {
    const char *keyword;
    const char *count_error;
    const char *alloc_error;
    const char *code_error; // takes the index of the code, counted from 0
};

// A code section: keyword, number of codes, one code per line. Every code must name a
// variable of the output map.
int read_codes(file &init, const code_section_texts &texts, int &count, std::vector<int> &codes)
{
    if (scan_keyword(init, texts.keyword, "Error reading keyword for output file data",
                     "Expecting keyword --> %s in file %s\n") != 0) {
        return 1;
    }
    if (scan_value(init, count) != 0) {
        con_print("%s\n", texts.count_error);
        return 1;
    }
    if (count < 0) {
        con_print("%s\n", texts.count_error);
        con_print("The number of outputs must not be negative (found %d)\n", count);
        return 1;
    }
    codes.clear();
    try {
        // Codes may repeat, so a count above the number of variables is allowed; the space
        // grows with the lines actually read.
        codes.reserve(static_cast<std::size_t>(std::min(count, N_OUTVARS)));
        for (int i = 0; i < count; ++i) {
            int code = 0;
            if (scan_value(init, code) != 0) {
                con_print(texts.code_error, i);
                return 1;
            }
            if (!output_code_valid(code)) {
                con_print(texts.code_error, i);
                con_print("%d is not a valid output variable code\n", code);
                return 1;
            }
            codes.push_back(code);
        }
    } catch (const std::bad_alloc &) {
        con_print("%s\n", texts.alloc_error);
        return 1;
    }
    return 0;
}

int read_sections(file &init, output_struct &out)
{
    if (read_control_lines(init, out) != 0 || open_files(out) != 0) {
        return 1;
    }
    const code_section_texts daily{"DAILY_OUTPUT",
                                   "Error reading number of daily outputs: output_init()",
                                   "Error allocating for daycodes array: output_init()",
                                   "Error reading daily output #%d: output_init()\n"};
    if (read_codes(init, daily, out.ndayout, out.daycodes) != 0) {
        return 1;
    }
    const code_section_texts annual{"ANNUAL_OUTPUT",
                                    "Error reading number of annual outputs: output_init()",
                                    "Error allocating for anncodes array: output_init()",
                                    "Error reading annual output #%d: output_init()\n"};
    return read_codes(init, annual, out.nannout, out.anncodes);
}

} // namespace

int output_init(file &init, output_struct &output)
{
    output = output_struct{};
    if (read_sections(init, output) == 0) {
        return 0;
    }
    if (output.log_file.ptr) {
        (void)file_printf(output.log_file, "ERROR in reading output section of INI file\n");
        (void)file_printf(output.log_file, "SIMULATION STATUS [0 - failure; 1 - success]\n");
        (void)file_printf(output.log_file, "0\n");
    }
    return 1;
}

} // namespace zan
