// A tick's input as the game reads it, resolved once at the top of the tick
// from the devices: the keyboard through the key bindings, the gamepad by the
// screen on show, and a replay's recorded controls, each action and fixed key
// held when any of them holds it. The tick hands this one value by const
// reference to the camera, the play step, the menus and the name entry, and a
// game's replay records its player part as it is.
//
// The keyboard's own scan codes come along for the name entry, which types
// letters no binding names. Once the window has lost the player, no key counts
// as held: every key is let go.
#pragma once

#include "kk/pad_mapping.h"
#include "kk/rules/player_input.h"
#include "kk/settings.h"
#include "kk/shell/keyboard_state.h"
#include "kk/shell/menu_model.h"
#include "kk/shell/tick_input.h"

#include <array>

namespace kk::shell {

// The scan codes of the fixed keys, in FixedKey order.
inline constexpr std::array<int, rules::kFixedKeyCount> kFixedKeyScanCodes{1,   28,  200,
                                                                           208, 203, 205};

struct ResolvedTick {
    rules::PlayerInput player;
    KeyboardState keyboard;
    // The pad's buttons newly pressed, as they are: the theatre and the key
    // help open on buttons that no screen's own pad controls use.
    PadButtons padPressed = 0;

    // The same tick with nothing newly pressed, for the rest of a tick whose
    // screen a key press has just ended: that press must not act again on the
    // screen that follows.
    ResolvedTick withoutPresses() const;
};

// `inPlay`: a game is running, not paused (the pad's buttons then play).
ResolvedTick resolveTick(const TickInput& input, const KeyBindings& bindings,
                         const PadMapping& padMapping, bool inPlay);

} // namespace kk::shell
