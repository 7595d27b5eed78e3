// Reading and writing comma-separated tables.
#include "csv_table.h"

#include <csv.h>

namespace zan::batch {

namespace {

// Converts between CSV text and rows of strings. parse_csv feeds the whole text to libcsv, whose
// callbacks get the collector as their data pointer: on_field appends to the current row, and
// on_row_end moves that row into the caller's vector. csv_line goes the other way and quotes
// through csv_field.
struct collector {
    std::vector<csv_row> *rows;
    csv_row current;
};

void on_field(void *field, std::size_t size, void *data)
{
    auto *c = static_cast<collector *>(data);
    c->current.emplace_back(static_cast<const char *>(field), size);
}

void on_row_end(int /*terminator*/, void *data)
{
    auto *c = static_cast<collector *>(data);
    c->rows->push_back(std::move(c->current));
    // A moved-from vector has no guaranteed content, so it is emptied before the next row's fields
    // arrive.
    c->current.clear();
}

} // namespace

int parse_csv(const std::string &text, std::vector<csv_row> &rows, std::string &error)
{
    rows.clear();
    csv_parser parser{};
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        error = "the table parser could not be set up";
        return 1;
    }
    collector c{&rows, {}};
    const std::size_t used = csv_parse(&parser, text.data(), text.size(), on_field, on_row_end, &c);
    int status = 0;
    if (used != text.size()) {
        error = csv_strerror(csv_error(&parser));
        // csv_fini delivers a last row that has no line end; CSV_STRICT_FINI makes it fail if the
        // text stops inside a quoted field.
        status = 1;
    } else if (csv_fini(&parser, on_field, on_row_end, &c) != 0) {
        error = csv_strerror(csv_error(&parser));
        status = 1;
    }
    csv_free(&parser);
    if (status != 0) {
        // The row in which the parser stopped is the one after the rows completed.
        error += " (in table row " + std::to_string(rows.size() + 1) + ")";
    }
    return status;
}

std::string csv_field(const std::string &value)
{
    // Outer blanks need quotes because the reader would drop them. A quote inside is doubled: a"b
    // is written as "a""b".
    const bool quote = value.find_first_of(",\"\r\n") != std::string::npos ||
                       (!value.empty() && (value.front() == ' ' || value.front() == '\t' ||
                                           value.back() == ' ' || value.back() == '\t'));
    if (!quote) {
        return value;
    }
    std::string out = "\"";
    for (const char ch : value) {
        if (ch == '"') {
            out += '"';
        }
        out += ch;
    }
    out += '"';
    return out;
}

std::string csv_line(const csv_row &row)
{
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        line += csv_field(row[i]);
    }
    line += '\n';
    return line;
}

} // namespace zan::batch
