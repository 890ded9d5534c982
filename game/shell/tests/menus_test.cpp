/*
 * Drives the new-game menu and the options menu inside a whole program. A test prepares settings,
 * calls start(), picks an item with activate() and lets titleMenus() carry the choice out; it then
 * compares the settings, the item texts and what reached the sound port. Two tables hold single
 * steps, one row for each rule or limit, and the separate tests cover what takes several steps or
 * touches files.
 */
#include "program_fixture.h"

#include "kk/config_file.h"
#include "kk/rules/ports.h"

#include <cctype>
#include <type_traits>

namespace kk::shell::test {
namespace {

// One step of the new-game menu from given well values.
struct NewGameCase {
    const char* what;
    // The rows below fill these fields by position: the values before the step, the item and
    // direction, then the same six values expected afterwards. Changing the order here silently
    // changes what the rows mean.
    int width, depth, height, filling, level, preset;
    NewGameItem item;
    bool decrease;
    int expWidth, expDepth, expHeight, expFilling, expLevel, expPreset;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace;
// without it a failure would show the raw bytes of the case.
void PrintTo(const NewGameCase& c, std::ostream* os) {
    *os << c.what;
}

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
    // Set after start(), which leaves the preset at 0 (USER) whatever the sizes are.
    program->menus.wellPreset = c.preset;
    activate(c.item, c.decrease);
    titleMenus(*program);

    const TSettings& r = program->settings;
    EXPECT_EQ(r.optWellWidth, c.expWidth);
    EXPECT_EQ(r.optWellDepth, c.expDepth);
    EXPECT_EQ(r.optWellHeight, c.expHeight);
    EXPECT_EQ(r.optWellFilling, c.expFilling);
    EXPECT_EQ(r.optStartLevel, c.expLevel);
    EXPECT_EQ(program->menus.wellPreset, c.expPreset);
    // Sizes are shown with two digits, so 5 becomes "05".
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    using I = NewGameItem;
    EXPECT_EQ(itemText(I::wellPreset),
              std::string("WELL: ") + wellPresets[static_cast<std::size_t>(c.expPreset)].name);
    EXPECT_EQ(itemText(I::wellWidth), "WELL DIMENSIONS: " + two(c.expWidth));
    // The leading spaces belong to the item's text and are compared exactly.
    EXPECT_EQ(itemText(I::wellDepth), "                    X " + two(c.expDepth));
    EXPECT_EQ(itemText(I::wellHeight), "                         X " + two(c.expHeight));
    EXPECT_EQ(itemText(I::startLevel), "STARTING LEVEL: " + std::to_string(c.expLevel));
    EXPECT_EQ(itemText(I::wellFilling), "WELL FILLING: " + std::to_string(c.expFilling));
}

using I = NewGameItem;
// Width and depth run from 1 to 15 and height from 7 to 20, wrapping at both ends. If one side
// falls below 3, the other is raised to at least 3. Filling goes up to height - 4: 11 at height
// 15, and a filling of 8 is cut to 6 when a preset sets height 10. Choosing presets goes through 1
// to 5 and skips 0 (USER), so lowering 1 gives 5. Changing a size by hand looks for a matching
// preset: 10 x 1 x 20 is preset 1, and height 7 instead makes it USER again.
INSTANTIATE_TEST_SUITE_P(
    Table, NewGameMenuTest,
    ::testing::Values(
        NewGameCase{"narrow width forces depth 3", 3, 1, 15, 0, 1, 0, I::wellWidth, true, 2, 3, 15,
                    0, 1, 0},
        NewGameCase{"width 15 wraps to 1", 15, 1, 15, 0, 1, 0, I::wellWidth, false, 1, 3, 15, 0, 1,
                    0},
        NewGameCase{"depth 1 lowered wraps to 15", 5, 1, 15, 0, 1, 0, I::wellDepth, true, 5, 15, 15,
                    0, 1, 0},
        NewGameCase{"narrow depth forces width 3", 2, 3, 15, 0, 1, 0, I::wellDepth, true, 3, 2, 15,
                    0, 1, 0},
        NewGameCase{"height 7 lowered keeps filling", 5, 5, 7, 3, 1, 0, I::wellHeight, true, 5, 5,
                    20, 3, 1, 0},
        NewGameCase{"height 20 raised clamps filling", 5, 5, 20, 16, 1, 0, I::wellHeight, false, 5,
                    5, 7, 3, 1, 0},
        NewGameCase{"preset clamps filling", 5, 5, 12, 8, 1, 3, I::wellPreset, false, 3, 3, 10, 6,
                    1, 4},
        NewGameCase{"sizes by hand find a preset", 10, 1, 19, 0, 1, 0, I::wellHeight, false, 10, 1,
                    20, 0, 1, 1},
        NewGameCase{"a size change leaves the preset", 10, 1, 20, 0, 1, 1, I::wellHeight, false, 10,
                    1, 7, 0, 1, 0},
        NewGameCase{"USER raised", 5, 5, 15, 0, 1, 0, I::wellPreset, false, 10, 1, 20, 0, 1, 1},
        NewGameCase{"USER lowered", 5, 5, 15, 0, 1, 0, I::wellPreset, true, 5, 5, 10, 0, 1, 5},
        NewGameCase{"first preset lowered", 10, 1, 20, 0, 1, 1, I::wellPreset, true, 5, 5, 10, 0, 1,
                    5},
        NewGameCase{"level 20 raised", 5, 5, 15, 0, 20, 0, I::startLevel, false, 5, 5, 15, 0, 1, 0},
        NewGameCase{"level 1 lowered", 5, 5, 15, 0, 1, 0, I::startLevel, true, 5, 5, 15, 0, 20, 0},
        NewGameCase{"filling at the top wraps", 5, 5, 15, 11, 1, 0, I::wellFilling, false, 5, 5, 15,
                    0, 1, 0},
        NewGameCase{"filling 0 lowered", 5, 5, 15, 0, 1, 0, I::wellFilling, true, 5, 5, 15, 11, 1,
                    0},
        NewGameCase{"decrease on NEW GAME does nothing", 5, 5, 15, 0, 1, 0, I::newGame, true, 5, 5,
                    15, 0, 1, 0}),
    caseName<NewGameCase>);

TEST_F(NewGameMenuTest, PresetShowsUserAtStartEvenWhenSizesMatch) {
    writeSet("Cubes");
    TSettings s;
    s.optWellWidth = 6;
    s.optWellDepth = 6;
    s.optWellHeight = 12;
    start(s);
    // The preset is state of the menu and not a setting. It is matched to the sizes when one of
    // them is changed in the menu, not at the start.
    EXPECT_EQ(program->menus.wellPreset, 0);
    EXPECT_EQ(itemText(NewGameItem::wellPreset), "WELL: USER");
    ASSERT_EQ(program->menus.menu.menuItems.size(), 11u);
    EXPECT_EQ(itemText(NewGameItem::bonuses), "BONUSES: YES");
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
    // The names are read from the program, so the test does not depend on the order in which the
    // sets are listed.
    const std::string last = program->records.setNames[2];
    const std::string first = program->records.setNames[0];
    // Written after start(), while the last set is selected, so the score of 500 can only appear
    // if changing the set reads the record file again.
    ASSERT_TRUE(replaceFileSafely("Klocki/" + first + ".rek", bytes));

    activate(NewGameItem::blockSet);
    titleMenus(*program);
    EXPECT_EQ(program->settings.optBlockSet, 0);
    EXPECT_EQ(itemText(NewGameItem::blockSet), "BLOCKS SET: " + first);
    EXPECT_EQ(program->records.table[0].score, 500);
    EXPECT_EQ(program->title.infoLines[3].text, first);

    activate(NewGameItem::blockSet, true);
    titleMenus(*program);
    EXPECT_EQ(program->settings.optBlockSet, 2);
    EXPECT_EQ(itemText(NewGameItem::blockSet), "BLOCKS SET: " + last);
    // The 500 belongs to the first set only; going back has to replace the whole table, whose top
    // score is 9 here.
    EXPECT_EQ(program->records.table[0].score, 9);
}

TEST_F(NewGameMenuTest, ValueChangeKeepsTheHitBox) {
    writeSet("Cubes");
    start();
    const auto filling = static_cast<std::size_t>(NewGameItem::wellFilling);
    // A copy, because the step rewrites the item inside the menu; a reference would compare the
    // item with itself.
    const TMenuItem before = program->menus.menu.menuItems[filling];
    activate(NewGameItem::wellFilling);
    titleMenus(*program);
    EXPECT_EQ(program->menus.menu.menuItems[filling].boxRight, before.boxRight);
    EXPECT_NE(program->menus.menu.menuItems[filling].text, before.text);
}

// The setting an options row is about, read and written as an int.
struct Setting {
    // Plain function pointers give fields of different types one common form, so a single table
    // can hold them all.
    int (*read)(const TSettings&);
    void (*write)(TSettings&, int);
};
// The member pointer is a template argument, so the lambdas capture nothing and can convert to
// function pointers.
template <auto field> constexpr Setting setting() {
    return {[](const TSettings& s) { return static_cast<int>(s.*field); },
            [](TSettings& s, int v) {
                // Casts back to the field's own type, whatever it is, so a table value of 1 can
                // also set a flag.
                s.*field = static_cast<std::remove_reference_t<decltype(s.*field)>>(v);
            }};
}

// One step of the options menu: the item chosen and the setting it changes.
struct OptionsCase {
    const char* what;
    OptionsItem item;
    // Names the field that before and after refer to; the test writes before into it ahead of
    // start() and reads after from it once the step is done.
    Setting changed;
    bool decrease;
    int before, after;
    bool menuSound;
};

void PrintTo(const OptionsCase& c, std::ostream* os) {
    *os << c.what;
}

class OptionsMenuTest : public ProgramTest, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(OptionsMenuTest, Step) {
    const OptionsCase& c = GetParam();
    writeSet("Cubes");
    TSettings s;
    c.changed.write(s, c.before);
    start(s);
    // The options open from the new-game menu, so the case's own step needs this one carried out
    // first.
    activate(NewGameItem::options);
    titleMenus(*program);
    ASSERT_EQ(program->screen(), presentation::Screen::options);
    activate(c.item, c.decrease);
    titleMenus(*program);
    EXPECT_EQ(c.changed.read(program->settings), c.after);
    EXPECT_EQ(sound.count(rules::soundMenu), c.menuSound ? 1 : 0);
    if (c.item == OptionsItem::volume) {
        // The sound port gets ten times the setting, once: 11 gives 110. At a limit the unchanged
        // value is sent as well, so 25 gives 250.
        EXPECT_EQ(sound.volumes, std::vector<int>{c.after * 10});
    }
    // Still nine items, so the step has not left the options menu.
    EXPECT_EQ(program->menus.menu.menuItems.size(), 9u);
}

using O = OptionsItem;
constexpr Setting kLook = setting<&TSettings::blocksLook>();
constexpr Setting kBrightness = setting<&TSettings::brightness>();
constexpr Setting kVolume = setting<&TSettings::soundVolume>();
constexpr Setting kSmallWell = setting<&TSettings::optSmallWell>();
constexpr Setting kGrid = setting<&TSettings::optBlockGrid>();
constexpr Setting kColouring = setting<&TSettings::optLevelColouring>();
// Brightness (0 to 9) and volume (0 to 25) stop at their limits, while the grid wraps round
// through 0 to 2. The small well is a toggle that ignores a decrease. Only the volume rows expect
// the menu sound, even where the value cannot move.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsMenuTest,
    ::testing::Values(
        OptionsCase{"look simple to normal", O::blocksLook, kLook, false, 1, 0, false},
        OptionsCase{"brightness stays at 9", O::brightness, kBrightness, false, 9, 9, false},
        OptionsCase{"brightness stays at 0", O::brightness, kBrightness, true, 0, 0, false},
        OptionsCase{"brightness lowered", O::brightness, kBrightness, true, 4, 3, false},
        OptionsCase{"volume stays at 25 and sounds", O::volume, kVolume, false, 25, 25, true},
        OptionsCase{"volume stays at 0 and sounds", O::volume, kVolume, true, 0, 0, true},
        OptionsCase{"volume raised", O::volume, kVolume, false, 10, 11, true},
        OptionsCase{"small well toggled", O::smallWell, kSmallWell, false, 1, 0, false},
        OptionsCase{"small well takes no decrease", O::smallWell, kSmallWell, true, 1, 1, false},
        OptionsCase{"grid wraps up to off", O::blockGrid, kGrid, false, 2, 0, false},
        OptionsCase{"grid wraps down to on", O::blockGrid, kGrid, true, 0, 2, false},
        OptionsCase{"level colouring toggled", O::levelColouring, kColouring, false, 0, 1, false}),
    caseName<OptionsCase>);

TEST_F(OptionsMenuTest, TextsBlockLookAndBackToMenu) {
    writeSet("Cubes");
    TSettings s;
    s.brightness = 3;
    // 7 is no known look, so the label below has nothing after it; activating the item brings the
    // setting back to 0.
    s.blocksLook = 7;
    start(s);
    activate(NewGameItem::options);
    titleMenus(*program);
    EXPECT_EQ(itemText(O::blocksLook), "BLOCKS LOOK: ");
    // The mark stands after as many dashes as the value, and the dashes always add up to 9: three
    // before it and six after. The volume bar works the same way with 25, so at full volume
    // nothing follows the mark.
    EXPECT_EQ(itemText(O::brightness), "SCREEN BRIGHTNESS: ---[]------");
    EXPECT_EQ(itemText(O::volume), "SOUND VOLUME: " + std::string(25, '-') + "[]");
    EXPECT_EQ(itemText(O::blockGrid), "BLOCK GRID: LIGHT");
    activate(O::blocksLook);
    titleMenus(*program);
    EXPECT_EQ(itemText(O::blocksLook), "BLOCKS LOOK: NORMAL (SLOWER)");
    EXPECT_EQ(program->settings.blocksLook, 0);
    EXPECT_EQ(program->menus.menu.menuSelection, 0);
    activate(O::backToMenu);
    titleMenus(*program);
    EXPECT_NE(program->screen(), presentation::Screen::options);
    // Eleven items are the new-game menu again, with the selection back on its first item.
    EXPECT_EQ(program->menus.menu.menuItems.size(), 11u);
    EXPECT_EQ(program->menus.menu.menuSelection, 0);
}

TEST_F(OptionsMenuTest, ExitClosesAndTheConfigurationIsWritten) {
    writeSet("Cubes");
    start();
    // Changed in the running program only, so reading 5 from the file proves that
    // writeConfiguration() saved the current settings and not those loaded at the start.
    program->settings.brightness = 5;
    activate(NewGameItem::exit);
    titleMenus(*program);
    // The exit item only asks for the close; writing the configuration is a separate call, made
    // here by the test.
    ASSERT_TRUE(program->closeRequested);
    writeConfiguration(*program);
    const auto read = readGameConfig(kConfigFileName);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->settings.brightness, 5);
}

} // namespace
} // namespace kk::shell::test
