/*
 * Checks the pad mapping's text form, first by parsing and formatting strings in memory, then by
 * reading and writing real files. The file tests work in a temporary folder, put text or a
 * PadMappingFile at one path and compare what is read back. Input that is missing, damaged or too
 * long must leave the default buttons standing wherever no valid line was read.
 */
#include "kk/pad_mapping.h"
#include "kk/safe_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

namespace kk {
namespace {

TEST(PadMapping, DefaultsGiveEachButtonOneActionAndAllNamesReadBack) {
    const PadMapping m = defaultPadMapping();
    std::set<int> used;
    // Actions without a button are skipped, as several of them may share kNoPadButton; for the
    // rest, insert reports false on the second use of a button.
    for (std::int8_t b : m)
        if (b != kNoPadButton) {
            EXPECT_TRUE(used.insert(b).second) << kPadButtonNames[static_cast<std::size_t>(b)];
        }
    EXPECT_EQ(m[actionFastDrop], padRightTrigger);
    EXPECT_FALSE(used.count(padStart)) << "Start pauses";
    for (int b = 0; b < kPadButtonCount; ++b)
        EXPECT_EQ(padButtonFromName(kPadButtonNames[static_cast<std::size_t>(b)]), b);
    EXPECT_EQ(parsePadMapping(formatPadMapping({})), PadMappingFile{});
}

TEST(PadMapping, ReadsWhatItUnderstandsAndKeepsTheRest) {
    // The lines vary in form: a comment, a CR LF ending, leading and trailing blanks with none
    // around the equals sign, an explicit "none", an unknown button, an unknown action and a blank
    // line. The blank one is dropped; the comment and the two unknown ones must come back in
    // otherLines in this order.
    const std::string text = "# my pad\n"
                             "fast-drop = a\r\n"
                             "  block-up=leftx-  \n"
                             "next-camera = none\n"
                             "speed-up = the big red one\n"
                             "jump = b\n"
                             "\n";
    const PadMappingFile file = parsePadMapping(text);
    EXPECT_EQ(file.mapping[actionFastDrop], padA);
    EXPECT_EQ(file.mapping[actionBlockUp], padLeftXMinus);
    EXPECT_EQ(file.mapping[actionNextCamera], kNoPadButton);
    EXPECT_EQ(file.mapping[actionSpeedUp], padLeftTrigger) << "a bad line changes nothing";
    EXPECT_EQ(file.otherLines,
              (std::vector<std::string>{"# my pad", "speed-up = the big red one", "jump = b"}));
    // Written and read again: the same, and the kept lines are kept once.
    const PadMappingFile again = parsePadMapping(formatPadMapping(file));
    EXPECT_EQ(again, file);
    EXPECT_EQ(formatPadMapping(again), formatPadMapping(file));
}

struct PadFolder {
    // The process id keeps test programs running at the same time apart. Within one process the
    // name repeats, so two PadFolder objects must not be alive together: the first destroyed would
    // delete the other's files.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kk_pad_mapping_" + std::to_string(::getpid()));
    // Built from folder, so it must stay declared after it.
    std::filesystem::path path = folder / kPadMappingFileName;
    PadFolder() { std::filesystem::create_directories(folder); }
    ~PadFolder() { std::filesystem::remove_all(folder); }
    void write(const std::string& text) const {
        // A failed ASSERT leaves write() but not the test that called it.
        ASSERT_TRUE(replaceFileSafely(path, std::vector<std::uint8_t>(text.begin(), text.end())));
    }
};

TEST(PadMapping, AMissingFileOrAFolderInItsPlaceIsTheDefaultMapping) {
    PadFolder f;
    EXPECT_EQ(readPadMappingFile(f.path), PadMappingFile{});
    // A folder at the path cannot be read as a file, yet the result must be the defaults. It is
    // removed afterwards to make room for the file written below.
    std::filesystem::create_directory(f.path);
    EXPECT_EQ(readPadMappingFile(f.path), PadMappingFile{});
    std::filesystem::remove(f.path);

    PadMappingFile mine;
    mine.mapping[actionRotateZLeft] = padGuide;
    mine.otherLines = {"# kept"};
    ASSERT_TRUE(writePadMappingFile(f.path, mine));
    EXPECT_EQ(readPadMappingFile(f.path), mine);
}

// A NUL or a byte that is not text spoils only its own line: the player's
// other lines are read, and every line is written back.
TEST(PadMapping, StrayBytesSpoilOnlyTheirOwnLine) {
    using namespace std::string_literals;
    PadFolder f;
    // The s suffix keeps the NUL inside the string; a plain literal would end there and lose the
    // two lines after it.
    f.write("fast-drop = a\n# mine\nspeed-up = b\0\n\xff\xfe junk\nnext-camera = y\n"s);
    const PadMappingFile read = readPadMappingFile(f.path);
    EXPECT_EQ(read.mapping[actionFastDrop], padA);
    EXPECT_EQ(read.mapping[actionNextCamera], padY);
    // "b" followed by a NUL is not the name of a button, so the default stays.
    EXPECT_EQ(read.mapping[actionSpeedUp], padLeftTrigger);
    EXPECT_EQ(read.otherLines,
              (std::vector<std::string>{"# mine", "speed-up = b\0"s, "\xff\xfe junk"}));
    EXPECT_FALSE(read.cut);
    ASSERT_TRUE(writePadMappingFile(f.path, read));
    EXPECT_EQ(readPadMappingFile(f.path), read);
}

// A file past the limit is read up to its last whole line there and says it
// was cut; one of exactly the limit is whole.
TEST(PadMapping, AFileTooLargeIsReadToTheLimitAndMarkedCut) {
    PadFolder f;
    const std::string line = "# padding padding padding padding padding padding padding\n";
    std::string text = "block-up = x\n";
    while (text.size() + line.size() <= kMaxPadMappingBytes)
        text += line;
    // Fills the file to exactly the limit with a last line that has no newline. With a limit of
    // 100, say, 13 + 58 = 71 bytes are whole lines and 29 '#' follow; the last newline is at index
    // 70, so that line's length is 100 - 70 - 1 = 29.
    text.resize(kMaxPadMappingBytes, '#');
    f.write(text);
    PadMappingFile read = readPadMappingFile(f.path);
    EXPECT_FALSE(read.cut);
    EXPECT_EQ(read.otherLines.back().size(), kMaxPadMappingBytes - text.rfind('\n') - 1);

    // The newline that ends the '#' line now lies one byte past the limit, so that line counts as
    // broken and the padding line before it becomes the last one kept.
    f.write(text + "\nfast-drop = a\n");
    read = readPadMappingFile(f.path);
    EXPECT_TRUE(read.cut);
    EXPECT_EQ(read.mapping[actionBlockUp], padX);
    EXPECT_EQ(read.mapping[actionFastDrop], padRightTrigger) << "beyond the limit";
    EXPECT_EQ(read.otherLines.back(), line.substr(0, line.size() - 1))
        << "the line broken at the limit is left out";
}

} // namespace
} // namespace kk
