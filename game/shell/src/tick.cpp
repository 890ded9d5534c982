#include "kk/shell/tick.h"

#include "kk/presentation/camera.h"
#include "kk/presentation/moves_as_seen.h"
#include "kk/presentation/screen.h"
#include "kk/rules/play_step.h"
#include "kk/shell/key_help.h"
#include "kk/shell/menu_actions.h"
#include "kk/shell/name_entry.h"
#include "kk/shell/recording.h"
#include "kk/shell/screen_flow.h"
#include "kk/shell/theatre.h"
#include "kk/shell/title.h"

namespace kk::shell {

namespace {

// A player who left a running game finds it paused, as Escape would have
// paused it, and nothing resumes it but the player.
bool pauseForAbsence(Program& program, bool away) {
    if (!away || program.screen() != presentation::Screen::playing)
        return false;
    pauseGame(program);
    return true;
}

void gameTick(Program& program, const ResolvedTick& tick) {
    using presentation::Screen;
    const rules::PlayerInput& player = tick.player;
    recordTick(program, player);
    const bool pausedNow = pauseForAbsence(program, player.away);
    stepGame(program, player);
    if (program.screen() == Screen::paused)
        pauseActions(program);
    // A game that ended inside this tick has left the game-over screen on;
    // Escape must not lay the pause menu over it, nor undo a pause for a
    // player who has just left.
    if (presentation::inGame(program.screen()) && !pausedNow &&
        player.controls.keyNewlyPressed(rules::fixedEscape)) {
        if (program.screen() == Screen::paused)
            resumeGame(program);
        else
            pauseGame(program);
    }
}

} // namespace

void processTick(Program& program, const TickInput& input) {
    using presentation::Screen;
    program.input.tick =
        keyHelpStep(program, resolveTick(input, program.input.keyBindings, program.input.padMapping,
                                         program.screen() == Screen::playing));
    const ResolvedTick& tick = program.input.tick;
    if (presentation::inGame(program.screen())) {
        gameTick(program, tick);
        finishTick(program, tick);
        return;
    }
    titleTick(program, tick.player);
    if (program.screen() == Screen::theatre) {
        theatreActions(program, tick);
        finishTick(program, program.screen() == Screen::theatre ? tick : tick.withoutPresses());
    } else if (program.screen() == Screen::title && theatreAsked(tick)) {
        enterTheatre(program);
        finishTick(program, tick.withoutPresses());
    } else if (program.screen() != Screen::gameOver) {
        titleMenus(program);
        finishTick(program, tick);
    } else if (nameEntry(program, tick)) {
        finishTick(program, tick.withoutPresses());
    } else {
        finishTick(program, tick);
    }
}

void stepGame(Program& program, const rules::PlayerInput& input) {
    const presentation::ListenerValues listener =
        presentation::CameraStep(program.camera, presentation::inGame(program.screen()),
                                 program.game(), program.settings, input);
    program.ports.sound.setListener(listener);
    if (!program.input.movesFollowCamera) {
        rules::playStep(program.game(), input);
        return;
    }
    // The picture this camera step leads to decides the moves, as the replay
    // of the game will compute it again from the same camera.
    const rules::TWell& well = program.game().well;
    const presentation::MovesAsSeen moves = presentation::movesAsSeen(
        program.camera, program.settings, well.wellWidth, well.wellHeight, well.wellDepth);
    rules::playStep(program.game(), presentation::applyMovesAsSeen(input, moves));
}

void finishTick(Program& program, const ResolvedTick& tick) {
    rules::Game& game = program.game();
    // The rules' chores in two halves: the menu input comes between the
    // message timers and tickCount.
    rules::stepEffectsAndTimers(game);
    const bool keyboardEnabled = program.screen() != presentation::Screen::playing;
    if (menuInput(program.menus.menu, keyboardEnabled, tick.player))
        program.ports.sound.play(rules::soundMenu, false, 0, 0, 0, 0);
    rules::advanceClock(game);
    program.ports.sound.update();
}

} // namespace kk::shell
