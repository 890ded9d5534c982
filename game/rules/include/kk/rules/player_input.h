// What the player does in one tick, as one value: each of the 23 bindable
// actions (indices into keyBindings) and the six fixed keys of the menus, held
// in this tick and newly pressed (held now, up in the tick before); the
// pointer in menu units (800 x 480, y upwards) and whether each mouse button
// went down since the tick before; and whether the player has left (the
// window lost the focus, or a pause was asked for without the keys).
//
// The shell resolves its devices (keyboard through the bindings, gamepad,
// replay) into this value once at the top of a tick and hands the same value
// to the camera, the play step and the menus; a replay records exactly it.
// The rules read only the actions and the pointer: which device an action
// came from is never theirs to know.
#pragma once

#include "kk/settings.h"

#include <cstdint>

namespace kk::rules {

// The keys that cannot be rebound: the menus' Escape, Enter and cursor keys.
enum FixedKey : int { fixedEscape, fixedEnter, fixedUp, fixedDown, fixedLeft, fixedRight };
inline constexpr int kFixedKeyCount = 6;

struct Controls {
    std::uint32_t actionsHeld = 0, actionsPressed = 0; // bit a: Action a
    std::uint8_t keysHeld = 0, keysPressed = 0;        // bit k: FixedKey k

    // Out-of-range actions are never held (a binding table may hold anything).
    bool held(int action) const { return isAction(action) && (actionsHeld >> action) & 1u; }
    bool newlyPressed(int action) const {
        return isAction(action) && (actionsPressed >> action) & 1u;
    }
    bool keyHeld(FixedKey k) const { return (keysHeld >> k) & 1u; }
    bool keyNewlyPressed(FixedKey k) const { return (keysPressed >> k) & 1u; }

    // Adds what one source says of an action or a key to what the others said.
    void add(int action, bool isHeld, bool isPressed);
    void addKey(FixedKey k, bool isHeld, bool isPressed);
    Controls& operator|=(const Controls& o);
    bool operator==(const Controls&) const = default;

private:
    static bool isAction(int a) { return a >= 0 && a < kActionCount; }
};

struct PlayerInput {
    Controls controls;
    double pointerX = 0, pointerY = 0;
    bool leftClicked = false, rightClicked = false;
    bool away = false;
    bool operator==(const PlayerInput&) const = default;
};

} // namespace kk::rules
