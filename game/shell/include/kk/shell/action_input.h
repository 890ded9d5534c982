// Input that reaches the game as actions rather than as keys: the gamepad's,
// and a replay's. ActionInput holds the 23 actions and the six fixed keys of
// the menus (Escape, Enter and the cursor keys), each held and newly pressed;
// the action queries of a tick are the keyboard's (through keyBindings) or
// these. The rules never learn which device an action came from.
//
// padActions turns the gamepad's buttons into an ActionInput: in play the
// player's mapping and Start for pause; elsewhere (title, pause menu,
// game-over screen) the D-pad as the cursor keys, A as Enter, B and Start as
// Escape. The left stick always doubles the D-pad.
#pragma once

#include "kk/pad_mapping.h"

#include <array>
#include <cstdint>

namespace kk::shell {

enum FixedKey : int { fixedEscape, fixedEnter, fixedUp, fixedDown, fixedLeft, fixedRight };
inline constexpr int kFixedKeyCount = 6;
inline constexpr std::array<int, kFixedKeyCount> kFixedKeyScanCodes{1, 28, 200, 208, 203, 205};
// The FixedKey of a scan code, or -1.
int fixedKeyOf(int scanCode);

struct ActionInput {
    std::uint32_t actionsHeld = 0, actionsPressed = 0; // bit a: action a
    std::uint8_t keysHeld = 0, keysPressed = 0;        // bit k: FixedKey k

    bool actionHeld(int a) const { return (actionsHeld >> a) & 1u; }
    bool actionPressed(int a) const { return (actionsPressed >> a) & 1u; }
    bool keyHeld(int k) const { return (keysHeld >> k) & 1u; }
    bool keyPressed(int k) const { return (keysPressed >> k) & 1u; }
    ActionInput& operator|=(const ActionInput& o);
    bool operator==(const ActionInput&) const = default;
};

// The pad's buttons in one tick.
struct PadInput {
    PadButtons held = 0, pressed = 0;
    bool operator==(const PadInput&) const = default;
};

ActionInput padActions(const PadMapping& mapping, const PadInput& pad, bool inPlay);

} // namespace kk::shell
