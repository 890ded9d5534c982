/*
 * Drives the new-game and options menus of a whole program one step at a time and checks settings,
 * item texts, sounds and files. A test writes at least one block set, starts the program, marks an
 * item with activate() and lets titleMenus() carry out the step. The tables hold the values before
 * and after a step, so a new rule usually needs just another row.
 */
#include "program_fixture.h"

#include "kk/config_file.h"
#include "kk/rules/ports.h"

#include <cctype>

namespace kk::shell::test {
namespace {

// One step of the new-game menu from given well values.
struct NewGameCase {
    // Starting values come first, then the item and direction, then the expected values in the
    // same order as the starting ones.
    const char* what;
    int width, depth, height, filling, level, preset;
    int item;
    bool decrease;
    int expWidth, expDepth, expHeight, expFilling, expLevel, expPreset;
};

class NewGameMenuTest : public ProgramTest, public ::testing::WithParamInterface<NewGameCase> {};

TEST_P(NewGameMenuTest, Step) {
    const NewGameCase& c = GetParam();
    writeSet("Cubes");
    TSettings s;
    s.optWellWidth = c.width;
    s.optWellDepth = c.depth;
    s.optWellHeight = c.height;
    s.optWellFilling = c.filling;
    s.optStartLevel = c.level;
    start(s);
    // Set after start(), because the program begins with preset 0 whatever the sizes are.
    program->wellPreset = c.preset;
    activate(c.item, c.decrease);
    titleMenus(*program);

    const TSettings& r = program->settings;
    EXPECT_EQ(r.optWellWidth, c.expWidth);
    EXPECT_EQ(r.optWellDepth, c.expDepth);
    EXPECT_EQ(r.optWellHeight, c.expHeight);
    EXPECT_EQ(r.optWellFilling, c.expFilling);
    EXPECT_EQ(r.optStartLevel, c.expLevel);
    EXPECT_EQ(program->wellPreset, c.expPreset);
    // Sizes are shown with two digits, so 5 appears as "05"; level and filling are not padded.
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    EXPECT_EQ(itemText(2),
              std::string("WELL: ") + wellPresets[static_cast<std::size_t>(c.expPreset)].name);
    EXPECT_EQ(itemText(3), "WELL DIMENSIONS: " + two(c.expWidth));
    EXPECT_EQ(itemText(4), "                    X " + two(c.expDepth));
    EXPECT_EQ(itemText(5), "                         X " + two(c.expHeight));
    EXPECT_EQ(itemText(6), "STARTING LEVEL: " + std::to_string(c.expLevel));
    EXPECT_EQ(itemText(7), "WELL FILLING: " + std::to_string(c.expFilling));
}

// Values wrap at both ends: width and depth run from 1 to 15, height from 7 to 20, level from 1 to
// 20. If one side is below 3 the other is raised to at least 3: width 3 lowered to 2 turns depth 1
// into 3. Filling may reach the height minus 4, so going from height 20 to 7 cuts 16 down to 3.
// Stepping through presets passes over 0, the user's own sizes: lowering 1 gives 5.
INSTANTIATE_TEST_SUITE_P(
    Table, NewGameMenuTest,
    ::testing::Values(
        NewGameCase{"narrow width forces depth 3", 3, 1, 15, 0, 1, 0, 3, true, 2, 3, 15, 0, 1, 0},
        NewGameCase{"width 15 wraps to 1", 15, 1, 15, 0, 1, 0, 3, false, 1, 3, 15, 0, 1, 0},
        NewGameCase{"depth 1 lowered wraps to 15", 5, 1, 15, 0, 1, 0, 4, true, 5, 15, 15, 0, 1, 0},
        NewGameCase{"narrow depth forces width 3", 2, 3, 15, 0, 1, 0, 4, true, 3, 2, 15, 0, 1, 0},
        NewGameCase{"height 7 lowered keeps filling", 5, 5, 7, 3, 1, 0, 5, true, 5, 5, 20, 3, 1, 0},
        NewGameCase{"height 20 raised clamps filling", 5, 5, 20, 16, 1, 0, 5, false, 5, 5, 7, 3, 1,
                    0},
        NewGameCase{"preset clamps filling", 5, 5, 12, 8, 1, 3, 2, false, 3, 3, 10, 6, 1, 4},
        NewGameCase{"sizes by hand find a preset", 10, 1, 19, 0, 1, 0, 5, false, 10, 1, 20, 0, 1,
                    1},
        NewGameCase{"a size change leaves the preset", 10, 1, 20, 0, 1, 1, 5, false, 10, 1, 7, 0, 1,
                    0},
        NewGameCase{"USER raised", 5, 5, 15, 0, 1, 0, 2, false, 10, 1, 20, 0, 1, 1},
        NewGameCase{"USER lowered", 5, 5, 15, 0, 1, 0, 2, true, 5, 5, 10, 0, 1, 5},
        NewGameCase{"first preset lowered", 10, 1, 20, 0, 1, 1, 2, true, 5, 5, 10, 0, 1, 5},
        NewGameCase{"level 20 raised", 5, 5, 15, 0, 20, 0, 6, false, 5, 5, 15, 0, 1, 0},
        NewGameCase{"level 1 lowered", 5, 5, 15, 0, 1, 0, 6, true, 5, 5, 15, 0, 20, 0},
        NewGameCase{"filling at the top wraps", 5, 5, 15, 11, 1, 0, 7, false, 5, 5, 15, 0, 1, 0},
        NewGameCase{"filling 0 lowered", 5, 5, 15, 0, 1, 0, 7, true, 5, 5, 15, 11, 1, 0},
        NewGameCase{"decrease on NEW GAME does nothing", 5, 5, 15, 0, 1, 0, 0, true, 5, 5, 15, 0, 1,
                    0}),
    caseName<NewGameCase>);

TEST_F(NewGameMenuTest, PresetShowsUserAtStartEvenWhenSizesMatch) {
    writeSet("Cubes");
    TSettings s;
    s.optWellWidth = 6;
    s.optWellDepth = 6;
    s.optWellHeight = 12;
    start(s);
    // The preset is looked up when a size is changed in the menu, not at the start, so the item
    // still reads USER.
    EXPECT_EQ(program->wellPreset, 0);
    EXPECT_EQ(itemText(2), "WELL: USER");
    ASSERT_EQ(program->menu.menuItems.size(), 11u);
    EXPECT_EQ(itemText(8), "BONUSES: YES");
}

TEST_F(NewGameMenuTest, BlockSetWrapsAndReloadsItsRecords) {
    for (const char* name : {"A", "B", "C"})
        writeSet(name);
    RecordTable table = defaultRecordTable();
    table[0].score = 500;
    table[0].name = "FIRST";
    const auto bytes = encodeRecordFile(table);
    TSettings s;
    s.optBlockSet = 2;
    start(s);
    // The names are taken from the loaded list, so the test does not depend on the order in which
    // the sets were found.
    const std::string last = program->records.setNames[2];
    const std::string first = program->records.setNames[0];
    // Written after start(), so the score of 500 can only show up if changing the set reads the
    // record file again.
    ASSERT_TRUE(replaceFileSafely("Klocki/" + first + ".rek", bytes));

    activate(1);
    titleMenus(*program);
    // Raising the last of three sets, index 2, wraps to 0.
    EXPECT_EQ(program->settings.optBlockSet, 0);
    EXPECT_EQ(itemText(1), "BLOCKS SET: " + first);
    EXPECT_EQ(program->records.table[0].score, 500);
    EXPECT_EQ(program->title.infoLines[3].text, first);

    activate(1, true);
    titleMenus(*program);
    EXPECT_EQ(program->settings.optBlockSet, 2);
    EXPECT_EQ(itemText(1), "BLOCKS SET: " + last);
    // 9 is the top score of the default table, which replaces the 500 of the set just left.
    EXPECT_EQ(program->records.table[0].score, 9);
}

TEST_F(NewGameMenuTest, ValueChangeKeepsTheHitBox) {
    writeSet("Cubes");
    start();
    // A copy, because the step changes the item in place.
    const TMenuItem before = program->menu.menuItems[7];
    activate(7);
    titleMenus(*program);
    // Compared exactly: the box must be kept, not calculated again from the new text.
    EXPECT_EQ(program->menu.menuItems[7].boxRight, before.boxRight);
    EXPECT_NE(program->menu.menuItems[7].text, before.text);
}

// One step of the options menu.
struct OptionsCase {
    int item;
    bool decrease;
    int before, after; // the value the item shows
    bool menuSound;
};

// Maps an item to the setting it shows; setOption is its counterpart and has to cover the same
// items. An item outside the list gives -1, which no row expects.
int optionValue(const TSettings& s, int item) {
    switch (item) {
    case 0:
        return s.blocksLook;
    case 1:
        return s.brightness;
    case 2:
        return s.soundVolume;
    case 3:
        return s.optSmallWell;
    case 6:
        return s.optBlockGrid;
    case 7:
        return s.optLevelColouring;
    default:
        return -1;
    }
}

// Some of these settings are single bytes, hence the casts. An unlisted item changes nothing.
void setOption(TSettings& s, int item, int v) {
    switch (item) {
    case 0:
        s.blocksLook = v;
        break;
    case 1:
        s.brightness = static_cast<std::uint8_t>(v);
        break;
    case 2:
        s.soundVolume = v;
        break;
    case 3:
        s.optSmallWell = static_cast<std::uint8_t>(v);
        break;
    case 6:
        s.optBlockGrid = static_cast<std::uint8_t>(v);
        break;
    case 7:
        s.optLevelColouring = static_cast<std::uint8_t>(v);
        break;
    default:
        break;
    }
}

class OptionsMenuTest : public ProgramTest, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(OptionsMenuTest, Step) {
    const OptionsCase& c = GetParam();
    writeSet("Cubes");
    TSettings s;
    // Done before start(), so the program and its menus begin with this value.
    setOption(s, c.item, c.before);
    start(s);
    // Item 9 of the title menu opens the options; the step under test is the second activation.
    activate(9);
    titleMenus(*program);
    ASSERT_EQ(program->screen(), presentation::Screen::options);
    activate(c.item, c.decrease);
    titleMenus(*program);
    EXPECT_EQ(optionValue(program->settings, c.item), c.after);
    // The count covers the whole test, so opening the options must not play this sound either.
    EXPECT_EQ(sound.count(rules::soundMenu), c.menuSound ? 1 : 0);
    if (c.item == 2) {
        // One volume change is expected, at ten times the setting: 11 is sent as 110. It is sent
        // even when the setting is already at its limit.
        EXPECT_EQ(sound.volumes, std::vector<int>{c.after * 10});
    }
    EXPECT_EQ(program->menu.menuItems.size(), 9u);
}

// Brightness stops at 0 and 9 and volume at 0 and 25, while the block grid wraps over 0 to 2 in
// both directions. The small-well switch toggles only when raised: lowering it from 1 leaves 1.
// Changing the volume plays the menu sound even if the value stays put.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsMenuTest,
    ::testing::Values(OptionsCase{0, false, 1, 0, false}, OptionsCase{1, false, 9, 9, false},
                      OptionsCase{1, true, 0, 0, false}, OptionsCase{1, true, 4, 3, false},
                      OptionsCase{2, false, 25, 25, true}, OptionsCase{2, true, 0, 0, true},
                      OptionsCase{2, false, 10, 11, true}, OptionsCase{3, false, 1, 0, false},
                      OptionsCase{3, true, 1, 1, false}, OptionsCase{6, false, 2, 0, false},
                      OptionsCase{6, true, 0, 2, false}, OptionsCase{7, false, 0, 1, false}));

TEST_F(OptionsMenuTest, TextsBlockLookAndBackToMenu) {
    writeSet("Cubes");
    TSettings s;
    s.brightness = 3;
    // 7 has no text of its own, so the label is shown with nothing after it, and the next step
    // brings the setting back to 0.
    s.blocksLook = 7;
    start(s);
    activate(9);
    titleMenus(*program);
    EXPECT_EQ(itemText(0), "BLOCKS LOOK: ");
    // The marker has as many dashes before it as the value, 3, and the remaining 6 of 9 after it.
    EXPECT_EQ(itemText(1), "SCREEN BRIGHTNESS: ---[]------");
    EXPECT_EQ(itemText(2), "SOUND VOLUME: " + std::string(25, '-') + "[]");
    EXPECT_EQ(itemText(6), "BLOCK GRID: LIGHT");
    activate(0);
    titleMenus(*program);
    EXPECT_EQ(itemText(0), "BLOCKS LOOK: NORMAL (SLOWER)");
    EXPECT_EQ(program->settings.blocksLook, 0);
    EXPECT_EQ(program->menu.menuSelection, 0);
    activate(8);
    titleMenus(*program);
    EXPECT_NE(program->screen(), presentation::Screen::options);
    EXPECT_EQ(program->menu.menuItems.size(), 11u);
    // Leaving the options puts the selection on the first item, not on the one that opened them.
    EXPECT_EQ(program->menu.menuSelection, 0);
}

TEST_F(OptionsMenuTest, ExitClosesAndTheConfigurationIsWritten) {
    writeSet("Cubes");
    start();
    program->settings.brightness = 5;
    activate(10);
    titleMenus(*program);
    // The item only asks for the program to close; saving is a separate call, made next by the
    // test itself.
    ASSERT_TRUE(program->closeRequested);
    writeConfiguration(*program);
    // Read back from the file, so the check covers what was stored and not what is in memory.
    const auto read = readGameConfig(kConfigFileName);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->settings.brightness, 5);
}

} // namespace
} // namespace kk::shell::test
