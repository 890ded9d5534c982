/*
 * Checks that the game's option file can be read whatever it holds and written back without losing
 * lines that are not understood. A table of texts goes through parseGameOptions and
 * formatGameOptions and back again, in memory only. The tests after it use a real folder for the
 * cases a text cannot show: no file, a folder in its place, and a file longer than the limit.
 */
#include "kk/game_options.h"
#include "kk/safe_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace kk {
namespace {

using namespace std::string_literals;

struct OptionsCase {
    const char* name;
    std::string text;
    bool follow;
    std::vector<std::string> kept;
};

// GoogleTest finds this overload by argument type and shows a failing case by its name; its text
// may hold NULs and stray bytes.
void PrintTo(const OptionsCase& c, std::ostream* os) {
    *os << c.name;
}

class GameOptionsRead : public ::testing::TestWithParam<OptionsCase> {};

// Whatever the file holds, the lines understood set the option, every other
// line is kept in order, and writing it and reading it again gives the same.
TEST_P(GameOptionsRead, SetsWhatItUnderstandsAndKeepsTheRest) {
    const OptionsCase& c = GetParam();
    const GameOptionsFile file = parseGameOptions(c.text);
    EXPECT_EQ(file.options.movesFollowCamera, c.follow);
    EXPECT_EQ(file.otherLines, c.kept);
    // The first parse may drop spacing, but what it yields has to be stable: formatting and
    // parsing it again must change neither the option nor the kept lines.
    const GameOptionsFile again = parseGameOptions(formatGameOptions(file));
    EXPECT_EQ(again, file);
    EXPECT_EQ(formatGameOptions(again), formatGameOptions(file));
}

// Texts with a NUL carry the s suffix, because a plain literal would end at the NUL when turned
// into a string. A line with an unknown value is kept and leaves an earlier "yes" in force, and
// the blank line after the last option is not among the kept ones.
INSTANTIATE_TEST_SUITE_P(
    Texts, GameOptionsRead,
    ::testing::Values(OptionsCase{"empty", "", false, {}},
                      OptionsCase{"yes", "moves-follow-camera = yes\n", true, {}},
                      OptionsCase{"spaces and CR", "  moves-follow-camera=yes \r\n", true, {}},
                      OptionsCase{"the last line wins",
                                  "moves-follow-camera = yes\nmoves-follow-camera = no",
                                  false,
                                  {}},
                      OptionsCase{"an unknown value changes nothing",
                                  "moves-follow-camera = yes\nmoves-follow-camera = maybe\n",
                                  true,
                                  {"moves-follow-camera = maybe"}},
                      OptionsCase{"unknown options and comments kept",
                                  "# mine\nsound = loud\nmoves-follow-camera = yes\n\n",
                                  true,
                                  {"# mine", "sound = loud"}},
                      OptionsCase{"a NUL spoils its line only",
                                  "moves-follow-camera = yes\0\nx = 1\n"s,
                                  false,
                                  {"moves-follow-camera = yes\0"s, "x = 1"}},
                      OptionsCase{"stray bytes spoil their line only",
                                  "\xff\xfe junk\nmoves-follow-camera = yes\n",
                                  true,
                                  {"\xff\xfe junk"}},
                      OptionsCase{"binary garbage is the default",
                                  "\x01\x02\x03\x00\x7f"s,
                                  false,
                                  {"\x01\x02\x03\x00\x7f"s}}),
    [](const auto& param) {
        std::string n = param.param.name;
        // GoogleTest takes only letters, digits and underscores in such names, so "spaces and CR"
        // becomes "spaces_and_CR". The names must still differ after that. The cast is needed
        // because isalnum is undefined for negative values.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

struct OptionsFolder {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kk_game_options_" + std::to_string(::getpid()));
    // Has to stay declared after folder: members are initialised in order of declaration, and this
    // one reads folder.
    std::filesystem::path path = folder / kGameOptionsFileName;
    OptionsFolder() { std::filesystem::create_directories(folder); }
    ~OptionsFolder() { std::filesystem::remove_all(folder); }
    // Returns void because ASSERT_TRUE needs that; a failure leaves this function only, and the
    // calling test goes on.
    void write(const std::string& text) const {
        ASSERT_TRUE(replaceFileSafely(path, std::vector<std::uint8_t>(text.begin(), text.end())));
    }
};

TEST(GameOptionsFile, MissingOrAFolderIsTheDefaultsAndAWrittenFileReadsBack) {
    OptionsFolder f;
    EXPECT_EQ(readGameOptionsFile(f.path), GameOptionsFile{});
    std::filesystem::create_directory(f.path);
    EXPECT_EQ(readGameOptionsFile(f.path), GameOptionsFile{});
    EXPECT_FALSE(writeGameOptionsFile(f.path, {})) << "a folder is not replaced";
    // The folder has to make way before the write below can succeed.
    std::filesystem::remove(f.path);

    GameOptionsFile mine;
    mine.options.movesFollowCamera = true;
    mine.otherLines = {"# kept", "future = yes"};
    ASSERT_TRUE(writeGameOptionsFile(f.path, mine));
    EXPECT_EQ(readGameOptionsFile(f.path), mine);
}

// A file past the limit is read up to its last whole line there and says it
// was cut, so nobody writes it back shortened without knowing.
TEST(GameOptionsFile, AFileTooLargeIsReadToTheLimitAndMarkedCut) {
    OptionsFolder f;
    std::string text = "moves-follow-camera = yes\n";
    // The loop ends at or past the limit, so the "no" added afterwards begins beyond it. As the
    // last line wins, reading that line would turn the option off.
    while (text.size() < kMaxGameOptionsBytes)
        text += "# padding padding padding padding\n";
    f.write(text + "moves-follow-camera = no\n");
    const GameOptionsFile read = readGameOptionsFile(f.path);
    EXPECT_TRUE(read.cut);
    EXPECT_TRUE(read.options.movesFollowCamera) << "the line beyond the limit is not read";
}

} // namespace
} // namespace kk
