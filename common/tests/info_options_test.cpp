/*
 * Tests the handling of --help and --version on a command line. Each case lists the arguments
 * after the program name and the kind of answer expected, where none means that the program should
 * carry on as usual.
 */
#include "kk/info_options.h"

#include "kk_version.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kk {
namespace {

TEST(InfoOptions, TheFirstOfTheTwoOptionsAnswersAndAnythingElseIsIgnored) {
    const std::string version = std::string("blockedit ") + KK_VERSION_STRING + "\n";
    const struct {
        std::vector<const char*> args;
        const char* answer; // "version", "help" or nothing
    } cases[] = {
        {{}, nullptr},
        {{"-version", "--version=1", "help", "file.zkloc"}, nullptr},
        {{"file.zkloc", "--version"}, "version"},
        {{"--help", "--version"}, "help"},
        {{"--version", "--help"}, "version"},
    };
    for (const auto& c : cases) {
        // The first entry is the program name, as in main.
        std::vector<const char*> argv{"blockedit"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto text =
            infoOptionText(static_cast<int>(argv.size()), argv.data(), "blockedit", "The editor.");
        ASSERT_EQ(text.has_value(), c.answer != nullptr) << c.args.size();
        if (!text)
            continue;
        if (std::string(c.answer) == "version") {
            EXPECT_EQ(*text, version);
            continue;
        }
        // rfind with position 0 can match at the very start and nowhere else, so this tests the
        // beginning of the text.
        EXPECT_EQ(text->rfind("Usage: blockedit ", 0), 0u) << *text;
        for (const char* part : {"The editor.", "--help", "--version", "XDG_DATA_HOME"})
            EXPECT_NE(text->find(part), std::string::npos) << part;
    }
}

} // namespace
} // namespace kk
