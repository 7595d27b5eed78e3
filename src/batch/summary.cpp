// Writing and reading back the summary table of a batch.
#include "summary.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "csv_table.h"

namespace zan::batch {

namespace {

// Run results become CSV lines and CSV lines become results again, so that a later batch can keep
// what an earlier one finished. read_summary has to run before summary_writer::start, which
// empties the file. After that, add appends lines as runs end, and finish writes the ordered table
// from the lines held in memory. The order of these names is shared with summary_line and with the
// field indices in parse_summary_line, so a new column means changing all three.
const char *const COLUMNS[] = {"id",
                               "status",
                               "message",
                               "simulated_years",
                               "wall_seconds",
                               "gpp_gC_m2_year",
                               "nee_gC_m2_year",
                               "et_kg_m2_year",
                               "soil_carbon_kgC_m2",
                               "log10_carbon_balance_error",
                               "log10_nitrogen_balance_error",
                               "log10_water_balance_error"};
constexpr std::size_t N_COLUMNS = sizeof COLUMNS / sizeof COLUMNS[0];

// Results with 10 significant digits: far beyond the precision of any measurement, and the
// same text for the same run whichever thread or process made it.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// The whole cell has to be a number, so an empty or cut-off cell such as "1.5e" fails. Texts like
// "-inf" and "nan", which number() can write, are read back.
bool parse_double(const std::string &text, double &value)
{
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

} // namespace

std::string summary_header()
{
    return csv_line(csv_row(std::begin(COLUMNS), std::end(COLUMNS)));
}

std::string summary_line(const row_result &result)
{
    char wall[32];
    std::snprintf(wall, sizeof wall, "%.3f", result.wall);
    // A failed run leaves the years and the seven results blank rather than zero, but keeps its
    // wall time, so the line still has all 12 fields.
    if (!result.ok) {
        return csv_line(
            {result.id, "failed", result.message, "", wall, "", "", "", "", "", "", ""});
    }
    const run_results_struct &r = result.r;
    return csv_line({result.id, "ok", "", std::to_string(r.simyears), wall, number(r.gpp),
                     number(r.nee), number(r.et), number(r.soilc), number(r.log10_cbal),
                     number(r.log10_nbal), number(r.log10_wbal)});
}

// `result` is reset and partly filled before the last checks, so its content counts only when the
// return value is true.
bool parse_summary_line(const std::string &line, row_result &result)
{
    std::vector<csv_row> rows;
    std::string error;
    if (parse_csv(line + "\n", rows, error) != 0 || rows.size() != 1 ||
        rows[0].size() != N_COLUMNS) {
        return false;
    }
    const csv_row &f = rows[0];
    result = row_result{};
    result.id = f[0];
    result.message = f[2];
    if (f[0].empty() || (f[1] != "ok" && f[1] != "failed") || !parse_double(f[4], result.wall)) {
        return false;
    }
    result.ok = f[1] == "ok";
    // The result cells of a failed run are blank, so they are not parsed and result.r keeps its
    // defaults.
    if (!result.ok) {
        return true;
    }
    double years = 0.0;
    run_results_struct &r = result.r;
    if (!parse_double(f[3], years) || !parse_double(f[5], r.gpp) || !parse_double(f[6], r.nee) ||
        !parse_double(f[7], r.et) || !parse_double(f[8], r.soilc) ||
        !parse_double(f[9], r.log10_cbal) || !parse_double(f[10], r.log10_nbal) ||
        !parse_double(f[11], r.log10_wbal)) {
        return false;
    }
    // The years go through parse_double like the other cells: "50" is read as 50.0 and stored as
    // 50.
    r.simyears = static_cast<int>(years);
    return true;
}

int read_summary(const std::string &path, std::map<std::string, std::string> &lines,
                 std::string &error)
{
    lines.clear();
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened counts as no earlier summary, and the batch starts afresh.
    if (!in) {
        return 0;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    // Only what ends with a line end is complete.
    const std::size_t last_end = text.rfind('\n');
    // A text ending in "a,ok,...\nb,ok" loses "b,ok"; a text without any line end becomes empty.
    text.erase(last_end == std::string::npos ? 0 : last_end + 1);
    std::vector<csv_row> rows;
    if (parse_csv(text, rows, error) != 0) {
        error = path + ": " + error;
        return 1;
    }
    // Row 0 is the header. A line that does not parse is passed over without an error, so its run
    // does not count as finished. When an id occurs twice, the later line wins.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::string line = csv_line(rows[i]);
        row_result r;
        if (parse_summary_line(line.substr(0, line.size() - 1), r)) {
            lines[r.id] = line;
        }
    }
    return 0;
}

int summary_writer::start(const std::string &path, const std::map<std::string, std::string> &kept,
                          std::string &error)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    path_ = path;
    lines_ = kept;
    // Mode "w" empties the old file, so `kept` must already hold the lines worth saving. They are
    // written back and flushed at once, in id order, before new lines are added.
    file_.reset(std::fopen(path.c_str(), "w"));
    if (!file_) {
        error = "cannot write the summary " + path;
        return 1;
    }
    std::string text = summary_header();
    for (const auto &[id, line] : kept) {
        text += line;
    }
    if (std::fputs(text.c_str(), file_.get()) < 0 || std::fflush(file_.get()) != 0) {
        error = "cannot write the summary " + path;
        return 1;
    }
    return 0;
}

void summary_writer::add(const std::string &id, const std::string &line)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    // The line is stored before it is written, so finish can still put it in the table when the
    // append fails.
    lines_[id] = line;
    if (file_ && (std::fputs(line.c_str(), file_.get()) < 0 || std::fflush(file_.get()) != 0)) {
        write_failed_ = true;
    }
}

int summary_writer::finish(const std::vector<std::string> &ids, std::string &error)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    // The running file is closed first, because the rename below replaces it.
    file_.reset();
    const std::string temp = path_ + ".partial";
    std::unique_ptr<std::FILE, closer> out(std::fopen(temp.c_str(), "w"));
    bool ok = out != nullptr && std::fputs(summary_header().c_str(), out.get()) >= 0;
    for (const std::string &id : ids) {
        const auto found = lines_.find(id);
        // An id without a line, such as a run that never finished, is left out. After the first
        // failed write nothing more is written.
        if (ok && found != lines_.end()) {
            ok = std::fputs(found->second.c_str(), out.get()) >= 0;
        }
    }
    ok = ok && std::fflush(out.get()) == 0;
    // The file is taken from the unique_ptr because its closer drops the result of fclose, which
    // can be the first to report a failed write. fclose stands before `ok` in the next test so
    // that it runs even after an earlier failure.
    std::FILE *f = out.release();
    ok = (f != nullptr && std::fclose(f) == 0) && ok;
    // On failure only the partial file is removed; the lines appended during the batch stay at
    // path_.
    if (!ok || std::rename(temp.c_str(), path_.c_str()) != 0) {
        std::remove(temp.c_str());
        error = "cannot write the summary " + path_;
        return 1;
    }
    // The rewritten table holds the line that could not be appended, so the status stays 0 and
    // `error` only carries a notice.
    if (write_failed_) {
        error = "a line could not be added to the summary " + path_ + " while the batch ran";
    }
    return 0;
}

} // namespace zan::batch
