// Reading of the management sections shared by the eight operations: the section keyword,
// the flag line (0 off, 1 the same events every year, or the name of a management file with
// events per simulation year), and the event tables, read from the INI line itself or from
// the blocks of the management file (one header line, then one row of seven events per
// simulation year).
#include <cmath>
#include <string>

#include "zan/console.h"
#include "zan/constants.h"
#include "zan/ini.h"
#include "zan/management.h"

namespace zan {

namespace {

constexpr int FLAG_OFF = 0;
constexpr int FLAG_EVERY_YEAR = 1;
constexpr int FLAG_FROM_FILE = 2;

constexpr int ROW_UNREADABLE = 1;
constexpr int ROW_TOO_LONG = 2;
constexpr int ROW_TOO_SHORT = 3;

// One row of seven events on one line: the first six values stay on the line, the seventh
// ends it. A line that ends before its seventh value does not borrow values from the next
// line. In a management file an eighth number on the line is an event too many.
int read_row(file &source, int from_file, mgm_table &table, int row)
{
    const auto ny = static_cast<std::size_t>(row);
    for (int md = 0; md < N_MGMDAYS; ++md) {
        if (md > 0 && !token_follows_on_line(source)) {
            return ROW_TOO_SHORT;
        }
        const bool last = md == N_MGMDAYS - 1;
        const int nl = (last && from_file == 0) ? 1 : 0;
        if (scan_array(source, table[static_cast<std::size_t>(md)][ny], nl) != 0) {
            return ROW_UNREADABLE;
        }
    }
    if (from_file != 0) {
        if (next_token_is_number(source, 1)) {
            return ROW_TOO_LONG;
        }
        skip_line(source);
    }
    return 0;
}

constexpr double LAST_YDAY = NDAYS_OF_YEAR - 1;

bool is_event_day(double day)
{
    return day >= 0.0;
}

bool is_yday(double day)
{
    return day >= 0.0 && day <= LAST_YDAY && day == std::floor(day);
}

// The first part of the refusal of one value: where it is and what it is. The caller ends the
// line with what would have been allowed.
void refuse(const char *keyword, const char *name, int md, int ny, double value)
{
    con_print("Error in the %s section, table \"%s\", column %d, row %d: %g ", keyword, name, md,
              ny, value);
}

int check_range(const char *keyword, const mgm_range &range, int md, int ny)
{
    const double value = (*range.table)[static_cast<std::size_t>(md)][static_cast<std::size_t>(ny)];
    const bool bounded = std::isfinite(range.max);
    const bool low = range.above_min ? !(value > range.min) : !(value >= range.min);
    if (!low && !(bounded && value > range.max)) {
        return 0;
    }
    refuse(keyword, range.name, md, ny, value);
    if (bounded && range.above_min) {
        con_print("is not above %g and at most %g\n", range.min, range.max);
    } else if (bounded) {
        con_print("is not within %g and %g\n", range.min, range.max);
    } else if (range.above_min) {
        con_print("is not above %g\n", range.min);
    } else {
        con_print("is below %g\n", range.min);
    }
    return 1;
}

} // namespace

int mgm_check_events(const char *keyword, int MGM_flag, const mgm_days &days,
                     std::initializer_list<mgm_range> ranges)
{
    if (MGM_flag == FLAG_OFF) {
        return 0;
    }
    const auto rows = static_cast<int>((*days.first)[0].size());
    for (int ny = 0; ny < rows; ++ny) {
        for (int md = 0; md < N_MGMDAYS; ++md) {
            const auto col = static_cast<std::size_t>(md);
            const auto row = static_cast<std::size_t>(ny);
            const double first = (*days.first)[col][row];
            if (!is_event_day(first)) {
                continue;
            }
            if (!is_yday(first)) {
                refuse(keyword, days.first_name, md, ny, first);
                con_print("is not a day of the year (0 to 364, or negative for no event)\n");
                return 1;
            }
            if (days.last != nullptr) {
                const double last = (*days.last)[col][row];
                if (!is_yday(last) || last < first) {
                    refuse(keyword, days.last_name, md, ny, last);
                    con_print("is not a day of the year from the first day %g to 364\n", first);
                    return 1;
                }
            }
            for (const mgm_range &range : ranges) {
                if (check_range(keyword, range, md, ny) != 0) {
                    return 1;
                }
            }
        }
    }
    return 0;
}

int read_mgmarray(int simyr, int MGM_flag, file &MGM_file, mgm_table &mgmarray)
{
    if (simyr < 1) {
        con_print("Error: an event table needs at least one row, %d requested (read_mgmarray)\n",
                  simyr);
        return 1;
    }
    for (auto &column : mgmarray) {
        column.assign(static_cast<std::size_t>(simyr), 0.0);
    }
    const int from_file = (MGM_flag == FLAG_FROM_FILE) ? 1 : 0;
    if (from_file != 0) {
        std::string header;
        if (scan_value(MGM_file, header) != 0) {
            con_print("Error reading block header line of management file %s (read_mgmarray)\n",
                      MGM_file.name.c_str());
            return 1;
        }
    }
    for (int row = 0; row < simyr; ++row) {
        const int status = read_row(MGM_file, from_file, mgmarray, row);
        if (status == ROW_TOO_LONG) {
            con_print("Error: more than %d events in the line of simulation year %d of management "
                      "file %s (read_mgmarray)\n",
                      N_MGMDAYS, row, MGM_file.name.c_str());
            return 1;
        }
        if (status == ROW_TOO_SHORT) {
            con_print("Error: fewer than %d values in an event line of %s (read_mgmarray)\n",
                      N_MGMDAYS, MGM_file.name.c_str());
            return 1;
        }
        if (status != 0) {
            con_print("Error reading management data (read_mgmarray)\n");
            return 1;
        }
    }
    if (from_file != 0 && next_token_is_number(MGM_file, 0)) {
        con_print("Error: a block of management file %s holds more than %d lines of events, one "
                  "per simulation year (read_mgmarray)\n",
                  MGM_file.name.c_str(), simyr);
        return 1;
    }
    return 0;
}

int mgm_section_start(file &init, const control_struct &ctrl, const char *keyword,
                      const mgm_flag_texts &texts, mgm_source &source)
{
    source = mgm_source{};
    if (scan_keyword(init, keyword, "Error reading keyword for control data",
                     "Expecting keyword --> %s in file %s\n") != 0) {
        return 1;
    }
    // A token that merely begins with a number ("0_mow.txt") is a file name.
    int flag = 0;
    if (scan_whole_int(init, flag) == 0) {
        if (flag != FLAG_OFF && flag != FLAG_EVERY_YEAR) {
            con_print("Error: the flag of the %s section must be 0, 1 or the name of a "
                      "management file, found %d\n",
                      keyword, flag);
            return 1;
        }
        source.flag = flag;
        return 0;
    }
    // Not an integer: the token is the name of the management file.
    if (scan_value(init, source.mgm_file.name, FILE_NAME_MAX) != 0) {
        con_print("%s\n", texts.read_error);
        return 1;
    }
    source.flag = FLAG_FROM_FILE;
    if (ctrl.onscreen != 0) {
        con_print("%s\n", texts.not_a_problem);
        con_print("%s\n", texts.information);
    }
    return 0;
}

int mgm_read_tables(file &init, const control_struct &ctrl, mgm_source &source,
                    const char *open_error, std::initializer_list<mgm_table_line> tables)
{
    const bool from_file = source.flag == FLAG_FROM_FILE;
    if (from_file && file_open(source.mgm_file, 'i') != 0) {
        con_print("%s\n", open_error);
        return 1;
    }
    int status = 0;
    for (const mgm_table_line &line : tables) {
        if (from_file) {
            // The INI file still holds the table's line; its values are not used.
            std::string ignored;
            if (scan_value(init, ignored) != 0 ||
                read_mgmarray(ctrl.simyears, source.flag, source.mgm_file, *line.table) != 0) {
                con_print("%s\n", line.read_error);
                status = 1;
                break;
            }
        } else if (read_mgmarray(1, source.flag, init, *line.table) != 0) {
            con_print("%s\n", line.read_error);
            status = 1;
            break;
        }
    }
    if (from_file) {
        (void)file_close(source.mgm_file);
    }
    return status;
}

} // namespace zan
