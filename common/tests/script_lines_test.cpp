/*
 * Checks the reader of "tick: words" scripts on one well-formed text and a table of refused ones.
 * Line numbers count comments and blank lines too, so they match what an editor shows.
 */
#include "kk/script_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kk {
namespace {

// Both words turn up in the error texts: the first opens the message, the second stands in the
// expected form.
constexpr ScriptKind kKind{"keys", "actions"};

TEST(ScriptLines, ReadsTicksAndWordsPastCommentsAndBlankLines) {
    const auto good =
        readScriptLines("# a header\n\n0: 1 two\n  5:\t# all let go\r\n7: x  y\n", kKind);
    ASSERT_TRUE(good) << good.error();
    ASSERT_EQ(good->size(), 3u);
    EXPECT_EQ((*good)[0].number, 3);
    EXPECT_EQ((*good)[0].tick, 0);
    EXPECT_EQ((*good)[0].words, (std::vector<std::string>{"1", "two"}));
    EXPECT_EQ((*good)[1].tick, 5);
    EXPECT_TRUE((*good)[1].words.empty());
    EXPECT_EQ((*good)[2].number, 5);
    EXPECT_EQ((*good)[2].words, (std::vector<std::string>{"x", "y"}));
}

TEST(ScriptLines, RefusesTheFirstBadLineByNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // "3:4" has no colon followed by a blank or the line's end, so its form is refused; "1:2:"
    // ends in one and fails on its tick instead. Equal ticks are refused just like falling ones.
    const Case cases[] = {
        {"0 1\n", "keys line 1: expected \"T: actions\""},
        {"3:4\n", "keys line 1: expected \"T: actions\""},
        {":\n", "keys line 1: bad tick"},
        {"x: 1\n", "keys line 1: bad tick"},
        {"-1: 2\n", "keys line 1: bad tick"},
        {"+1: 2\n", "keys line 1: bad tick"},
        {"1:2:\n", "keys line 1: bad tick"},
        {"99999999999999999999: 1\n", "keys line 1: bad tick"},
        {"5: 1\n# between\n5: 2\n", "keys line 3: ticks must ascend"},
        {"5: 1\n4: 2\n", "keys line 2: ticks must ascend"},
    };
    for (const Case& c : cases) {
        const auto lines = readScriptLines(c.text, kKind);
        ASSERT_FALSE(lines) << c.text;
        EXPECT_EQ(lines.error(), c.error) << c.text;
    }
}

} // namespace
} // namespace kk
