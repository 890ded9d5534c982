/*
 * Tests the byte format of the configuration file and of the counted strings in it. One decoder
 * serves the game and refuses a file that ends early; the other serves the tool and keeps whatever
 * it read before the end. Fixed offsets pin the layout, round trips show that no tested field is
 * lost, and cut or damaged records show where the two decoders part.
 */
#include "kk/byte_io.h"
#include "kk/config_file.h"
#include "kk/counted_string.h"

#include <gtest/gtest.h>

namespace kk {
namespace {

TEST(CountedString, EmptyTextIsStoredAsOneTwoAndBothReadBackEmpty) {
    ByteWriter w;
    writeCountedString(w, "");
    // The length is 2 and the text is the byte pair 1, 2, which stands for an empty string.
    EXPECT_EQ(w.data(), (std::vector<std::uint8_t>{2, 0, 0, 0, 1, 2}));
    ByteReader r(w.data());
    EXPECT_EQ(readCountedString(r), std::string{});
    EXPECT_EQ(r.remaining(), 0u);

    // A length of 0 uses up just its own four bytes, so the 'x' must still be unread.
    const std::vector<std::uint8_t> zeroLength{0, 0, 0, 0, 'x'};
    ByteReader z(zeroLength);
    EXPECT_EQ(readCountedString(z), std::string{});
    EXPECT_EQ(z.remaining(), 1u);

    // These bytes are -1 as a signed length; it reads as empty text, not as an error.
    const std::vector<std::uint8_t> negative{0xff, 0xff, 0xff, 0xff};
    ByteReader n(negative);
    EXPECT_EQ(readCountedString(n), std::string{});
}

TEST(CountedString, LengthBeyondTheFileIsAShortFile) {
    // The length is 0x7fffffff with two bytes behind it.
    const std::vector<std::uint8_t> huge{0xff, 0xff, 0xff, 0x7f, 'a', 'b'};
    ByteReader r(huge);
    EXPECT_FALSE(readCountedString(r));
    const std::vector<std::uint8_t> oneShort{3, 0, 0, 0, 'a', 'b'};
    ByteReader s(oneShort);
    EXPECT_FALSE(readCountedString(s));
}

TEST(ConfigFile, DefaultsMakeTheDocumentedBytes) {
    TSettings s = defaultSettings();
    // 25 is 0x19, the value looked for at offset 19.
    s.soundVolume = 25;
    auto bytes = encodeConfig(s, defaultKeyBindings());
    // 99 bytes before the name, 4 for its length, 6 for "PLAYER" and 50 keys make 159. With the
    // name cleared further down, the two-byte marker replaces the six letters, which gives 155.
    ASSERT_EQ(bytes.size(), 159u);
    EXPECT_EQ(bytes[19], 0x19); // soundVolume as one byte
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 800);
    EXPECT_EQ(bytes[8], 32);
    EXPECT_EQ(bytes[16], 0); // fullScreen
    EXPECT_EQ(bytes[18], 1); // soundOutput
    // The adjustment values are eight-byte doubles starting at offset 29, so skipping 16 bytes
    // lands on the third one.
    ByteReader adjust(std::span<const std::uint8_t>(bytes).subspan(29 + 16, 8));
    EXPECT_EQ(adjust.f64(), 30.0);
    EXPECT_EQ(bytes[74], 0);  // optBlockSet
    EXPECT_EQ(bytes[82], 5);  // width
    EXPECT_EQ(bytes[86], 5);  // depth
    EXPECT_EQ(bytes[90], 15); // height, stored after depth
    EXPECT_EQ(bytes[98], 1);  // optBonuses
    EXPECT_EQ(bytes[99], 6);  // "PLAYER"
    EXPECT_EQ(bytes[103], 'P');
    EXPECT_EQ(bytes[109], 200); // key of action 0
    // Action 22 is the last with a default key; the entry after it is 0.
    EXPECT_EQ(bytes[109 + 22], 64);
    EXPECT_EQ(bytes[109 + 23], 0);

    s.playerName.clear();
    auto empty = encodeConfig(s, defaultKeyBindings());
    ASSERT_EQ(empty.size(), 155u);
    EXPECT_EQ(empty[103], 1);
    EXPECT_EQ(empty[104], 2);
}

// Values chosen to differ from the defaults, so a field that was skipped in decoding would show up
// in a comparison. Some, such as fullScreen = 7, also show that bytes are passed on without being
// reduced to 0 or 1.
TSettings unusualSettings() {
    TSettings s;
    s.screenWidth = 1280;
    s.screenHeight = 1024;
    s.colourDepth = 16;
    s.refreshRate = 60;
    s.fullScreen = 7;
    s.brightness = 9;
    s.soundOutput = 0;
    s.soundVolume = 12;
    s.musicVolume = 20;
    s.blocksLook = 1;
    s.viewIndex = 4;
    s.viewAdjust = {-1.5, 2.25, 45.0, 80.0, 0.125};
    s.optSmallWell = 0;
    s.optBlockGrid = 2;
    s.optLevelColouring = 1;
    s.optBlockSet = 3;
    s.optStartLevel = 20;
    s.optWellWidth = 15;
    s.optWellDepth = 1;
    s.optWellHeight = 20;
    s.optWellFilling = 16;
    s.optBonuses = 0;
    s.playerName = "\xA5"
                   "ukasz"; // Windows-1250 capital A with ogonek
    return s;
}

TEST(ConfigFile, RoundTripsEveryField) {
    TSettings s = unusualSettings();
    KeyBindings keys{};
    // Gives 50 different values from 1 to 246, which all fit in a byte, so swapped or shifted keys
    // would be noticed.
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = static_cast<std::uint8_t>(i * 5 + 1);
    auto bytes = encodeConfig(s, keys);

    TSettings tool = defaultSettings();
    KeyBindings toolKeys = defaultKeyBindings();
    // The return value counts the fields that were read; a complete file yields kConfigFieldCount.
    EXPECT_EQ(decodeToolConfig(bytes, tool, toolKeys), kConfigFieldCount);
    EXPECT_EQ(tool, s);
    EXPECT_EQ(toolKeys, keys);
    EXPECT_EQ(encodeConfig(tool, toolKeys), bytes);

    auto game = decodeGameConfig(bytes);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->settings.musicVolume, 0); // the game resets it at every start
    // Puts the one reset field back so that the whole structure can be compared at once.
    game->settings.musicVolume = s.musicVolume;
    EXPECT_EQ(game->settings, s);
}

TEST(ConfigFile, LongNameIsCutToTwentyAndExtraBytesIgnored) {
    TSettings s;
    s.playerName = std::string(25, 'N');
    auto bytes = encodeConfig(s, defaultKeyBindings());
    // One byte after the key table must not make the record invalid.
    bytes.push_back(0xAA);
    auto game = decodeGameConfig(bytes);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->settings.playerName, std::string(20, 'N'));
}

TEST(ConfigFile, GameRefusesAShortFileWhileTheToolKeepsWhatItCouldRead) {
    TSettings s = unusualSettings();
    KeyBindings keys{};
    keys.fill(99);
    auto full = encodeConfig(s, keys);
    // The key table is the last 50 bytes, so this is also where the name ends.
    const std::size_t keyStart = full.size() - 50;

    // The cuts fall inside the first integer, just before the brightness, inside the name length,
    // right after the name, among the keys, and one byte before the end.
    for (std::size_t length : {std::size_t{0}, std::size_t{3}, std::size_t{17}, std::size_t{100},
                               keyStart, keyStart + 10, full.size() - 1}) {
        SCOPED_TRACE(length);
        std::vector<std::uint8_t> cut(full.begin(),
                                      full.begin() + static_cast<std::ptrdiff_t>(length));
        auto game = decodeGameConfig(cut);
        ASSERT_FALSE(game);
        EXPECT_EQ(game.error(), ConfigReadError::ShortFile);

        TSettings tool = defaultSettings();
        KeyBindings toolKeys = defaultKeyBindings();
        decodeToolConfig(cut, tool, toolKeys);
        // A field counts as read when all its bytes are there: the width needs four, and the
        // brightness at offset 17 needs a length of 18. The name is taken whole or not at all.
        EXPECT_EQ(tool.screenWidth, length >= 4 ? 1280 : 800);
        EXPECT_EQ(tool.brightness, length >= 18 ? 9 : 0);
        EXPECT_EQ(tool.playerName, length >= keyStart ? s.playerName : "PLAYER");
        // Keys present in the file are taken; the missing ones keep the defaults.
        for (std::size_t k = 0; k < 50; ++k) {
            bool present = keyStart + k < length;
            EXPECT_EQ(toolKeys[k], present ? 99 : defaultKeyBindings()[k]) << "key " << k;
        }
    }
}

TEST(ConfigFile, HugeNameLengthIsAShortFileNotAnAllocation) {
    auto bytes = encodeConfig(defaultSettings(), defaultKeyBindings());
    // Offsets 99 to 102 hold the name length, which becomes 0x7fffffff.
    bytes[99] = 0xff;
    bytes[100] = 0xff;
    bytes[101] = 0xff;
    bytes[102] = 0x7f;
    EXPECT_FALSE(decodeGameConfig(bytes));
    TSettings tool = defaultSettings();
    tool.playerName = "KEEP";
    KeyBindings keys = defaultKeyBindings();
    // Decoding stops at the name with 28 fields read, and the name passed in survives.
    EXPECT_EQ(decodeToolConfig(bytes, tool, keys), 28);
    EXPECT_EQ(tool.playerName, "KEEP");
}

TEST(Settings, DefaultKeysFillOnlyTheFirstTwentyThreeBytes) {
    KeyBindings keys = defaultKeyBindings();
    EXPECT_EQ(keys[10], 57);
    EXPECT_EQ(keys[12], 29);
    for (std::size_t i = 23; i < keys.size(); ++i)
        EXPECT_EQ(keys[i], 0);

    // Filling with 7 first shows which entries the reset touches: 0 to 22 change, 23 to 49 do not.
    keys.fill(7);
    ustawieniadomyslneklawiszy(keys);
    EXPECT_EQ(keys[10], 57);
    EXPECT_EQ(keys[23], 7);
    EXPECT_EQ(keys[49], 7);
}

} // namespace
} // namespace kk
