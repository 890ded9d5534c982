/*
 * Plays games through startGame, playStep and tickChores and checks what they leave in the game,
 * the settings and the recording shell. A typical test starts a game with the fixture, writes the
 * state that stands just before the event, often with fallCountdown at 1 so that the next tick
 * lands the block, and then ticks and reads the result. Setup has to follow start, because
 * startGame resets the state. Two helpers read the process's peak memory for the test of an
 * oversized block, and the last test builds its own games to run them side by side.
 */
#include "kk/rules/play_step.h"

#include "kk/rules/particles.h"
#include "kk/rules/scoring.h"
#include "kk/safe_file.h"
#include "test_support.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace kk::rules::testing {
namespace {

using PlayStepTest = GameFixture;

// Every field that must be reset is first given a value a new game cannot have, so a forgotten
// reset shows. startGame is called directly here because the fixture's start clears
// shell.messages, which the last check reads.
TEST_F(PlayStepTest, StartingAGameResetsTheStateAndBringsTwoBlocks) {
    settings.optStartLevel = 3;
    game.score = 999;
    game.tickCount = 1234;
    game.gamePaused = true;
    game.particles[7].alive = 1;
    settings.optWellWidth = 6;
    settings.optWellDepth = 6;
    settings.optWellHeight = 12;
    ASSERT_EQ(startGame(game, flatFourSet(), 9), StartResult::Started);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.level, 3);
    EXPECT_EQ(game.tickCount, 0);
    EXPECT_FALSE(game.gamePaused);
    EXPECT_EQ(liveParticleCount(game), 0);
    EXPECT_EQ(game.gamePhase, phaseFalling);
    EXPECT_EQ(game.effects.levelPhase, -9999);
    // Level 3 falls every 75 ticks, so the interval comes from the start level and not from the
    // 130 of level 1.
    EXPECT_EQ(game.currentBlock.fallInterval, 75);
    EXPECT_GT(game.nextBlock.sizeX, 0);
    EXPECT_EQ(shell.messages, std::vector<std::string>{"NEW GAME STARTED"});
}

// Each refusal has its own result: a block too big for the well, a set that is empty or cannot be
// found, and settings out of range.
TEST_F(PlayStepTest, GamesThatCannotStartSayWhy) {
    // A 4 x 4 slab cannot stand on a 3 x 3 floor, whichever way it turns.
    settings.optWellWidth = settings.optWellDepth = 3;
    settings.optWellHeight = 10;
    // The slab measures 4 along two axes, so every turn leaves a side of 4 lying flat, and the
    // floor offers only 3.
    const Tkloc slab = makeShape(4, 4, 1, {{0, 0, 0}, {3, 3, 0}});
    EXPECT_EQ(startGame(game, makeSet({slab}), 1), StartResult::WellTooSmall);
    EXPECT_EQ(startGame(game, BlockSetState{}, 1), StartResult::SetNotLoaded);
    EXPECT_EQ(startGame(game, "no such set", "/nonexistent", 1), StartResult::SetNotLoaded);
    struct Bad {
        int w, d, h, filling, level;
    };
    // Each row breaks one value and keeps the rest valid: width 0 and 16, height 6 and 21, filling
    // 7, level 0. The limit on filling depends on the height: the soak test starts games with up
    // to height - 4, which is 6 for a height of 10, so 7 is the first value refused here.
    for (const Bad b : {Bad{0, 3, 10, 0, 1}, Bad{16, 3, 10, 0, 1}, Bad{3, 3, 6, 0, 1},
                        Bad{3, 3, 21, 0, 1}, Bad{3, 3, 10, 7, 1}, Bad{3, 3, 10, 0, 0}}) {
        settings.optWellWidth = b.w;
        settings.optWellDepth = b.d;
        settings.optWellHeight = b.h;
        settings.optWellFilling = b.filling;
        settings.optStartLevel = b.level;
        EXPECT_EQ(startGame(game, cubeSet(), 1), StartResult::BadSettings) << b.w << b.h;
    }
}

// The peak resident memory of the process in kB.
long peakMemory() {
    // The line reads "VmHWM:", blanks, a number and "kB". substr(6) drops the label, and stol
    // skips the blanks and stops before the unit.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// Lowers the peak to what is resident now and returns it; nothing where the
// kernel offers no reset.
std::optional<long> resetPeakMemory() {
    // On Linux, writing 5 to clear_refs resets the peak resident size. The flush sends the write
    // to the kernel inside the condition, so a refusal shows in the stream's state at once and not
    // when the file closes.
    std::ofstream clear("/proc/self/clear_refs");
    if (!(clear << "5" << std::flush))
        return std::nullopt;
    return peakMemory();
}

// The refusal alone would not show that the size was checked first, so the test also measures how
// far the peak memory rises during startGame. The process id in the folder name keeps parallel
// runs apart.
TEST_F(PlayStepTest, ABlockNoWellHoldsIsRefusedBeforeItsCellsAreMade) {
    // One 200 x 200 x 200 block: an 8 MB file, whose cells would take over
    // 200 MB once built.
    const auto folder =
        std::filesystem::temp_directory_path() / ("kk_huge_block_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Klocki");
    constexpr std::int32_t kSide = 200;
    // The file is a header of eight 32-bit numbers, 32 bytes, and one byte per cell: 32 + 200 *
    // 200 * 200 = 8,000,032 bytes. The cast comes first so that the product is taken in size_t.
    const std::size_t fileBytes = 32 + static_cast<std::size_t>(kSide) * kSide * kSide;
    {
        // The buffer lives in its own block so that it is freed before the baseline is taken;
        // otherwise its 8 MB would count as already resident.
        std::vector<std::uint8_t> bytes(fileBytes, 1);
        const std::int32_t header[8] = {1, kSide, kSide, kSide, 0, 0, 0, 1};
        std::memcpy(bytes.data(), header, sizeof header);
        ASSERT_TRUE(replaceFileSafely(folder / "Klocki" / "Huge.zkloc", bytes));
    }
    const auto before = resetPeakMemory();
    const StartResult result = startGame(game, "Huge", folder.string(), 1);
    // The peak is read straight after the call, before the clean-up and the checks can add to it.
    const long peak = peakMemory();
    std::filesystem::remove_all(folder);
    EXPECT_EQ(result, StartResult::SetNotLoaded);
    // The skip comes after the check of the result, so the refusal is tested even where the peak
    // cannot be measured.
    if (!before)
        GTEST_SKIP() << "this kernel cannot reset the peak memory";
    // The limit is three times the file size in kB: 3 * 8,000,032 / 1024 = 23,437. Reading the
    // file fits below it, while the built cells, over 200 MB, do not.
    EXPECT_LT(peak - *before, static_cast<long>(3 * fileBytes / 1024))
        << "a refused set costs far more than its file";
}

// The single cube lies on the floor with one tick left on its countdown, so the first tick lands
// it. Each later tick moves on by one phase, even though no layer is full and nothing has to
// vanish or settle.
TEST_F(PlayStepTest, ALandingWithoutFullLayersTakesThreeTicksBeforeTheNextFall) {
    start(5, 5, 10);
    placeBlock(makeShape(1, 1, 1, {{0, 0, 0}}), 2, 0, 2);
    game.currentBlock.fallCountdown = 1;
    tick();
    EXPECT_EQ(game.gamePhase, phaseCheckLayers);
    const std::vector<int> phases = {phaseVanishing, phaseSettling, phaseFalling};
    for (int expected : phases) {
        tick();
        EXPECT_EQ(game.gamePhase, expected);
    }
    // By now currentBlock is the next block, so its countdown is read afresh; one more tick must
    // take exactly one off it.
    const int countdown = game.currentBlock.fallCountdown;
    tick();
    EXPECT_EQ(game.currentBlock.fallCountdown, countdown - 1);
}

// Setting linesToNextLevel to 1 stands for nine layers already cleared. The cube plugs the one
// hole in layer 0, and that clear is the tenth.
TEST_F(PlayStepTest, TheTenthClearedLayerBringsLevelTwoOnceTheWellHasSettled) {
    start(3, 3, 10);
    game.linesToNextLevel = 1;
    fillLayer(0, {{1, 1}});
    placeBlock(makeShape(1, 1, 1, {{0, 0, 0}}), 1, 0, 1);
    game.currentBlock.fallCountdown = 1;
    int ticks = 0;
    // The loop stops on the very tick that raises the level, so the phase checked below shows that
    // the level rises only when the well has settled. The cap of 200 ticks ends a run in which it
    // never rises.
    while (game.level == 1 && ticks < 200) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(game.level, 2);
    // The clear takes the count from 1 to 0, and level 2 then adds its 11 layers.
    EXPECT_EQ(game.linesToNextLevel, 11);
    EXPECT_EQ(game.palette.levelFallInterval, 95);
    EXPECT_EQ(game.gamePhase, phaseFalling);
    EXPECT_EQ(game.messageText, "LEVEL 02");
}

// Clearing layer 0 brings on the slow show, whose cursor then walks over the cubes that are left.
TEST_F(PlayStepTest, SlowShowRevealsTheWellCubeByCubeUntilAKeyIsPressed) {
    settings.optSlowShow = 1;
    start(3, 3, 10);
    // The cubes go to (0, 1, 0), (1, 1, 0), (2, 1, 0) and (0, 2, 0). Once layer 0 has vanished,
    // each stands one layer lower.
    for (int i = 0; i < 4; ++i)
        fill(i % 3, 1 + i / 3, 0); // four cubes over the full layer
    fillLayer(0, {{1, 1}});
    placeBlock(makeShape(1, 1, 1, {{0, 0, 0}}), 1, 0, 1);
    game.currentBlock.fallCountdown = 1;
    for (int i = 0; i < 200 && game.gamePhase != phaseSlowShow; ++i)
        tick();
    ASSERT_EQ(game.gamePhase, phaseSlowShow);
    int revealed = 0;
    for (int i = 0; i < 100 && game.gamePhase == phaseSlowShow; ++i) {
        // The cursor may rest for some ticks, so a reveal is counted only when its position
        // changes. The phase is tested as well, to leave out the tick on which the show ends.
        const auto before = std::array{game.slowShowX, game.slowShowY, game.slowShowZ};
        tick();
        if (std::array{game.slowShowX, game.slowShowY, game.slowShowZ} != before &&
            game.gamePhase == phaseSlowShow) {
            ++revealed;
            EXPECT_TRUE(game.well.cell(game.slowShowX, game.slowShowY, game.slowShowZ).filled);
        }
    }
    // The four cubes came down to layers 0 and 1; the cursor starts past (0, 0, 0).
    EXPECT_EQ(revealed, 3);
    EXPECT_EQ(game.gamePhase, phaseFalling);

    // A movement key ends the show at once.
    game.gamePhase = phaseSlowShow;
    game.slowShowX = game.slowShowY = game.slowShowZ = 0;
    tick({actionBlockRight});
    EXPECT_EQ(game.gamePhase, phaseFalling);
}

// One running tick first takes the timers from 30 to 29 and from 5 to 4. Ten paused ticks must
// leave them there while tickCount, which tickChores advances, gains ten.
TEST_F(PlayStepTest, PausingFreezesTheRulesButNotTheChoresOrTheCamera) {
    start(5, 5, 10);
    fill(0, 0, 0);
    // The timer is set after fill, because fill resets the whole cell.
    game.well.cell(0, 0, 0).vanishTimer = 30;
    game.gamePhase = phaseVanishing;
    game.effects.shakeTimer = 5;
    tick();
    game.gamePaused = true;
    const std::int64_t tickBefore = game.tickCount;
    for (int i = 0; i < 10; ++i)
        tick({actionToggleBlockGrid});
    EXPECT_EQ(game.well.cell(0, 0, 0).vanishTimer, 29);
    EXPECT_EQ(game.effects.shakeTimer, 4);
    EXPECT_EQ(settings.optBlockGrid, 1); // display keys wait too
    EXPECT_EQ(game.tickCount, tickBefore + 10);
    game.gamePaused = false;
    tick();
    // The countdown goes on from 29 where it stopped, so the paused ticks are not made up for.
    EXPECT_EQ(game.well.cell(0, 0, 0).vanishTimer, 28);
}

TEST_F(PlayStepTest, AClickOnTheMenuLabelPauses) {
    struct Case {
        double x, y;
        bool pauses;
    };
    // The cases sit on the edges of the label: x from 5 to 60 and y up to 20 still count, and one
    // pixel beyond does not.
    const Case cases[] = {
        {5, 10, true}, {60, 20, true}, {4, 10, false}, {61, 20, false}, {30, 21, false}};
    for (const Case& c : cases) {
        start(5, 5, 10);
        PlayerInput click;
        click.pointerX = c.x;
        click.pointerY = c.y;
        click.leftClicked = true;
        // The fixture's tick passes only held keys, so a click needs an input built by hand.
        playStep(game, click);
        EXPECT_EQ(game.gamePaused, c.pauses) << c.x << "," << c.y;
        EXPECT_EQ(shell.pauseMenus > 0, c.pauses);
        // start does not clear this count, so it would carry over into the next case.
        shell.pauseMenus = 0;
    }
}

// A key acts when it goes down and not while it is held, so a tick without keys has to come
// between two presses.
TEST_F(PlayStepTest, DisplayKeysCycleTheirSettingsAndSayTheNewValue) {
    start(5, 5, 10);
    settings.viewIndex = 2;
    std::vector<int> views;
    for (int i = 0; i < 5; ++i) {
        tick({actionNextCamera});
        tick(); // release, so the next tick presses it anew
        views.push_back(settings.viewIndex);
    }
    // The views follow a fixed order that is not numeric: from 2 to 4, 0, 1, 3 and back to 2.
    EXPECT_EQ(views, (std::vector<int>{4, 0, 1, 3, 2}));
    EXPECT_EQ(game.messageText, "VIEW: ISOMETRIC VIEW");
    settings.optBlockGrid = 2;
    tick({actionToggleBlockGrid});
    EXPECT_EQ(game.messageText, "BLOCK GRID: OFF");
    tick({actionToggleBlockGrid}); // still held: nothing
    EXPECT_EQ(settings.optBlockGrid, 0);
    tick();
    tick({actionToggleBlockGrid});
    EXPECT_EQ(settings.optBlockGrid, 1);
    tick({actionToggleSmallWell,
          actionToggleLevelColouring}); // several in one tick: each says its own line
    EXPECT_EQ(settings.optSmallWell, 0);
    EXPECT_EQ(settings.optLevelColouring, 1);
    EXPECT_EQ(game.messageText, "LEVEL COLORING: YES");
    // messageText keeps only the last line, while the shell receives both, so the earlier one is
    // second from the end.
    EXPECT_EQ(shell.messages[shell.messages.size() - 2], "SHOW SMALL WELL ON THE LEFT: NO");
}

TEST_F(PlayStepTest, ChoresCountDownTheLinesAndAdvanceTheClockAndPhase) {
    start(5, 5, 10);
    showPoints(game, "50 PTS!");
    // 200 ticks outlast both lines; a points line lasts 150. The timers must stop at 0 and not run
    // below it.
    for (int i = 0; i < 200; ++i)
        tickChores(game);
    EXPECT_EQ(game.messageTimer, 0);
    EXPECT_EQ(game.pointsTimer, 0);
    EXPECT_EQ(game.tickCount, 200);
    // At level 1 the phase gains 1/150 per tick, which makes 200/150 here.
    EXPECT_NEAR(game.effects.levelPhase, -9999 + 200.0 / 150, 1e-9);
}

TEST_F(PlayStepTest, EndingAGameShowsTheWholeWell) {
    settings.optWellFilling = 4;
    start(5, 5, 10);
    // This tick moves levelPhase off -9999, so the last check can tell whether endGameState puts
    // it back.
    tickChores(game);
    endGameState(game);
    for (const TWellCell& c : game.well.wellCells)
        EXPECT_EQ(c.opacity, 1.0);
    EXPECT_EQ(game.effects.levelPhase, -9999);
}

// The program's game-over screen reseeds the one generator from the clock and
// restarts tickCount. It hears of the end only when the step that ended the
// game has drawn all it draws, or a replayed game would end as the clock says.
TEST_F(PlayStepTest, TheShellHearsOfTheEndOnceTheStepThatEndedTheGameIsDone) {
    struct Case {
        const char* what;
        std::array<int, 3> well, filled, landsAt;
        Tkloc block;
    };
    // In the first case the block rests on the cube in layer 5 and fills layers 6 to 8, while a
    // well of height 7 ends at layer 6. In the second the block lands harmlessly in a corner, but
    // a cube in the top layer of the middle column bars the next one.
    const Case cases[] = {
        // The next block is drawn after the landing that ended the game.
        {"a block stands out of the well",
         {3, 3, 7},
         {2, 5, 2},
         {2, 6, 2},
         makeShape(1, 3, 1, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}})},
        // The chance of an event is drawn after the entry that ended it.
        {"the next block cannot enter",
         {5, 5, 10},
         {2, 9, 2},
         {0, 0, 0},
         makeShape(1, 1, 1, {{0, 0, 0}})},
    };
    // slimSettings turns bonuses off; the second case needs them for the draw that decides on an
    // event.
    settings.optBonuses = 1;
    for (const Case& c : cases) {
        start(c.well[0], c.well[1], c.well[2]);
        fill(c.filled[0], c.filled[1], c.filled[2]);
        placeBlock(c.block, c.landsAt[0], c.landsAt[1], c.landsAt[2]);
        game.currentBlock.fallCountdown = 1;
        shell.gameOvers = 0;
        // This imitates the game-over screen: it reseeds the shared generator and changes
        // tickCount from inside the call.
        shell.onGameOver = [&] {
            random.seed(99);
            game.tickCount = 5000;
        };
        playStep(game, {});
        EXPECT_EQ(shell.gameOvers, 1) << c.what;
        // A fresh generator with the same seed gives the number that must come next. A single draw
        // made by the step after the reseeding would shift the sequence, and the two would differ.
        SeededRandom reseeded(99);
        EXPECT_EQ(random.Random(1 << 30), reseeded.Random(1 << 30))
            << c.what << ": the step drew from the generator after the shell reseeded it";
        // A further step on the ended game must not report the end again.
        playStep(game, {});
        EXPECT_EQ(shell.gameOvers, 1) << c.what;
    }
}

// Globals or statics in the rules would let one game disturb another. Games a and c get the same
// seed and keys, b gets others and is stepped between them, so such a leak would make a and c
// differ.
TEST(TwoGames, RunSideBySideWithoutSharingState) {
    // The game comes last because its ports are built from the members above it, and members are
    // initialised in the order they are declared.
    struct Side {
        TSettings settings = GameFixture::slimSettings();
        ScriptedActions actions;
        SeededRandom random{1};
        RecordingSound sound;
        RecordingShell shell;
        Game game{GamePorts{settings, random, sound, shell}};
    };
    Side a, b, c;
    for (Side* s : {&a, &b, &c})
        ASSERT_EQ(startGame(s->game, flatFourSet(), 42), StartResult::Started);
    for (int i = 0; i < 3000; ++i) {
        // Fast drop is held for one tick in seven, so each time counts as a new press.
        a.actions.nextTick(i % 7 == 0 ? std::initializer_list<Action>{actionFastDrop}
                                      : std::initializer_list<Action>{});
        b.actions.nextTick({actionBlockRight});
        c.actions.nextTick(i % 7 == 0 ? std::initializer_list<Action>{actionFastDrop}
                                      : std::initializer_list<Action>{});
        for (Side* s : {&a, &b, &c}) {
            playStep(s->game, s->actions.input());
            tickChores(s->game);
        }
    }
    // a and c saw the same keys and seed, with b's game run between them:
    // they played the same game.
    EXPECT_GT(a.game.score, 0);
    // The score above zero shows that something was played; without it, two idle games would pass
    // as equal.
    EXPECT_EQ(a.game.score, c.game.score);
    EXPECT_EQ(a.sound.calls.size(), c.sound.calls.size());
    EXPECT_EQ(a.game.currentBlock.posX, c.game.currentBlock.posX);
}

} // namespace
} // namespace kk::rules::testing
