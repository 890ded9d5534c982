/*
 * Tests the gamepad mapping and its text file: the default buttons, the names used for them,
 * parsing, formatting, and reading from disk. Parsing starts from the defaults and changes the
 * actions it understands, while comments and unknown lines are kept so that saving does not lose
 * them.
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
    for (std::int8_t b : m)
        if (b != kNoPadButton) {
            // insert reports false in second when the button is already in the set, that is, when
            // two actions share it.
            EXPECT_TRUE(used.insert(b).second) << kPadButtonNames[static_cast<std::size_t>(b)];
        }
    EXPECT_EQ(m[actionFastDrop], padRightTrigger);
    EXPECT_FALSE(used.count(padStart)) << "Start pauses";
    for (int b = 0; b < kPadButtonCount; ++b)
        EXPECT_EQ(padButtonFromName(kPadButtonNames[static_cast<std::size_t>(b)]), b);
    EXPECT_EQ(parsePadMapping(formatPadMapping({})), PadMappingFile{});
}

TEST(PadMapping, ReadsWhatItUnderstandsAndKeepsTheRest) {
    // Covers a Windows line end, missing and extra spaces, "none" for no button, an unknown
    // button, an unknown action and an empty line.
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
    // The kept lines stay in file order; the empty line is dropped.
    EXPECT_EQ(file.otherLines,
              (std::vector<std::string>{"# my pad", "speed-up = the big red one", "jump = b"}));
    // Written and read again: the same, and the kept lines are kept once.
    const PadMappingFile again = parsePadMapping(formatPadMapping(file));
    EXPECT_EQ(again, file);
    EXPECT_EQ(formatPadMapping(again), formatPadMapping(file));
}

TEST(PadMapping, AMissingOrDamagedFileIsTheDefaultMapping) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("kk_pad_mapping_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto path = folder / kPadMappingFileName;
    EXPECT_EQ(readPadMappingFile(path), PadMappingFile{});
    // A line without '=' that contains a zero byte and 0xFF. It is not kept among the other lines
    // either, since the result must equal an untouched PadMappingFile.
    const std::vector<std::uint8_t> binary{'f', 'a', 's', 't', 0, 0xFF, '\n'};
    ASSERT_TRUE(replaceFileSafely(path, binary));
    EXPECT_EQ(readPadMappingFile(path), PadMappingFile{});
    std::filesystem::remove(path);
    std::filesystem::create_directory(path); // a folder in its place
    EXPECT_EQ(readPadMappingFile(path), PadMappingFile{});
    // The folder has to go before the same path can be written as a file.
    std::filesystem::remove(path);

    PadMappingFile mine;
    mine.mapping[actionRotateZLeft] = padGuide;
    mine.otherLines = {"# kept"};
    ASSERT_TRUE(writePadMappingFile(path, mine));
    EXPECT_EQ(readPadMappingFile(path), mine);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace kk
