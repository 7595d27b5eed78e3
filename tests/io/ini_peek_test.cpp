// Looking ahead in a file without consuming: whether the next token is a number, on the rest
// of the current line or anywhere further on, and skipping the rest of a line.
#include <gtest/gtest.h>

#include <string>

#include "test_util.h"
#include "zan/console.h"
#include "zan/ini.h"

namespace zan {
namespace {

TEST(IniPeek, NextTokenIsNumber)
{
    struct peek_case {
        const char *text;
        int same_line;
        bool number;
        const char *next; // the token a following read still finds ("" at the end)
    };
    const peek_case cases[] = {
        {" 12 rest\n", 1, true, "12"},
        {"  -1.5e2\n", 1, true, "-1.5e2"},
        {" words 12\n", 1, false, "words"},
        {" 2nd\n", 1, false, "2nd"}, // a number must make up the whole token
        {"   \n7\n", 1, false, "7"}, // the line ends before the number
        {"   \n7\n", 0, true, "7"},
        {"\n\nHEADER\n1\n", 0, false, "HEADER"},
        {"", 0, false, ""},
        {"   ", 1, false, ""},
    };
    test::scratch_dir dir;
    for (const auto &c : cases) {
        file f = test::open_text(dir / "p.txt", c.text);
        EXPECT_EQ(next_token_is_number(f, c.same_line), c.number) << '"' << c.text << '"';
        std::string next;
        std::string console;
        console_capture cap(console);
        const int status = scan_value(f, next);
        EXPECT_EQ(status, std::string(c.next).empty() ? 1 : 0) << '"' << c.text << '"';
        EXPECT_EQ(next, c.next) << '"' << c.text << '"';
    }
    file closed;
    EXPECT_FALSE(next_token_is_number(closed, 0));
}

TEST(IniPeek, SkipLineMovesToTheNextLine)
{
    test::scratch_dir dir;
    file f = test::open_text(dir / "p.txt", "1 2 3\n4\n");
    int v = 0;
    ASSERT_EQ(scan_array(f, v, 0), 0);
    skip_line(f);
    ASSERT_EQ(scan_value(f, v), 0);
    EXPECT_EQ(v, 4);
}

} // namespace
} // namespace zan
