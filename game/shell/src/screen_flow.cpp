/*
 * Moves the program between title, options, play, pause and game over, setting the screen and its
 * menu together. Both public ways to start a game clamp the settings, read a block set and meet in
 * startGameWith, which either begins play and recording or returns to the title with a notice. The
 * title and game over screens share setUpScreenStage, which clears what play left in the
 * particles, camera and level effects.
 */
#include "kk/shell/screen_flow.h"

#include "kk/block.h"
#include "kk/presentation/camera.h"
#include "kk/presentation/menu_plane.h"
#include "kk/presentation/screen.h"
#include "kk/rules/particles.h"
#include "kk/rules/play_step.h"
#include "kk/rules/well.h"
#include "kk/shell/block_set_records.h"
#include "kk/shell/menus.h"
#include "kk/shell/recording.h"
#include "kk/shell/title.h"
#include "kk/text_encoding.h"

#include <cstdio>

namespace kk::shell {

void setUpScreenStage(Program& program) {
    rules::Game& game = program.game();
    rules::clearParticles(game);
    // Seeding comes before the draw on the next line; enterTitle's resetTitle later draws from the
    // same generator.
    program.random.seed(program.ports.host.clockSeed());
    game.tickCount = program.random.Random(kScreenClockStartRange);
    presentation::resetScreenCamera(program.camera);
    game.effects.levelPhase = rules::kLevelPhaseIdle;
    game.effects.levelPhaseStep = rules::kLevelPhaseStep;
    program.camera.effectScale = 1;
}

void enterTitle(Program& program) {
    setUpScreenStage(program);
    rules::Game& game = program.game();
    game.effects.tint = {1, 1, 1};
    rules::freeWellGrid(game.well);
    program.setScreen(presentation::Screen::title);
    buildNewGameMenu(program, true);
    buildInfoLines(program, true);
    presentation::resetTitle(program.title.animation, program.random);
}

void openOptions(Program& program) {
    program.setScreen(presentation::Screen::options);
    buildOptionsMenu(program, true);
}

// Swaps the menu only. Unlike enterTitle it does not set up the stage again, so the title's
// animation is not reset.
void closeOptions(Program& program) {
    program.setScreen(presentation::Screen::title);
    buildNewGameMenu(program, true);
}

void pauseGame(Program& program) {
    program.setScreen(presentation::Screen::paused);
    buildPauseMenu(program, true);
}

void resumeGame(Program& program) {
    program.setScreen(presentation::Screen::playing);
    closeMenu(program);
}

void startGame(Program& program) {
    startGame(program, program.ports.host.clockSeed());
}

namespace {

// A set that cannot be read names its fault to whoever runs the game; the
// title's notice only says it cannot be read.
void startGameWith(Program& program, std::uint64_t seed, const std::string& setName,
                   Expected<BlockSetState, BlockSetError> set) {
    // Starting from this value sends a set that could not be read down the same path as a game the
    // rules refused.
    rules::StartResult result = rules::StartResult::SetNotLoaded;
    if (!set)
        std::fprintf(stderr, "kostkarka: the blocks set \"%s\" cannot be read: %s\n",
                     cp1250ToUtf8(setName).c_str(), describe(set.error()));
    else
        result = rules::startGame(program.game(), std::move(*set), seed);
    if (result == rules::StartResult::Started) {
        program.setScreen(presentation::Screen::playing);
        // Recording begins only once the rules have accepted the game, and takes the same seed
        // they were given.
        beginRecording(program, seed);
        return;
    }
    // The title is built first and the notice put on it afterwards.
    enterTitle(program);
    showTitleNotice(program, result == rules::StartResult::WellTooSmall ? rules::kWellTooSmallNotice
                                                                        : kSetUnreadableNotice);
}

} // namespace

void startGame(Program& program, std::uint64_t seed) {
    // Clamped before the start because beginRecording copies these settings into the replay.
    rules::clampWellSettings(program.settings);
    const std::string setName = chosenSetName(program);
    // A block no well can hold is refused as it is read.
    startGameWith(program, seed, setName, loadBlockSet(setName, ".", rules::blockFitsSomeWell));
}

void startGame(Program& program, std::uint64_t seed, const std::string& setName,
               std::span<const std::uint8_t> setFile) {
    rules::clampWellSettings(program.settings);
    startGameWith(program, seed, setName, blockSetFromBytes(setFile, rules::blockFitsSomeWell));
}

void gameOver(Program& program) {
    rules::Game& game = program.game();
    if (program.observer)
        program.observer->gameOver();
    // Must come before endGameState, as it reads the score, level and lines from the game.
    finishRecording(program);
    setUpScreenStage(program);
    rules::endGameState(game);
    MenuState& menu = program.menus.menu;
    menu.menuItems.clear();
    setMenuItem(menu, 0, "BACK TO TITLE", MenuAlign::Centre, presentation::kMenuPlaneWidth / 2, 150,
                8, false);
    menu.menuSelection = 0;
    // The second argument is true when the game was not a replay and its score beats the table's
    // last entry: with 500 there, 500 does not qualify and 501 does. This relies on the table
    // being sorted highest first, and on endGameState leaving the score in place.
    program.setScreen(presentation::Screen::gameOver,
                      !program.replays.replaying &&
                          game.score > program.records.table[kRecordCount - 1].score);
    // Notes which keys are down at this moment, so that they can be told from keys pressed later.
    program.menus.keysHeldAtNameEntry = program.input.tick.keyboard.heldKeys;
}

} // namespace kk::shell
