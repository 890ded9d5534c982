/*
 * Checks how a tick of the program carries keys, clicks and menu choices into the screen, the
 * settings and the game. The tests write set files, start a program through the fixture, feed it
 * ticks, then read its state and the logs of sounds and messages. A menu choice is flagged in one
 * tick and acted on in the next, so an empty tick often follows a key; Escape pauses and resumes
 * within its own tick. Some tests call startGame, gameOver, enterTitle or pauseActions directly to
 * judge that step without a tick around it. Others cover loading: which files count as sets, their
 * order, and settings out of range.
 */
#include "program_fixture.h"

#include "kk/presentation/glyphs.h"
#include "kk/rules/play_step.h"
#include "kk/rules/ports.h"

#include <algorithm>
#include <sys/stat.h>

namespace kk::shell::test {
namespace {

constexpr int kEnter = 28, kEscape = 1, kDown = 208;

// Writes a width as the menu does, 1 as "01" and 15 as "15". It is meant for 0 to 99.
std::string twoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

class TickTest : public ProgramTest {
protected:
    // Enter on "NEW GAME": flagged in one tick, acted on in the next.
    void startGameFromMenu() {
        tick({kEnter});
        // Checked between the two ticks, so a game starting one tick early fails here.
        ASSERT_FALSE(presentation::inGame(program->screen()));
        tick();
        ASSERT_TRUE(presentation::inGame(program->screen()));
    }
};

TEST_F(TickTest, AGameStartedFromTheMenuFinishesItsTick) {
    writeSet("Cubes");
    start();
    startGameFromMenu();
    const rules::Game& game = program->game();
    // startGame set tickCount 0 and the message timer 150; the rest of the
    // tick counted both once.
    EXPECT_EQ(game.tickCount, 1);
    EXPECT_EQ(game.messageTimer, 149);
    EXPECT_EQ(game.messageText, "NEW GAME STARTED");
    EXPECT_TRUE(program->menus.menu.menuItems.empty());
    // No item is selected during play; -1 stands for that, as 0 would be the first item.
    EXPECT_EQ(program->menus.menu.menuSelection, -1);
    // The weight is 50 in a game and 40 on the title, so this shows that the tick went on with the
    // game's camera.
    EXPECT_EQ(program->camera.camWeight, 50);
    // One update for each of the two ticks, the one that only flagged the item included.
    EXPECT_EQ(sound.updates, 2);
}

TEST_F(TickTest, EscapePausesWithContinueSelectedAndResumes) {
    writeSet("Cubes");
    start();
    startGameFromMenu();
    tick({kEscape});
    EXPECT_EQ(program->screen(), presentation::Screen::paused);
    EXPECT_TRUE(program->game().gamePaused);
    ASSERT_EQ(program->menus.menu.menuItems.size(), 5u);
    EXPECT_EQ(itemText(PauseItem::resume), "CONTINUE");
    EXPECT_EQ(program->menus.menu.menuSelection, 0);
    // Escape is let go for a tick, so the next one is a new press and not the first still held.
    tick();
    tick({kEscape});
    EXPECT_EQ(program->screen(), presentation::Screen::playing);
    EXPECT_FALSE(program->game().gamePaused);
    EXPECT_TRUE(program->menus.menu.menuItems.empty());
}

// The camera steps before the play step in every tick of a game, paused or
// not: a paused game still turns with the camera keys, and the listener
// follows each step.
TEST_F(TickTest, TheCameraStepsEveryTickOfAGamePausedOrNot) {
    writeSet("Cubes");
    start();
    startGameFromMenu();
    tick({kEscape});
    ASSERT_EQ(program->screen(), presentation::Screen::paused);
    // Taken from the default bindings, so the test follows them if the camera keys change.
    const int turnKey = defaultKeyBindings()[actionCameraLeft];
    const int view = program->settings.viewIndex;
    const double before = program->settings.viewAdjust[static_cast<std::size_t>(view)];
    // Earlier ticks have placed the listener already, so the three ticks below are counted from
    // here.
    const int listenersBefore = sound.listeners;
    for (int i = 0; i < 3; ++i)
        tick({turnKey});
    EXPECT_EQ(sound.listeners, listenersBefore + 3);
    // Just the change is checked; how far a key turns the view is left open.
    EXPECT_NE(program->settings.viewAdjust[static_cast<std::size_t>(view)], before);
    EXPECT_EQ(program->screen(), presentation::Screen::paused);
}

// The rules pause on their own when the HUD's MENU label is clicked: the
// screen is the pause screen from that tick on, with its menu, and Escape
// resumes it like any other pause.
TEST_F(TickTest, AClickOnTheHudsMenuLabelIsThePauseScreen) {
    writeSet("Cubes");
    start();
    startGameFromMenu();
    keys.pointerX = 30;
    keys.pointerY = 15;
    keys.leftClick = true;
    tick();
    // The click is taken back at once, so the ticks that follow cannot click the label again.
    keys.leftClick = false;
    EXPECT_EQ(program->screen(), presentation::Screen::paused);
    ASSERT_EQ(program->menus.menu.menuItems.size(), 5u);
    tick();
    tick({kEscape});
    EXPECT_EQ(program->screen(), presentation::Screen::playing);
}

// One action of the pause menu and the state it must leave. paused counts only while running is
// true; a game that no longer runs is expected on the game-over screen.
struct PauseCase {
    const char* what;
    PauseItem item;
    bool decrease;
    bool paused, running, closing;
    int brightness, volume;
    int menuSounds;
};

void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << c.what;
}

class PauseActionsTest : public TickTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseActionsTest, Action) {
    const PauseCase& c = GetParam();
    writeSet("Cubes");
    TSettings s;
    // Brightness starts at its highest and volume at its lowest, so for each of them one direction
    // must stop at the end and the other must move by one.
    s.brightness = 9;
    s.soundVolume = 0;
    start(s);
    startGameFromMenu();
    tick({kEscape});
    // Starting and pausing may have sounded already; the count below is for the action alone.
    sound.played.clear();
    activate(c.item, c.decrease);
    // Called without a tick, so nothing else a tick does can change what is compared.
    pauseActions(*program);
    using presentation::Screen;
    EXPECT_EQ(program->screen(),
              c.running ? (c.paused ? Screen::paused : Screen::playing) : Screen::gameOver);
    EXPECT_EQ(program->closeRequested, c.closing);
    EXPECT_EQ(program->settings.brightness, c.brightness);
    EXPECT_EQ(program->settings.soundVolume, c.volume);
    EXPECT_EQ(sound.count(rules::soundMenu), c.menuSounds);
}

using P = PauseItem;
// Volume sounds even where it cannot go lower, while brightness makes no sound. Exit only asks for
// closing and leaves the game paused, and a decrease on CONTINUE does nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, PauseActionsTest,
    ::testing::Values(
        PauseCase{"continue resumes", P::resume, false, false, true, false, 9, 0, 0},
        PauseCase{"brightness stays at 9", P::brightness, false, true, true, false, 9, 0, 0},
        PauseCase{"brightness lowered", P::brightness, true, true, true, false, 8, 0, 0},
        PauseCase{"volume raised and sounds", P::volume, false, true, true, false, 9, 1, 1},
        PauseCase{"volume stays at 0 and sounds", P::volume, true, true, true, false, 9, 0, 1},
        PauseCase{"quit ends the game", P::quitGame, false, false, false, false, 9, 0, 0},
        PauseCase{"exit to system closes", P::exitToSystem, false, true, true, true, 9, 0, 0},
        PauseCase{"continue takes no decrease", P::resume, true, true, true, false, 9, 0, 0}),
    caseName<PauseCase>);

TEST_F(TickTest, QuitFromPauseReachesTheGameOverScreen) {
    writeSet("Cubes");
    start();
    startGameFromMenu();
    // A value unlike the one at rest, so the reset at the end of the game can be seen.
    program->game().effects.levelPhaseStep = 0.5;
    tick({kEscape});
    // Each press is followed by an empty tick, so three presses move the selection from 0 to 3,
    // which is the quit item.
    for (int i = 0; i < 3; ++i) {
        tick({kDown});
        tick();
    }
    EXPECT_EQ(program->menus.menu.menuSelection, 3);
    tick({kEnter});
    tick();
    EXPECT_FALSE(presentation::inGame(program->screen()));
    EXPECT_EQ(program->screen(), presentation::Screen::gameOver);
    EXPECT_FALSE(program->nameEntryAllowed()); // score 0 is not above the tenth entry
    ASSERT_EQ(program->menus.menu.menuItems.size(), 1u);
    EXPECT_EQ(itemText(0), "BACK TO TITLE");
    // The step is compared exactly, as it is set to this value; the phase below is a sum and is
    // allowed its rounding.
    EXPECT_EQ(program->game().effects.levelPhaseStep, 1.0 / 150);
    // The rest of the tick advanced the phase once from its rest value.
    EXPECT_DOUBLE_EQ(program->game().effects.levelPhase, -9999 + 1.0 / 150);
}

TEST_F(TickTest, TheTitleAfterAGameKeepsTheLastWellsSizesButNotItsGrid) {
    writeSet("Cubes");
    start();
    // Sizes chosen after loading, each different, so a mix-up of width, depth and height would
    // show.
    program->settings.optWellWidth = 6;
    program->settings.optWellDepth = 4;
    program->settings.optWellHeight = 11;
    startGameFromMenu();
    enterTitle(*program);
    const rules::TWell& well = program->game().well;
    // The title's sky is centred on the middle of the last well.
    EXPECT_EQ(well.wellWidth, 6);
    EXPECT_EQ(well.wellDepth, 4);
    EXPECT_EQ(well.wellHeight, 11);
    // The sizes stay but the cells and their counts go, so code running on the title must not
    // index the grid by the sizes.
    EXPECT_TRUE(well.wellCells.empty());
    EXPECT_TRUE(well.rowCountX.empty());
    EXPECT_TRUE(well.layerOccupied.empty());
}

TEST_F(TickTest, EscapeInTheTickTheGameEndsLeavesTheGameOverScreenAlone) {
    writeSet("Cubes");
    start();
    startGameFromMenu();
    tick({kEscape});
    tick();
    activate(PauseItem::quitGame); // flagged in the tick before
    // This tick meets both the flagged quit and an Escape that would otherwise resume the game.
    // The quit must win, and the pause must be gone with it.
    tick({kEscape});
    EXPECT_EQ(program->screen(), presentation::Screen::gameOver);
    EXPECT_FALSE(program->game().gamePaused);
    ASSERT_EQ(program->menus.menu.menuItems.size(), 1u);
    EXPECT_EQ(itemText(0), "BACK TO TITLE");
}

TEST_F(TickTest, GameOverQualifiesOnlyAboveTheTenthEntry) {
    writeSet("Cubes");
    start();
    // The tenth entry of the untouched table has score 0. An equal score does not qualify, so 0 is
    // refused and 1 is the least that is let in.
    for (const auto& [score, allowed] : {std::pair{0, false}, {1, true}}) {
        program->game().score = score;
        gameOver(*program);
        EXPECT_EQ(program->nameEntryAllowed(), allowed) << score;
    }
}

TEST_F(TickTest, ClicksLastOneTickAndTheMenuSoundFollowsTheSelection) {
    writeSet("Cubes");
    start();
    MenuState& menu = program->menus.menu;
    // Over "OPTIONS" (x 35, y 80, glyph 8).
    keys.pointerX = 40;
    keys.pointerY = 80;
    keys.leftClick = true;
    tick();
    EXPECT_EQ(menu.menuSelection, static_cast<int>(NewGameItem::options));
    EXPECT_TRUE(menu.menuActivate);
    // One sound, for the selection moving to the item under the pointer.
    EXPECT_EQ(sound.count(rules::soundMenu), 1);
    tick();
    EXPECT_EQ(program->screen(), presentation::Screen::options);
}

TEST_F(TickTest, TitleTickScrollsAndCountsTheNoticeDown) {
    writeSet("Cubes");
    start();
    program->title.noticeTimer = 2;
    // Where the scrolling text starts over. A tick adds 0.6, so from end - 0.7 the first tick
    // gives end - 0.1; the second would pass the end and sets -300 instead.
    const double end = 13.0 * 77;
    program->title.infoScroll = end - 0.7;
    tick();
    EXPECT_DOUBLE_EQ(program->title.infoScroll, end - 0.1);
    tick();
    EXPECT_EQ(program->title.infoScroll, -300);
    // Counted down from 2 by the two ticks.
    EXPECT_EQ(program->title.noticeTimer, 0);
    EXPECT_EQ(program->camera.camWeight, 40);
}

TEST_F(TickTest, AWellTooSmallReentersTheTitleWithTheNotice) {
    writeSet("Cubes");
    // A 4 x 4 plate cannot lie on a 3 x 3 floor in any turn.
    const BlockRecord plate{4, 4, 1, 0, 0, 0, 1, std::vector<std::uint8_t>(16, 1)};
    ASSERT_TRUE(replaceFileSafely("Klocki/Cubes.zkloc", encodeBlockSetFile({plate})));
    TSettings s;
    s.optWellWidth = 3;
    s.optWellDepth = 3;
    start(s);
    startGame(*program);
    EXPECT_FALSE(presentation::inGame(program->screen()));
    EXPECT_EQ(program->title.notice, "THE WELL IS TOO SMALL FOR SELECTED BLOCKS SET");
    EXPECT_EQ(program->title.noticeTimer, 150);
    // The title's whole menu is there again, so the player can change the well or the set straight
    // away.
    EXPECT_EQ(program->menus.menu.menuItems.size(), 11u);
}

// What NEW GAME makes of a set no well can hold and of settings no menu
// offers (a configuration file written by hand): the set is refused as
// unreadable; the settings are put into the menus' ranges, shown so, and used.
TEST_F(TickTest, NewGameRefusesHugeBlocksAndPutsSettingsIntoRange) {
    // A block, the settings as written by hand, and the settings as they must be shown and used.
    // The shown values hold for refused sets too.
    struct Case {
        const char* what;
        int blockX, blockY, blockZ;
        int width, depth, height, filling, level;
        bool starts;
        int shownWidth, shownDepth, shownHeight, shownFilling, shownLevel;
    };
    // The rows fix the ranges: floor sides 1 to 15, height 7 to 20, starting level 1 to 20. The
    // two refused blocks are one over the limit, 16 against a floor of 15 and 21 against a height
    // of 20.
    const Case cases[] = {
        {"block wider than any floor", 16, 1, 16, 15, 15, 20, 0, 1, false, 15, 15, 20, 0, 1},
        {"block taller than any well", 1, 21, 1, 15, 15, 20, 0, 1, false, 15, 15, 20, 0, 1},
        {"floor too large", 1, 1, 1, 99, 16, 12, 0, 1, true, 15, 15, 12, 0, 1},
        {"floor zero or less", 1, 1, 1, 0, -5, 12, 0, 1, true, 1, 1, 12, 0, 1},
        {"well too shallow, filling too high", 1, 1, 1, 6, 6, 3, 50, 1, true, 6, 6, 7, 3, 1},
        {"well too deep, filling below zero", 1, 1, 1, 6, 6, 40, -2, 1, true, 6, 6, 20, 0, 1},
        {"start level zero", 1, 1, 1, 6, 6, 12, 0, 0, true, 6, 6, 12, 0, 1},
        {"start level too high", 1, 1, 1, 6, 6, 12, 0, 99, true, 6, 6, 12, 0, 20},
    };
    for (const Case& c : cases) {
        const BlockRecord block{
            c.blockX,
            c.blockY,
            c.blockZ,
            0,
            0,
            0,
            1,
            std::vector<std::uint8_t>(static_cast<std::size_t>(c.blockX * c.blockY * c.blockZ), 1)};
        // Asserted, because a failed write would leave the round to be judged on the set of the
        // round before.
        ASSERT_TRUE(replaceFileSafely("Klocki/Cubes.zkloc", encodeBlockSetFile({block})));
        TSettings s;
        s.optWellWidth = c.width;
        s.optWellDepth = c.depth;
        s.optWellHeight = c.height;
        s.optWellFilling = c.filling;
        s.optStartLevel = c.level;
        start(s);
        // Read before startGame, which shows that loading puts the settings into range and the
        // menu does not wait for a game.
        EXPECT_EQ(itemText(NewGameItem::wellWidth), "WELL DIMENSIONS: " + twoDigits(c.shownWidth))
            << c.what;
        EXPECT_EQ(itemText(NewGameItem::startLevel),
                  "STARTING LEVEL: " + std::to_string(c.shownLevel))
            << c.what;
        // GoogleTest allows one capture of standard error at a time, so it is closed in each
        // round, right after the call it is meant for.
        testing::internal::CaptureStderr();
        startGame(*program);
        const std::string reason = testing::internal::GetCapturedStderr();
        EXPECT_EQ(presentation::inGame(program->screen()), c.starts) << c.what;
        // The player gets the short notice on the title; the full reason, with the set's name,
        // goes to standard error.
        EXPECT_EQ(program->title.notice, c.starts ? "" : "THE BLOCKS SET CANNOT BE READ") << c.what;
        EXPECT_EQ(reason, c.starts ? ""
                                   : "kostkarka: the blocks set \"Cubes\" cannot be read: a "
                                     "block is larger than any well can hold\n")
            << c.what;
        const TSettings& now = program->settings;
        EXPECT_EQ(std::vector<int>({now.optWellWidth, now.optWellDepth, now.optWellHeight,
                                    now.optWellFilling, now.optStartLevel}),
                  std::vector<int>(
                      {c.shownWidth, c.shownDepth, c.shownHeight, c.shownFilling, c.shownLevel}))
            << c.what;
        // A refused set starts no game, so there is no starting level to compare.
        if (c.starts) {
            EXPECT_EQ(program->game().level, c.shownLevel) << c.what;
        }
    }
}

TEST_F(TickTest, NoBlockSetIsAnError) {
    // Built by hand, as loading is expected to fail here and its result is what the test checks.
    program = std::make_unique<Program>(ShellPorts{sound, messages, host}, TSettings{},
                                        defaultKeyBindings());
    // It has a set's extension but is a folder, so the game must still find that there are no
    // sets.
    std::filesystem::create_directory("Klocki/dir.zkloc");
    EXPECT_FALSE(loadShellSide(*program));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              std::make_pair(std::string("Error!"),
                             std::string("There is no blocks set in game directory!")));
}

TEST_F(TickTest, OnlyRegularSetFilesCount) {
    writeSet("Real");
    std::filesystem::create_directory("Klocki/Folder.zkloc");
    // Opening a pipe for reading waits until something opens it for writing, so a game that took
    // it for a set could hang on it.
    ASSERT_EQ(::mkfifo("Klocki/Pipe.zkloc", 0644), 0);
    writeSet("Other");
    // The bytes are those of a proper set, so the extension alone keeps this file out.
    ASSERT_TRUE(replaceFileSafely("Klocki/notes.txt", cubeSetBytes()));
    TSettings s;
    // Beyond the two sets there are; such an index must fall back to 0.
    s.optBlockSet = 5;
    start(s);
    std::vector<std::string> names = program->records.setNames;
    // Sorted on a copy, as this test is about which sets are found and not about their order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Other", "Real"}));
    EXPECT_EQ(program->settings.optBlockSet, 0);
}

// A byte the font has no glyph for would leave a gap in the notice line.
TEST(TitleNotices, EveryNoticeIsDrawnWholeByTheFont) {
    // Spaces need no glyph. The byte is made unsigned for the lookup, since a plain char above 127
    // may be negative.
    for (const std::string notice : {kSetUnreadableNotice, kRecordsUnreadableNotice,
                                     rules::kWellTooSmallNotice, kNoSoundDeviceNotice})
        for (const char c : notice)
            EXPECT_TRUE(c == ' ' || presentation::GlyphIndex(static_cast<std::uint8_t>(c)) !=
                                        presentation::kNoGlyph)
                << notice << ": '" << c << "'";
}

// The stored set index names the same set whatever order the directory lists
// its files in. On tmpfs a directory lists its newest entry first, so sets
// written there in name order come back reversed unless the game sorts them.
TEST_F(TickTest, SetsAreListedInTheByteOrderOfTheirNames) {
    namespace fs = std::filesystem;
    // Deletes the folder when the test ends, also when a failed assertion leaves it early. An
    // empty path means that none was made.
    struct TmpfsFolder {
        fs::path path;
        ~TmpfsFolder() {
            if (!path.empty())
                fs::remove_all(path);
        }
    } shared;
    // Where there is no such folder the test runs in the plain Klocki folder, whose listing order
    // may happen to be right without sorting.
    if (fs::is_directory("/dev/shm")) {
        // The process number keeps tests running at the same time out of each other's folders.
        shared.path = fs::path("/dev/shm") / ("kk_sets_" + std::to_string(::getpid()));
        fs::remove_all(shared.path);
        fs::create_directory(shared.path);
        // The link needs the name free, and remove takes away a folder only while it is empty, so
        // this comes before any set is written.
        fs::remove("Klocki");
        fs::create_directory_symlink(shared.path, "Klocki");
    }
    // Upper case before lower, the Windows-1250 \xA3 (a Polish capital) last.
    const std::vector<std::string> byName = {"Beta", "Zeta", "alpha",
                                             "\xA3\xF3"
                                             "dka"};
    for (const std::string& name : byName)
        writeSet(name);
    TSettings s = defaultSettings();
    // Index 2 tells the orders apart: byte order gives "alpha", while a reversed listing or a sort
    // blind to case would give "Zeta".
    s.optBlockSet = 2;
    start(s);
    EXPECT_EQ(program->records.setNames, byName);
    EXPECT_EQ(chosenSetName(*program), "alpha");
}

} // namespace
} // namespace kk::shell::test
