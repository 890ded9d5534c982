// The gamepad's buttons in one tick, and what they do: padControls turns
// them into the game's controls, in play by the player's mapping with Start
// for pause; elsewhere (title, pause menu, game-over screen) the D-pad as the
// cursor keys, A as Enter, B and Start as Escape. The left stick always
// doubles the D-pad.
#pragma once

#include "kk/pad_mapping.h"
#include "kk/rules/player_input.h"

namespace kk::shell {

struct PadInput {
    PadButtons held = 0, pressed = 0;
    bool operator==(const PadInput&) const = default;
};

rules::Controls padControls(const PadMapping& mapping, const PadInput& pad, bool inPlay);

} // namespace kk::shell
