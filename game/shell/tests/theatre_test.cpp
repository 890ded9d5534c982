// The theatre of the kept replays and the key help: what the theatre lists
// and why a replay cannot be watched, its navigation, a replay watched from it
// and back, and the key help showing the bindings as they are now.
#include "program_fixture.h"

#include "kk/shell/frame_view.h"
#include "kk/shell/key_help.h"
#include "kk/shell/record_store.h"
#include "kk/shell/theatre.h"
#include "kk/shell/theatre_watch.h"

namespace kk::shell::test {
namespace {

namespace fs = std::filesystem;
using presentation::Screen;

constexpr int kEnter = 28, kEscape = 1, kDown = 208, kUp = 200, kLeft = 203, kRight = 205;
constexpr int kSpace = 57;

// Its helpers give each test a finished game to look at: the played game fills the first record
// and the last game's replay, which the theatre rows are then checked against.
class TheatreTest : public ProgramTest {
protected:
    // A 3 x 3 floor keeps the overflowing game short, and 7 is the lowest height the settings
    // keep; a smaller one would be raised to it on loading.
    TSettings smallWell() const {
        TSettings s = defaultSettings();
        s.optWellWidth = s.optWellDepth = 3;
        s.optWellHeight = 7;
        return s;
    }

    // A game dropping blocks until the well overflows, and its entry made.
    void playAGame() {
        // The first tick only flags NEW GAME and the empty one starts it, so the game is looked
        // for after both.
        tick({kEnter});
        tick();
        ASSERT_TRUE(presentation::inGame(program->screen()));
        // Space is up for six ticks and down for six (i 0 to 5 up, 6 to 11 down), so a new press
        // comes every twelve ticks. The bound of 4000 makes a game that never ends fail at the
        // next check instead of hanging the run.
        for (int i = 0; i < 4000 && program->screen() != Screen::gameOver; ++i)
            tick((i / 6) % 2 ? std::initializer_list<int>{kSpace} : std::initializer_list<int>{});
        ASSERT_EQ(program->screen(), Screen::gameOver);
        // Here the same tick already leads to the title, unlike the start of a game, so no empty
        // tick stands between.
        tick({kEnter});
        ASSERT_EQ(program->screen(), Screen::title);
    }

    // An empty word means the replay can be watched. The row is read with at(), so a row that is
    // not there throws instead of reading past the end.
    std::string refusal(std::size_t row) const { return program->theatre.rows.at(row).refused; }
};

// Each refusal is brought about by a file laid down by hand: entry 1 gets none, entries 2 to 4 get
// three different wrong ones. They are laid down before the theatre opens, as its rows are filled
// then; later changes need buildTheatre called again.
TEST_F(TheatreTest, ListsTheRecordsAndTheLastGameAndSaysWhyAReplayCannotBeWatched) {
    writeSet("Cubes");
    start(smallWell());
    playAGame();
    const std::int64_t score = program->records.table[0].score;
    const RecordStore store("Cubes");
    fs::create_directories(store.replayFolder());
    ASSERT_TRUE(replaceFileSafely(store.entryReplayFile(2), std::vector<std::uint8_t>{1, 2, 3}));
    fs::copy_file(store.entryReplayFile(0), store.entryReplayFile(3));
    // A folder under the replay's name exists but cannot be read as a file, which must be told
    // apart from a missing replay.
    fs::create_directory(store.entryReplayFile(4));
    tick({kTheatreKey});
    ASSERT_EQ(program->screen(), Screen::theatre);
    const auto& rows = program->theatre.rows;
    // Ten records take rows 0 to 9 and the last game row 10. The asserted size also covers the
    // plain indexing below.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0].score, score);
    EXPECT_EQ(rows[0].width, 3);
    EXPECT_EQ(rows[0].height, 7);
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {0, ""},
        {1, kReplayMissing},
        {2, kReplayBroken},
        {3, kReplayOtherGame}, // the best game's replay beside a default entry
        {4, kReplayUnreadable},
        {10, ""}, // the last game
    };
    for (const auto& [row, word] : expected)
        EXPECT_EQ(refusal(row), word) << "row " << row;
    EXPECT_TRUE(rows[10].lastGame);
    EXPECT_EQ(rows[10].score, score);
    // The eleven rows stand between the set's line and the way back, which makes thirteen items.
    // With the set's line at 0, row 1 is item 2.
    EXPECT_EQ(program->menus.menu.menuItems.size(), 13u);
    EXPECT_NE(program->menus.menu.menuItems[2].text.find(kReplayMissing), std::string::npos);

    // Once the set is edited, a replay plays from the set it carries; one
    // that carries none cannot be watched.
    auto bare = decodeReplay(*kk::readWholeFile(store.lastReplayFile()));
    ASSERT_TRUE(bare);
    // This leaves a replay that still decodes but has no set of its own to fall back on.
    bare->setBytes.clear();
    ASSERT_TRUE(replaceFileSafely(store.lastReplayFile(), encodeReplay(*bare)));
    std::ofstream("Klocki/Cubes.zkloc", std::ios::binary | std::ios::app) << '\0';
    buildTheatre(*program, false);
    EXPECT_EQ(refusal(0), "");
    // Row 0 kept its set's bytes and stays watchable after the added zero byte; the stripped
    // replay would need the set's file as it was.
    EXPECT_EQ(refusal(10), kReplayOtherSet);

    // Without a last game its row says so, with no figures of a game.
    fs::remove(store.lastReplayFile());
    buildTheatre(*program, false);
    const std::string& last = program->menus.menu.menuItems[kTheatreFirstRecordItem + 10].text;
    EXPECT_NE(last.find("LAST GAME"), std::string::npos) << last;
    EXPECT_NE(last.find(kReplayMissing), std::string::npos) << last;
    // An absent game has zero sizes, and printing them would give this text.
    EXPECT_EQ(last.find("0X0X0"), std::string::npos) << last;
}

// One walk through the theatre and where it must end. The selection counts only if the walk ends
// in the theatre; for the title it is a filler.
struct NavigationCase {
    const char* what;
    std::vector<std::vector<int>> ticks; // the keys held, tick by tick, after F7
    Screen screen;
    int selection;
    int set;
    bool watchAsked = false;
};

// GoogleTest finds this by the argument's type and names the case in a failure instead of dumping
// its bytes.
void PrintTo(const NavigationCase& c, std::ostream* os) {
    *os << c.what;
}

class TheatreNavigation : public TheatreTest,
                          public ::testing::WithParamInterface<NavigationCase> {};

// The three sets get the indices 0, 1 and 2 in name order, and only A has a game played, so Enter
// on a record gives a different result in A than in B.
TEST_P(TheatreNavigation, MovesAsTheKeysSay) {
    const NavigationCase& c = GetParam();
    writeSet("A");
    writeSet("B");
    writeSet("C");
    start(smallWell());
    playAGame(); // a watchable best record and last game of the first set
    tick({kTheatreKey});
    tick();
    ASSERT_EQ(program->screen(), Screen::theatre);
    for (const auto& held : c.ticks) {
        // Keys left from the step before are let go first, or a walk of {kUp}, {kEnter} would hold
        // both in its second step.
        keys.held.fill(false);
        for (int k : held)
            keys.held[static_cast<std::size_t>(k)] = true;
        processTick(*program, keys.next());
        // The empty tick acts on what the keys flagged and releases them, so two kDown steps in a
        // row are two presses and move two rows.
        tick();
    }
    EXPECT_EQ(program->screen(), c.screen);
    if (c.screen == Screen::theatre) {
        EXPECT_EQ(program->menus.menu.menuSelection, c.selection);
    }
    EXPECT_EQ(program->settings.optBlockSet, c.set);
    // processTick alone leaves the wish to watch standing and the screen unchanged; it is
    // ProgramWatch, not used here, that takes it up.
    EXPECT_EQ(program->theatre.watchAsked.has_value(), c.watchAsked);
}

const int kFirst = kTheatreFirstRecordItem;
// The walks start on the best record. Up three times goes to the set's line, wraps to the way back
// and then reaches the last game above it. Left from set 0 wraps to 2, the last of three.
INSTANTIATE_TEST_SUITE_P(
    Keys, TheatreNavigation,
    ::testing::Values(
        NavigationCase{"opens on the best record", {}, Screen::theatre, kFirst, 0},
        NavigationCase{"down", {{kDown}, {kDown}}, Screen::theatre, kFirst + 2, 0},
        NavigationCase{"up to the set", {{kUp}}, Screen::theatre, kTheatreSetItem, 0},
        NavigationCase{"up wraps to back", {{kUp}, {kUp}}, Screen::theatre, kTheatreBackItem, 0},
        NavigationCase{"right is the next set", {{kRight}}, Screen::theatre, kFirst, 1},
        NavigationCase{"left wraps to the last set", {{kLeft}}, Screen::theatre, kFirst, 2},
        NavigationCase{"escape", {{kEscape}}, Screen::title, 0, 0},
        NavigationCase{"back to title", {{kUp}, {kUp}, {kEnter}}, Screen::title, 0, 0},
        NavigationCase{"enter watches", {{kEnter}}, Screen::theatre, kFirst, 0, true},
        NavigationCase{
            "a missing replay is not watched", {{kDown}, {kEnter}}, Screen::theatre, kFirst + 1, 0},
        NavigationCase{"the last game",
                       {{kUp}, {kUp}, {kUp}, {kEnter}},
                       Screen::theatre,
                       kTheatreLastGameItem,
                       0,
                       true},
        NavigationCase{"another set's records", {{kRight}, {kEnter}}, Screen::theatre, kFirst, 1}),
    caseName<NavigationCase>);

TEST_F(TheatreTest, OpensOnlyFromTheTitleAndOnThePadsButton) {
    writeSet("Cubes");
    start(smallWell());
    // activate flags the item as a key would, and the tick after it opens the options.
    activate(NewGameItem::options);
    tick();
    ASSERT_EQ(program->screen(), Screen::options);
    tick({kTheatreKey});
    EXPECT_EQ(program->screen(), Screen::options);
    activate(OptionsItem::backToMenu);
    tick();
    TickInput pad = keys.next();
    // A button going down in this tick is both held and pressed, so both masks are set on an input
    // otherwise taken from the keys.
    pad.pad.held = pad.pad.pressed = padBit(kTheatrePadButton);
    processTick(*program, pad);
    EXPECT_EQ(program->screen(), Screen::theatre);
    tick({kEscape});
    EXPECT_EQ(program->screen(), Screen::title);
}

// The pointer chooses a row; a click on the set's line steps the set, as the
// new-game menu's does.
TEST_F(TheatreTest, ThePointerChoosesAndAClickChangesTheSet) {
    writeSet("A");
    writeSet("B");
    start(smallWell());
    tick({kTheatreKey});
    tick();
    // The point is worked out from the item's box at the time of the call, so the test holds no
    // screen coordinates of its own.
    const auto centreOf = [this](int item) {
        const TMenuItem& i = program->menus.menu.menuItems.at(static_cast<std::size_t>(item));
        keys.pointerX = (i.boxLeft + i.boxRight) / 2;
        keys.pointerY = (i.boxBottom + i.boxTop) / 2;
    };
    centreOf(kTheatreFirstRecordItem + 4);
    tick();
    EXPECT_EQ(program->menus.menu.menuSelection, kTheatreFirstRecordItem + 4);
    centreOf(kTheatreSetItem);
    // The first tick takes the click and the second acts on it. With two sets, a click counted
    // twice would come round to set 0 again and fail the check.
    keys.leftClick = true;
    tick();
    tick();
    EXPECT_EQ(program->settings.optBlockSet, 1);
    EXPECT_NE(program->menus.menu.menuItems[kTheatreSetItem].text.find(": B"), std::string::npos);
    centreOf(kTheatreBackItem);
    keys.leftClick = true;
    tick();
    tick();
    EXPECT_EQ(program->screen(), Screen::title);
}

// From the theatre, a replay plays to its end, Escape comes back, and the
// player's well (which the replay's game changed) and set are the player's
// again.
TEST_F(TheatreTest, AWatchedReplayReturnsToTheTheatreWithThePlayersSettings) {
    writeSet("A");
    writeSet("B");
    start(smallWell());
    playAGame();
    const std::int64_t score = program->records.table[0].score;
    // The settings are made to differ from the recorded 3 wide, 7 high well after the game, so a
    // replay that left its own sizes behind would be noticed.
    program->settings.optWellWidth = 5;
    program->settings.optWellHeight = 12;
    tick({kTheatreKey});
    const TSettings before = program->settings;
    ProgramWatch watching;
    const auto run = [this](const TickInput& input) { processTick(*program, input); };
    // Input goes through ProgramWatch, which calls run for the ticks the program is to make. From
    // here on the test must not call tick, which would go round the watch.
    const auto step = [&](std::initializer_list<int> held) {
        keys.hold(held);
        watching.tick(*program, keys.next(), run);
    };
    step({});
    step({kEnter});
    step({});
    // Asserted, because the watch is dereferenced from here on.
    ASSERT_NE(watching.watch(), nullptr);
    EXPECT_EQ(program->settings.optWellWidth, 3);
    // The bound lies above the 4000 ticks playAGame allows, so a replay as long as the longest
    // game still ends within it.
    for (int i = 0; i < 5000 && !watching.watch()->ended(); ++i)
        step({});
    ASSERT_TRUE(watching.watch()->ended());
    EXPECT_EQ(program->screen(), Screen::gameOver);
    // The same score shows that the replay ran the same game again, not merely one of the same
    // length.
    EXPECT_EQ(program->game().score, score);
    EXPECT_EQ(frameView(*program, *watching.watch()).replayLine.substr(0, 6), "REPLAY");
    step({kEscape});
    EXPECT_EQ(watching.watch(), nullptr);
    EXPECT_EQ(program->screen(), Screen::theatre);
    EXPECT_FALSE(program->replays.replaying);
    EXPECT_EQ(program->settings.optWellWidth, before.optWellWidth);
    EXPECT_EQ(program->settings.optWellHeight, before.optWellHeight);
    EXPECT_EQ(program->settings.playerName, before.playerName);
    step({});
    step({kEscape});
    EXPECT_EQ(program->screen(), Screen::title);
}

TEST_F(TheatreTest, AReplayThatCannotStartSaysSoAndStaysInTheTheatre) {
    writeSet("Cubes");
    start(smallWell());
    playAGame();
    tick({kTheatreKey});
    // The file is spoilt after the theatre has listed it, so the row still offers a replay that no
    // longer decodes.
    std::ofstream(RecordStore("Cubes").lastReplayFile(), std::ios::binary | std::ios::trunc) << "x";
    // Set by hand in place of Enter on the last game's row, which leaves the same wish behind.
    program->theatre.watchAsked = RecordStore("Cubes").lastReplayFile();
    ProgramWatch watching;
    watching.tick(*program, keys.next(),
                  [this](const TickInput& in) { processTick(*program, in); });
    EXPECT_EQ(watching.watch(), nullptr);
    EXPECT_EQ(program->screen(), Screen::theatre);
    EXPECT_EQ(program->title.notice, kTheatreRefusedNotice);
    // The row was watchable when the theatre opened; its new word shows that the failed start also
    // brought the list up to date.
    EXPECT_EQ(refusal(10), kReplayBroken);
}

TEST(KeyHelp, NamesTheKeysWithTheFontsGlyphs) {
    // Some signs are spelled out, 55 as STAR and 40 as ACUTE, and code 0 gives a lone dash.
    const std::vector<std::pair<int, std::string>> cases = {
        {200, "Arrow Up"}, {55, "STAR"}, {0, "-"}, {65, "F7"}, {40, "ACUTE"}, {74, "num -"}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(keyHelpKeyName(code), name) << code;
}

class KeyHelpTest : public ProgramTest {
protected:
    // The rebound key is given to the program as it is built, while the pad's button is changed in
    // the running program after loading; the help must show both.
    void startRebound() {
        KeyBindings rebound = defaultKeyBindings();
        rebound[actionFastDrop] = 30; // A
        program = std::make_unique<Program>(ShellPorts{sound, messages, host}, defaultSettings(),
                                            rebound);
        ASSERT_TRUE(loadShellSide(*program));
        program->input.padMapping[actionFastDrop] = padRightShoulder;
    }
};

TEST_F(KeyHelpTest, ListsTheBindingsAsTheyAreNowAndAnyKeyClosesIt) {
    writeSet("Cubes");
    startRebound();
    tick({kKeyHelpKey});
    const auto& help = program->theatre.keyHelp;
    // At least one line for each action, since the lines are looked up by action below; more lines
    // may follow.
    ASSERT_GE(help.size(), static_cast<std::size_t>(kActionCount));
    EXPECT_EQ(help[actionFastDrop].what, "Fast drop");
    EXPECT_EQ(help[actionFastDrop].key, "A");
    EXPECT_EQ(help[actionFastDrop].pad, "Right shoulder");
    EXPECT_EQ(help[actionBlockLeft].key, "Arrow Left");
    EXPECT_EQ(frameView(*program).keyHelp.size(), help.size());
    // The key that closes it does nothing else: Enter starts no game.
    tick({kEnter});
    EXPECT_TRUE(program->theatre.keyHelp.empty());
    // A flagged NEW GAME would start in this tick, so the title still showing after it proves that
    // the key was swallowed.
    tick();
    EXPECT_EQ(program->screen(), Screen::title);
    tick({kEnter});
    tick();
    EXPECT_TRUE(presentation::inGame(program->screen()));
    // Not in play; over the pause menu, and Escape there only closes it.
    tick({kKeyHelpKey});
    EXPECT_TRUE(program->theatre.keyHelp.empty());
    tick({kEscape});
    tick();
    ASSERT_EQ(program->screen(), Screen::paused);
    TickInput pad = keys.next();
    pad.pad.held = pad.pad.pressed = padBit(kKeyHelpPadButton);
    processTick(*program, pad);
    EXPECT_FALSE(program->theatre.keyHelp.empty());
    tick({kEscape});
    EXPECT_TRUE(program->theatre.keyHelp.empty());
    EXPECT_EQ(program->screen(), Screen::paused);
}

} // namespace
} // namespace kk::shell::test
