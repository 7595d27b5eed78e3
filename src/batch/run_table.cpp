// Reading the run table and turning each row into the file setting of its run.
#include "run_table.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "csv_table.h"

namespace zan::batch {

namespace {

namespace fs = std::filesystem;

// A table file is split into rows by parse_csv, parse_header turns the first row into a list of
// typed columns, and fill_row applies that list by position to the data rows. Header faults, a
// wrong field count and a missing or repeated id stop the read with status 1. A row without an INI
// name, or with a line end in an override, is still stored with the reason in its own error, so
// that it does not keep the other rows from running.
enum class column_kind { id, ini, dir, epc_line, ini_line };

struct column {
    column_kind kind = column_kind::id;
    std::string section; // ini_line: the section keyword
    int line = 0;        // epc_line and ini_line: the value line
};

// The whole text has to be a decimal number from 1 up: "12" gives 12, while "", "0", "+3", "12x"
// and a number too large for int are refused. `line` is written only on success.
bool parse_line_number(const std::string &text, int &line)
{
    int value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || value < 1) {
        return false;
    }
    line = value;
    return true;
}

// OUTPUT_CONTROL passes; an empty name, "2A" and "Restart" do not. A colon is refused too, so a
// section taken from a column name cannot hold one.
bool is_keyword(const std::string &s)
{
    if (s.empty() || s[0] < 'A' || s[0] > 'Z') {
        return false;
    }
    for (const char c : s) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

// The columns may stand in any order. `columns` gets one entry per header cell in header order,
// because fill_row pairs columns[i] with fields[i].
int parse_header(const csv_row &header, std::vector<column> &columns, std::string &error)
{
    std::set<std::string> seen;
    for (const std::string &name : header) {
        column c;
        if (name == "id") {
            c.kind = column_kind::id;
        } else if (name == "ini") {
            c.kind = column_kind::ini;
        } else if (name == "dir") {
            c.kind = column_kind::dir;
        } else if (name.rfind("epc:", 0) == 0 && parse_line_number(name.substr(4), c.line)) {
            c.kind = column_kind::epc_line;
        } else if (const auto colon = name.rfind(':');
                   name.rfind("ini:", 0) == 0 && colon != std::string::npos && colon > 4 &&
                   is_keyword(name.substr(4, colon - 4)) &&
                   parse_line_number(name.substr(colon + 1), c.line)) {
            // In "ini:OUTPUT_CONTROL:3" the last colon is at index 18, so the section is the 14
            // characters from index 4 and the line is 3. The test colon > 4 refuses "ini:3" and
            // "ini::3" and keeps the length colon - 4 from wrapping below zero.
            c.kind = column_kind::ini_line;
            c.section = name.substr(4, colon - 4);
        } else {
            error = "unknown column \"" + name +
                    "\" (columns are id, ini, dir, epc:<line> and ini:<SECTION>:<line>, "
                    "lines counted from 1)";
            return 1;
        }
        if (!seen.insert(name).second) {
            error = "column \"" + name + "\" appears twice";
            return 1;
        }
        columns.push_back(c);
    }
    if (seen.count("id") == 0 || seen.count("ini") == 0) {
        error = "the header must name the columns id and ini";
        return 1;
    }
    return 0;
}

// The run directory and the INI name relative to it.
void place_run(const fs::path &table_dir, const std::string &ini, const std::string &dir,
               run_row &row)
{
    const fs::path ini_path = (table_dir / ini).lexically_normal();
    // Without a dir cell, "sites/a.ini" runs in the directory sites beside the table and is opened
    // as "a.ini".
    if (dir.empty()) {
        row.files.run_dir = ini_path.parent_path().string();
        row.ini_name = ini_path.filename().string();
        return;
    }
    const fs::path run_dir = (table_dir / dir).lexically_normal();
    row.files.run_dir = run_dir.string();
    const fs::path relative = ini_path.lexically_relative(run_dir);
    // With ini "sites/a.ini" and dir "out" the name becomes "../sites/a.ini". The relative path is
    // worked out from the text alone; it is empty when none can be formed, as between different
    // drives, and the full path then serves.
    row.ini_name = relative.empty() ? ini_path.string() : relative.string();
}

// `fields` must have as many cells as `columns`; read_run_table checks this before the call. The
// ini and dir cells are only collected in the loop, since place_run needs both and either may come
// first.
void fill_row(const std::vector<column> &columns, const csv_row &fields, const fs::path &table_dir,
              run_row &row)
{
    std::string ini;
    std::string dir;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const column &c = columns[i];
        const std::string &value = fields[i];
        switch (c.kind) {
        case column_kind::id:
            row.id = value;
            break;
        case column_kind::ini:
            ini = value;
            break;
        case column_kind::dir:
            dir = value;
            break;
        case column_kind::epc_line:
        case column_kind::ini_line:
            // An empty cell adds no override, so the run keeps the value in its own file.
            if (value.empty()) {
                break;
            }
            // An override replaces one value line, so its text must fit on one line. The first
            // fault found is the one kept in row.error.
            if (value.find_first_of("\r\n") != std::string::npos && row.error.empty()) {
                row.error = "the override value of column " +
                            (c.kind == column_kind::epc_line
                                 ? "epc:" + std::to_string(c.line)
                                 : "ini:" + c.section + ":" + std::to_string(c.line)) +
                            " holds a line end";
            }
            if (c.kind == column_kind::epc_line) {
                row.files.epc_overrides.push_back({"", c.line, value});
            } else {
                row.files.ini_overrides.push_back({c.section, c.line, value});
            }
            break;
        }
    }
    if (ini.empty() && row.error.empty()) {
        row.error = "no INI file given";
    }
    if (!ini.empty()) {
        place_run(table_dir, ini, dir, row);
    }
}

} // namespace

int read_run_table(const std::string &path, run_table &table, std::string &error)
{
    table = run_table{};
    table.path = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the run table " + path;
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot read the run table " + path;
        return 1;
    }
    std::vector<csv_row> rows;
    std::string parse_error;
    if (parse_csv(text.str(), rows, parse_error) != 0) {
        error = path + ": " + parse_error;
        return 1;
    }
    // An empty file ends here; a table with a header but no data rows is accepted and gives no
    // runs.
    if (rows.empty()) {
        error = path + ": the table has no header";
        return 1;
    }
    std::vector<column> columns;
    if (parse_header(rows[0], columns, error) != 0) {
        error = path + ": " + error;
        return 1;
    }
    std::error_code ec;
    const fs::path table_dir = fs::absolute(fs::path(path), ec).parent_path();
    table.directory = table_dir.string();
    std::set<std::string> ids;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // rows[0] is the header, so the index is also the data row number counted from 1.
        const int number = static_cast<int>(r);
        if (rows[r].size() != columns.size()) {
            error = path + ": row " + std::to_string(number) + " has " +
                    std::to_string(rows[r].size()) + " fields, the header " +
                    std::to_string(columns.size());
            return 1;
        }
        run_row row;
        row.number = number;
        fill_row(columns, rows[r], table_dir, row);
        if (row.id.empty()) {
            error = path + ": row " + std::to_string(number) + " has no id";
            return 1;
        }
        // Ids must be unique because the summary keeps its lines in a map by id, where a second
        // run of the same name would replace the first.
        if (!ids.insert(row.id).second) {
            error = path + ": row " + std::to_string(number) + " repeats the id \"" + row.id + "\"";
            return 1;
        }
        table.rows.push_back(std::move(row));
    }
    return 0;
}

} // namespace zan::batch
