// End-to-end runs of zanbatch: every output of a table of example runs byte-identical to the
// same run made by pointzan in its own directory (at one and at all threads), broken rows
// isolated and reported, faults of the table itself, a batch resumed after being killed, and
// the MPI job giving the threaded job's summary.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "test_util.h"

extern char **environ;

namespace zan {
namespace {

namespace fs = std::filesystem;
using test::read_text;
using test::scratch_dir;
using test::write_text;

struct command_result {
    int exit_code = -1;
    std::string output; // standard output and standard error
};

command_result run_command(const std::string &cmd, const fs::path &capture)
{
    const int status = std::system((cmd + " > '" + capture.string() + "' 2>&1").c_str());
    command_result r;
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = read_text(capture.string());
    fs::remove(capture);
    return r;
}

std::string zanbatch(const std::string &args)
{
    return std::string("'") + ZAN_ZANBATCH_EXE + "' " + args;
}

struct example_site {
    const char *name;
    const char *ini;
    const char *epc;
    const char *met;
};
const example_site SITES[] = {{"ch_lae", "ch_lae.ini", "beech.epc", "ch_lae.met"},
                              {"fr_pue", "fr_pue.ini", "holm_oak.epc", "fr_pue.met"},
                              {"solling", "solling.ini", "beech.epc", "solling.met"}};

// A copy of an example site without its outputs; the weather file is linked, not copied. The
// runs of the tests start from the initial state of the INI file (RESTART line 1 set to 0), not
// from the steady state of the site's spin-up.
void copy_site(const example_site &site, const fs::path &to)
{
    const fs::path from = fs::path(ZAN_SOURCE_DIR) / "examples" / site.name;
    fs::create_directories(to / "out");
    fs::copy_file(from / site.ini, to / site.ini);
    fs::copy_file(from / site.epc, to / site.epc);
    fs::create_hard_link(from / site.met, to / site.met);
}

std::string join_lines(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &l : lines) {
        text += l + "\n";
    }
    return text;
}

// Replaces the first token of a line (all of it, for a line of one token).
void replace_first_token(std::string &line, const std::string &value)
{
    const std::size_t end = line.find_first_of(" \t");
    line.replace(0, end == std::string::npos ? line.size() : end, value);
}

// The files written as a user would write them: line k of the EPC file is the k-th line after
// the ECOPHYS line; line k of an INI section the k-th after the keyword line (the example
// files have no blank lines inside a section).
struct edits {
    std::map<int, std::string> epc;
    std::map<std::pair<std::string, int>, std::string> ini;
};

void write_edited(const fs::path &dir, const example_site &site, const edits &e)
{
    std::vector<std::string> epc = test::lines_of(read_text((dir / site.epc).string()));
    for (const auto &[line, value] : e.epc) {
        replace_first_token(epc.at(static_cast<std::size_t>(line)), value);
    }
    write_text((dir / site.epc).string(), join_lines(epc));
    std::vector<std::string> ini = test::lines_of(read_text((dir / site.ini).string()));
    for (const auto &[key, value] : e.ini) {
        std::size_t k = 1;
        while (ini.at(k).rfind(key.first, 0) != 0) {
            ++k;
        }
        replace_first_token(ini.at(k + static_cast<std::size_t>(key.second)), value);
    }
    write_text((dir / site.ini).string(), join_lines(ini));
}

std::string first_token_of_line(const fs::path &file, int line)
{
    const std::string l =
        test::lines_of(read_text(file.string())).at(static_cast<std::size_t>(line));
    return l.substr(0, l.find_first_of(" \t"));
}

// The summary without its wall-time column (the fifth), which differs from run to run.
std::string without_wall_times(const std::string &summary)
{
    std::vector<std::string> lines = test::lines_of(summary);
    for (std::string &l : lines) {
        std::size_t begin = 0;
        for (int comma = 0; comma < 4; ++comma) {
            begin = l.find(',', begin) + 1;
        }
        const std::size_t end = l.find(',', begin);
        l.erase(begin, end - begin);
    }
    return join_lines(lines);
}

constexpr const char *SUMMARY_HEADER =
    "id,status,message,simulated_years,wall_seconds,gpp_gC_m2_year,nee_gC_m2_year,et_kg_m2_year,"
    "soil_carbon_kgC_m2,log10_carbon_balance_error,log10_nitrogen_balance_error,"
    "log10_water_balance_error";

// EPC lines varied by the parameter variants: light extinction, specific leaf area, maximum
// stomatal conductance, VPD at the start of stomatal closure.
constexpr int VARIANT_LINES[] = {46, 48, 52, 59};
constexpr int N_VARIANTS = 20;
constexpr int SIM_YEARS = 2; // a short run keeps the table fast; every output is still written

TEST(Zanbatch, OutputsAreByteIdenticalToPointzanRunsAtOneAndAllThreads)
{
    scratch_dir dir;
    const fs::path ref = dir.path() / "ref";
    const fs::path batch = dir.path() / "batch";
    std::string table = "id,ini,epc:8,epc:46,epc:48,epc:52,epc:59,ini:OUTPUT_CONTROL:1,"
                        "ini:TIME_DEFINE:2,ini:RESTART:1\n";
    struct run {
        std::string id;
        const example_site *site;
    };
    std::vector<run> runs;
    for (const example_site &site : SITES) {
        copy_site(site, batch / site.name);
        const fs::path epc = batch / site.name / site.epc;
        for (int method = 0; method < 3; ++method) {
            for (int v = 0; v < N_VARIANTS; ++v) {
                const std::string id = std::string(site.name) + "_m" + std::to_string(method) +
                                       "_v" + std::to_string(v);
                const int line = VARIANT_LINES[v % 4];
                char value[32];
                std::snprintf(value, sizeof value, "%.6g",
                              std::stod(first_token_of_line(epc, line)) * (0.85 + 0.015 * v));
                edits e;
                e.epc[8] = std::to_string(method);
                e.epc[line] = value;
                e.ini[{"OUTPUT_CONTROL", 1}] = "out/" + id;
                e.ini[{"TIME_DEFINE", 2}] = std::to_string(SIM_YEARS);
                e.ini[{"RESTART", 1}] = "0";
                copy_site(site, ref / id);
                write_edited(ref / id, site, e);
                table += id + "," + site.name + "/" + site.ini + "," + std::to_string(method);
                for (const int l : VARIANT_LINES) {
                    table += ',';
                    if (l == line) {
                        table += value;
                    }
                }
                table += ",out/" + id + "," + std::to_string(SIM_YEARS) + ",0\n";
                runs.push_back({id, &site});
            }
        }
    }
    write_text((batch / "runs.csv").string(), table);

    // The reference runs, a few processes at a time.
    std::vector<std::future<test::run_result>> pending;
    for (const run &r : runs) {
        pending.push_back(std::async(std::launch::async, [&ref, r]() {
            return test::run_pointzan((ref / r.id).string(), r.site->ini);
        }));
        if (pending.size() == 4) {
            for (auto &p : pending) {
                ASSERT_EQ(p.get().exit_code, 0);
            }
            pending.clear();
        }
    }
    for (auto &p : pending) {
        ASSERT_EQ(p.get().exit_code, 0);
    }

    const unsigned all = std::max(2U, std::thread::hardware_concurrency());
    for (const unsigned jobs : {1U, all}) {
        for (const example_site &site : SITES) {
            fs::remove_all(batch / site.name / "out");
            fs::create_directories(batch / site.name / "out");
        }
        const command_result r = run_command(
            zanbatch("--jobs " + std::to_string(jobs) + " '" + (batch / "runs.csv").string() + "'"),
            dir.path() / "zanbatch.out");
        ASSERT_EQ(r.exit_code, 0) << r.output;
        EXPECT_EQ(r.output, "");
        const std::vector<std::string> summary =
            test::lines_of(read_text((batch / "summary.csv").string()));
        ASSERT_EQ(summary.size(), runs.size() + 1);
        EXPECT_EQ(summary[0], SUMMARY_HEADER);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(
                summary[i + 1].rfind(runs[i].id + ",ok,," + std::to_string(SIM_YEARS) + ",", 0), 0U)
                << summary[i + 1];
            const fs::path ref_out = ref / runs[i].id / "out";
            const fs::path batch_out = batch / runs[i].site->name / "out";
            int n_files = 0;
            for (const auto &entry : fs::directory_iterator(ref_out)) {
                ++n_files;
                const std::string leaf = entry.path().filename().string();
                EXPECT_TRUE(read_text(entry.path().string()) ==
                            read_text((batch_out / leaf).string()))
                    << leaf << " differs at " << jobs << " threads";
            }
            EXPECT_EQ(n_files, 6) << runs[i].id; // log, annual text and four binary files
        }
    }
}

// A spin-up run (cut to a few hundred spin-up years) through zanbatch: the same entry as the
// program, so the same files, the restart record and its companion included.
TEST(Zanbatch, SpinUpRunWritesWhatPointzanWrites)
{
    scratch_dir dir;
    const example_site &site = SITES[0];
    const fs::path from = fs::path(ZAN_SOURCE_DIR) / "examples" / site.name;
    for (const char *leaf : {"ref", "batch"}) {
        copy_site(site, dir.path() / leaf);
        fs::copy_file(from / "ch_lae_spinup.ini", dir.path() / leaf / "ch_lae_spinup.ini");
    }
    const example_site spinup{site.name, "ch_lae_spinup.ini", site.epc, site.met};
    edits e;
    e.ini[{"TIME_DEFINE", 5}] = "20";
    write_edited(dir.path() / "ref", spinup, e);
    ASSERT_EQ(test::run_pointzan((dir.path() / "ref").string(), "ch_lae_spinup.ini").exit_code, 0);
    write_text(dir / "runs.csv", "id,ini,ini:TIME_DEFINE:5\nspin,batch/ch_lae_spinup.ini,20\n");
    const command_result r =
        run_command(zanbatch("'" + (dir / "runs.csv") + "'"), dir.path() / "out.txt");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    int n_files = 0;
    for (const auto &entry : fs::directory_iterator(dir.path() / "ref" / "out")) {
        ++n_files;
        const std::string leaf = entry.path().filename().string();
        EXPECT_TRUE(read_text(entry.path().string()) ==
                    read_text((dir.path() / "batch" / "out" / leaf).string()))
            << leaf;
    }
    EXPECT_EQ(n_files, 5); // log, annual text, annual file, restart record and its companion
    const std::vector<std::string> summary = test::lines_of(read_text(dir / "summary.csv"));
    ASSERT_EQ(summary.size(), 2U);
    EXPECT_EQ(summary[1].rfind("spin,ok,,", 0), 0U) << summary[1];
}

// The accelerated spin-up of a whole example spin-up: ends by its own test in a few windows,
// says so in the log, and the summary counts the years it simulated.
TEST(Zanbatch, AcceleratedSpinUpEndsByItsOwnTest)
{
    scratch_dir dir;
    const example_site &site = SITES[0];
    copy_site(site, dir.path() / "batch");
    fs::copy_file(fs::path(ZAN_SOURCE_DIR) / "examples" / site.name / "ch_lae_spinup.ini",
                  dir.path() / "batch" / "ch_lae_spinup.ini");
    write_text(dir / "runs.csv", "id,ini\nspin,batch/ch_lae_spinup.ini\n");
    const command_result r = run_command(
        zanbatch("--spinup accelerated '" + (dir / "runs.csv") + "'"), dir.path() / "out.txt");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const std::string log =
        read_text((dir.path() / "batch" / "out" / "ch_lae_spinup.log").string());
    const std::string steady = "accelerated spinup: steady after ";
    const std::size_t at = log.find(steady);
    ASSERT_NE(at, std::string::npos) << log;
    const long years = std::strtol(log.c_str() + at + steady.size(), nullptr, 10);
    EXPECT_GT(years, 0);
    EXPECT_LE(years, 100); // the ordinary spin-up of this site takes 900 years
    EXPECT_EQ(years % 10, 0);
    const std::vector<std::string> summary = test::lines_of(read_text(dir / "summary.csv"));
    ASSERT_EQ(summary.size(), 2U);
    EXPECT_EQ(summary[1].rfind("spin,ok,," + std::to_string(years) + ",", 0), 0U) << summary[1];
}

TEST(Zanbatch, BrokenRowsAreReportedAndTheOthersFinish)
{
    scratch_dir dir;
    const example_site &site = SITES[0];
    copy_site(site, dir.path() / "site");
    // A weather file whose 40th day of the first year has a maximum and daylight temperature
    // of 300 degC: the respiration of that day turns not-a-number and the carbon balance check
    // stops the run on that day.
    std::vector<std::string> met =
        test::lines_of(read_text((dir.path() / "site" / site.met).string()));
    const std::size_t day40 = 4 + 39;
    std::vector<std::string> fields;
    for (std::size_t p = 0, q = 0; p != std::string::npos; p = q) {
        p = met[day40].find_first_not_of(' ', p);
        if (p == std::string::npos) {
            break;
        }
        q = met[day40].find(' ', p);
        fields.push_back(met[day40].substr(p, q == std::string::npos ? q : q - p));
    }
    fields[2] = "300";
    fields[4] = "300";
    met[day40].clear();
    for (const std::string &f : fields) {
        met[day40] += f + " ";
    }
    write_text((dir.path() / "site" / "hot.met").string(), join_lines(met));
    write_text(dir / "runs.csv",
               "id,ini,dir,epc:200,epc:8,ini:MET_INPUT:1,ini:OUTPUT_CONTROL:1,ini:TIME_DEFINE:2,"
               "ini:RESTART:1\n"
               "good,site/ch_lae.ini,,,,,out/good,2,0\n"
               "missing,nowhere/site.ini,,,,,,,\n"
               "bad_epc_line,site/ch_lae.ini,,1,,,out/bad,2,0\n"
               "day40,site/ch_lae.ini,,,,hot.met,out/day40,2,0\n"
               "in_dir,site/ch_lae.ini,site,,2,,out/in_dir,2,0\n");
    const command_result r =
        run_command(zanbatch("--jobs 3 '" + (dir / "runs.csv") + "'"), dir.path() / "out.txt");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.output, "zanbatch: 3 of 5 rows failed; see " + (dir / "summary.csv") + "\n");
    const std::vector<std::string> summary =
        test::lines_of(without_wall_times(read_text(dir / "summary.csv")));
    ASSERT_EQ(summary.size(), 6U);
    EXPECT_EQ(summary[2], "missing,failed,Can't open site.ini for ascii read,,,,,,,,,");
    EXPECT_EQ(summary[3], "bad_epc_line,failed,Error in override epc:200: beech.epc has 107 value "
                          "lines,,,,,,,,,");
    EXPECT_EQ(summary[4], "day40,failed,ERROR: non-finite carbon stock,,,,,,,,,");
    EXPECT_EQ(summary[1].rfind("good,ok,,2,", 0), 0U) << summary[1];
    EXPECT_EQ(summary[5].rfind("in_dir,ok,,2,", 0), 0U) << summary[5];
    // The failed run's log file ends with its failure; the good runs are complete.
    const std::string log = read_text((dir.path() / "site" / "out" / "day40.log").string());
    EXPECT_NE(log.find("ERROR in normal run\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir.path() / "site" / "out" / "good.dayout"));
    EXPECT_TRUE(fs::exists(dir.path() / "site" / "out" / "in_dir.dayout"));
}

TEST(Zanbatch, FaultsOfTheTableStopBeforeAnyRun)
{
    scratch_dir dir;
    struct table_case {
        const char *table;
        std::string message; // after "zanbatch: <table>: "
    };
    const table_case cases[] = {
        {"id,ini,foo\n", "unknown column \"foo\" (columns are id, ini, dir, epc:<line> and "
                         "ini:<SECTION>:<line>, lines counted from 1)"},
        {"id,ini,epc:0\n", "unknown column \"epc:0\" (columns are id, ini, dir, epc:<line> and "
                           "ini:<SECTION>:<line>, lines counted from 1)"},
        {"id,ini,ini:site:1\n", "unknown column \"ini:site:1\" (columns are id, ini, dir, "
                                "epc:<line> and ini:<SECTION>:<line>, lines counted from 1)"},
        {"id,dir\n", "the header must name the columns id and ini"},
        {"id,ini,ini\n", "column \"ini\" appears twice"},
        {"id,ini\na,x.ini\na,y.ini\n", "row 2 repeats the id \"a\""},
        {"id,ini\n,x.ini\n", "row 1 has no id"},
        {"id,ini\na,x.ini,3\n", "row 1 has 3 fields, the header 2"},
        {"id,ini\na,\"x.ini\n", "error parsing data while strict checking enabled (in table row "
                                "2)"},
        {"", "the table has no header"},
    };
    for (const table_case &c : cases) {
        write_text(dir / "runs.csv", c.table);
        const command_result r =
            run_command(zanbatch("'" + (dir / "runs.csv") + "'"), dir.path() / "out.txt");
        EXPECT_EQ(r.exit_code, 2) << c.table;
        EXPECT_EQ(r.output, "zanbatch: " + (dir / "runs.csv") + ": " + c.message + "\n") << c.table;
        EXPECT_FALSE(fs::exists(dir / "summary.csv")) << c.table;
    }
    const command_result missing =
        run_command(zanbatch("'" + (dir / "none.csv") + "'"), dir.path() / "out.txt");
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_EQ(missing.output, "zanbatch: cannot open the run table " + (dir / "none.csv") + "\n");
    EXPECT_EQ(run_command(zanbatch("--jobs 0 x.csv"), dir.path() / "out.txt").exit_code, 2);
    EXPECT_EQ(run_command(zanbatch(""), dir.path() / "out.txt").exit_code, 2);
    const command_result spinup =
        run_command(zanbatch("--spinup fast x.csv"), dir.path() / "out.txt");
    EXPECT_EQ(spinup.exit_code, 2);
    EXPECT_EQ(spinup.output.substr(0, spinup.output.find('\n')),
              "--spinup: fast not in {ordinary,accelerated}");
}

// Rows run at the same time, so two rows that write one file would overwrite each other's
// output: the table is refused before anything runs, however the shared name is spelled.
TEST(Zanbatch, RowsThatWriteTheSameFileAreRefusedBeforeAnyRun)
{
    scratch_dir dir;
    copy_site(SITES[0], dir.path());
    fs::copy_file(fs::path(ZAN_SOURCE_DIR) / "examples" / "ch_lae" / "ch_lae_spinup.ini",
                  dir.path() / "ch_lae_spinup.ini");
    const std::string prefix_advice = "give each row its own output prefix, e.g. a column "
                                      "ini:OUTPUT_CONTROL:1";
    struct clash_case {
        std::string table;
        std::string message; // after "zanbatch: <table>: "
    };
    const clash_case cases[] = {
        // An ensemble that varies an EPC line and forgets the output prefix.
        {"id,ini,epc:20\na,ch_lae_spinup.ini,\nb,ch_lae_spinup.ini,0.02\n",
         "rows \"a\" and \"b\" both write out/ch_lae_spinup (OUTPUT_CONTROL line 1); " +
             prefix_advice},
        {"id,ini,ini:OUTPUT_CONTROL:1,ini:RESTART:2\na,ch_lae_spinup.ini,out/x,0\n"
         "b,ch_lae_spinup.ini,out/y,0\nc,ch_lae_spinup.ini,./out/x,0\n",
         "rows \"a\" and \"c\" both write out/x (OUTPUT_CONTROL line 1); " + prefix_advice},
        // The same prefix by way of another run directory, and as an absolute name.
        {"id,ini,dir,ini:OUTPUT_CONTROL:1\na,ch_lae_spinup.ini,,out/x\nb,ch_lae_spinup.ini,out,x\n",
         "rows \"a\" and \"b\" both write out/x (OUTPUT_CONTROL line 1); " + prefix_advice},
        {"id,ini,ini:OUTPUT_CONTROL:1\na,ch_lae_spinup.ini,out/x\nb,ch_lae_spinup.ini," +
             (dir.path() / "out" / ".." / "out" / "x").string() + "\n",
         "rows \"a\" and \"b\" both write out/x (OUTPUT_CONTROL line 1); " + prefix_advice},
        // Own prefixes, one restart record.
        {"id,ini,ini:OUTPUT_CONTROL:1\na,ch_lae_spinup.ini,out/a\nb,ch_lae_spinup.ini,out/b\n",
         "rows \"a\" and \"b\" both write out/ch_lae_spinup.rst (RESTART line 5); give each row "
         "its own output restart file, e.g. a column ini:RESTART:5"},
        // With on-screen output a row writes its control file, here another row's log file.
        {"id,ini,ini:OUTPUT_CONTROL:1,ini:OUTPUT_CONTROL:2,ini:OUTPUT_CONTROL:7,ini:RESTART:2\n"
         "a,ch_lae_spinup.ini,out/a,,,0\nb,ch_lae_spinup.ini,out/b,out/a.log,1,0\n",
         "rows \"a\" and \"b\" both write out/a.log (OUTPUT_CONTROL line 1 of row \"a\", "
         "OUTPUT_CONTROL line 2 of row \"b\"); give the two rows different file names"},
        // A normal run reading the record a spin-up row of the same table writes.
        {"id,ini,ini:OUTPUT_CONTROL:1\ns,ch_lae_spinup.ini,out/s\nn,ch_lae.ini,out/n\n",
         "row \"n\" reads out/ch_lae_spinup.rst (RESTART line 4), which row \"s\" writes; the "
         "rows of a table run at the same time, so run the writing row in a table of its own "
         "first"},
    };
    for (const clash_case &c : cases) {
        write_text(dir / "runs.csv", c.table);
        const command_result r = run_command(zanbatch("--jobs 2 '" + (dir / "runs.csv") + "'"),
                                             dir.path() / "zanbatch.out");
        EXPECT_EQ(r.exit_code, 2) << c.table;
        EXPECT_EQ(r.output, "zanbatch: " + (dir / "runs.csv") + ": " + c.message + "\n") << c.table;
        EXPECT_FALSE(fs::exists(dir / "summary.csv")) << c.table;
        EXPECT_TRUE(fs::is_empty(dir.path() / "out")) << c.table;
    }
}

// Rows with their own files run; a restart file named but not written is no clash, and rows
// whose INI file cannot be read stay broken rows. A resumed batch counts the rows it skips.
TEST(Zanbatch, RowsWithTheirOwnFilesRunAndResumeCountsTheDoneRows)
{
    scratch_dir dir;
    copy_site(SITES[0], dir.path() / "site");
    const std::string table = "id,ini,ini:OUTPUT_CONTROL:1,ini:TIME_DEFINE:2,ini:RESTART:1\n"
                              "a,site/ch_lae.ini,out/a,2,0\n"
                              "b,site/ch_lae.ini,out/b,2,0\n"
                              "m1,nowhere/x.ini,out/m,,\n"
                              "m2,nowhere/x.ini,out/m,,\n";
    write_text(dir / "runs.csv", table);
    const command_result r =
        run_command(zanbatch("--jobs 2 '" + (dir / "runs.csv") + "'"), dir.path() / "out.txt");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.output, "zanbatch: 2 of 4 rows failed; see " + (dir / "summary.csv") + "\n");
    EXPECT_TRUE(fs::exists(dir.path() / "site" / "out" / "a.log"));
    EXPECT_TRUE(fs::exists(dir.path() / "site" / "out" / "b.log"));

    // A row added to the table that would overwrite the files of a row already done.
    const std::string summary = read_text(dir / "summary.csv");
    write_text(dir / "runs.csv", table + "c,site/ch_lae.ini,./out/a,2,0\n");
    const command_result resumed =
        run_command(zanbatch("--resume '" + (dir / "runs.csv") + "'"), dir.path() / "out.txt");
    EXPECT_EQ(resumed.exit_code, 2);
    EXPECT_EQ(resumed.output, "zanbatch: " + (dir / "runs.csv") +
                                  ": rows \"a\" and \"c\" both write site/out/a (OUTPUT_CONTROL "
                                  "line 1); give each row its own output prefix, e.g. a column "
                                  "ini:OUTPUT_CONTROL:1\n");
    EXPECT_EQ(read_text(dir / "summary.csv"), summary);
}

TEST(Zanbatch, ResumeAfterAKillRunsOnlyTheMissingRows)
{
    scratch_dir dir;
    const example_site &site = SITES[2]; // Solling: the longest weather record
    copy_site(site, dir.path() / "site");
    constexpr int N_ROWS = 10;
    std::string table = "id,ini,epc:8,ini:OUTPUT_CONTROL:1,ini:TIME_DEFINE:2,ini:RESTART:1\n";
    for (int i = 0; i < N_ROWS; ++i) {
        table +=
            "r" + std::to_string(i) + ",site/solling.ini,0,out/r" + std::to_string(i) + ",20,0\n";
    }
    write_text(dir / "runs.csv", table);
    const std::string summary_path = dir / "summary.csv";

    // One thread, killed once two rows have their summary lines.
    const std::string exe = ZAN_ZANBATCH_EXE;
    const std::string table_path = dir / "runs.csv";
    std::vector<char *> argv = {const_cast<char *>(exe.c_str()), const_cast<char *>("--jobs"),
                                const_cast<char *>("1"), const_cast<char *>(table_path.c_str()),
                                nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (test::lines_of(read_text(summary_path)).size() < 3 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);

    std::vector<std::string> done = test::lines_of(read_text(summary_path));
    ASSERT_GE(done.size(), 3U);
    done.erase(done.begin());
    ASSERT_LT(done.size(), static_cast<std::size_t>(N_ROWS))
        << "the batch finished before the kill";
    std::vector<std::string> done_ids;
    for (const std::string &l : done) {
        done_ids.push_back(l.substr(0, l.find(',')));
        // Rows that are done must not run again: without their outputs it would show.
        fs::remove(dir.path() / "site" / "out" / (done_ids.back() + ".log"));
    }
    // A line cut off by the kill is not complete.
    const std::string cut_id = "r" + std::to_string(N_ROWS - 1);
    {
        std::FILE *f = std::fopen(summary_path.c_str(), "a");
        ASSERT_NE(f, nullptr);
        std::fputs((cut_id + ",ok,,20,0.1").c_str(), f);
        std::fclose(f);
    }

    const command_result r =
        run_command(zanbatch("--resume --jobs 2 '" + table_path + "'"), dir.path() / "out.txt");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const std::vector<std::string> summary = test::lines_of(read_text(summary_path));
    ASSERT_EQ(summary.size(), static_cast<std::size_t>(N_ROWS + 1));
    for (int i = 0; i < N_ROWS; ++i) {
        const std::string id = "r" + std::to_string(i);
        EXPECT_EQ(summary[static_cast<std::size_t>(i + 1)].rfind(id + ",ok,,20,", 0), 0U);
        const bool was_done = std::find(done_ids.begin(), done_ids.end(), id) != done_ids.end();
        EXPECT_EQ(fs::exists(dir.path() / "site" / "out" / (id + ".log")), !was_done) << id;
    }
    for (std::size_t i = 0; i < done.size(); ++i) {
        EXPECT_NE(std::find(summary.begin(), summary.end(), done[i]), summary.end())
            << "the line of " << done_ids[i] << " was kept as it was";
    }
}

#ifdef ZAN_MPIEXEC
// `ranks` processes on this machine, over loopback only. The MPI library keeps some of its
// start-up allocations to the end of the process, which the leak check of a sanitizer build
// would report as leaks of this program.
std::string mpirun(int ranks)
{
    return std::string("ASAN_OPTIONS=detect_leaks=0 OMPI_ALLOW_RUN_AS_ROOT=1 "
                       "OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1 '") +
           ZAN_MPIEXEC + "' -n " + std::to_string(ranks) +
           " --oversubscribe --mca btl self,vader,tcp --mca btl_tcp_if_include lo "
           "--mca oob_tcp_if_include lo ";
}

TEST(Zanbatch, MpiJobGivesTheSummaryOfTheThreadedJob)
{
    scratch_dir dir;
    std::string table =
        "id,ini,epc:8,epc:48,ini:OUTPUT_CONTROL:1,ini:TIME_DEFINE:2,ini:RESTART:1\n";
    for (const example_site &site : SITES) {
        copy_site(site, dir.path() / site.name);
        for (int v = 0; v < 4; ++v) {
            const std::string id = std::string(site.name) + "_" + std::to_string(v);
            table += id + "," + site.name + "/" + site.ini + "," + std::to_string(v % 3) + "," +
                     std::to_string(40 + 3 * v) + ",out/" + id + ",2,0\n";
        }
    }
    table += "missing,nowhere/x.ini,,,,,\n";
    write_text(dir / "runs.csv", table);
    const command_result threaded =
        run_command(zanbatch("--jobs 2 --summary '" + (dir / "threaded.csv") + "' '" +
                             (dir / "runs.csv") + "'"),
                    dir.path() / "out.txt");
    ASSERT_EQ(threaded.exit_code, 1) << threaded.output;
    const command_result mpi =
        run_command(mpirun(3) + zanbatch("--jobs 2 --summary '" + (dir / "mpi.csv") + "' '" +
                                         (dir / "runs.csv") + "'"),
                    dir.path() / "out.txt");
    EXPECT_NE(mpi.exit_code, 0) << mpi.output;
    EXPECT_NE(mpi.output.find("zanbatch: 1 of 13 rows failed"), std::string::npos) << mpi.output;
    EXPECT_EQ(without_wall_times(read_text(dir / "mpi.csv")),
              without_wall_times(read_text(dir / "threaded.csv")));
    EXPECT_EQ(test::lines_of(read_text(dir / "mpi.csv")).size(), 14U);
}

TEST(Zanbatch, MpiJobRefusesRowsThatWriteTheSameFile)
{
    scratch_dir dir;
    copy_site(SITES[0], dir.path() / "site");
    write_text(dir / "runs.csv", "id,ini,epc:20\na,site/ch_lae.ini,\nb,site/ch_lae.ini,0.02\n");
    const command_result r =
        run_command(mpirun(2) + zanbatch("'" + (dir / "runs.csv") + "'"), dir.path() / "out.txt");
    EXPECT_NE(r.exit_code, 0);
    EXPECT_NE(r.output.find("zanbatch: " + (dir / "runs.csv") +
                            ": rows \"a\" and \"b\" both write site/out/ch_lae (OUTPUT_CONTROL "
                            "line 1)"),
              std::string::npos)
        << r.output;
    EXPECT_FALSE(fs::exists(dir / "summary.csv"));
    EXPECT_TRUE(fs::is_empty(dir.path() / "site" / "out"));
}
#endif

} // namespace
} // namespace zan
