// Everything the devices say of the player in one tick, as one value: the
// keys held and the keys newly pressed in that tick, the pointer in menu units
// (800 x 480, y upwards) and whether each mouse button went down since the
// tick before. The platform gathers its events into the next TickInput; the
// session and replay runners and the real game's script hook build them from
// a script. Nothing else writes the player's input into the program; the tick
// resolves it into what the game reads (resolved_tick.h).
//
// Besides the keyboard and the mouse: the gamepad's buttons (the shell maps
// them by the screen on show), controls given directly (a replay's), and two
// signs that the player has left: the window lost the focus or was minimised
// (every key is let go, a running game pauses), or a pause is asked for
// without touching the keys (the pad in use was unplugged; a replay repeats a
// pause of either kind).
//
// TickInputBuilder derives "newly pressed" the way every source shares: a key
// is newly pressed in the first tick it is held after a tick it was not.
#pragma once

#include "kk/rules/player_input.h"
#include "kk/shell/keyboard_state.h"
#include "kk/shell/pad_controls.h"

namespace kk::shell {

struct TickInput {
    KeySnapshot held{};
    KeySnapshot pressed{};
    double pointerX = 0, pointerY = 0;
    bool leftClicked = false, rightClicked = false;
    PadInput pad;
    rules::Controls controls;
    bool focusLost = false;
    bool pauseRequested = false;
};

class TickInputBuilder {
public:
    // The input of the next tick: these keys held (and those among them that
    // were up in the tick before newly pressed), the pointer where it is now,
    // and the clicks since the tick before.
    TickInput next(const KeySnapshot& held, double pointerX, double pointerY, bool leftClicked,
                   bool rightClicked);

private:
    KeySnapshot previous_{};
};

} // namespace kk::shell
