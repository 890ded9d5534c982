// One process tick of the game program, in the game's fixed order, with that
// tick's input as one value: the platform calls processTick from the real
// loop, the session and replay runners from a script or a replay.
//
// The order: the input resolved (resolved_tick.h); in a game, the tick
// recorded and a player who has left paused, then the camera step and the
// play step (both every tick, paused or not), the pause menu's actions and
// Escape; on the other screens the title's step and the name entry or the
// title's menus; then finishTick.
#pragma once

#include "kk/rules/player_input.h"
#include "kk/shell/program.h"
#include "kk/shell/resolved_tick.h"
#include "kk/shell/tick_input.h"

namespace kk::shell {

void processTick(Program& program, const TickInput& input);

// One step of a running game as the tick takes it: the camera step, then the
// rules' play step, both given the same input, except that when the game's
// moves follow the camera the play step gets the move actions as the picture
// shows them (moves_as_seen.h).
void stepGame(Program& program, const rules::PlayerInput& input);

// What every tick does after its screen's work: effects and message timers,
// the menu input, tickCount, the sound's update.
void finishTick(Program& program, const ResolvedTick& tick);

} // namespace kk::shell
