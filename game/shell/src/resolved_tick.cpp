/*
 * Merges one tick's keyboard, pad and ready-made controls into a single player input. resolveTick
 * first settles the keyboard state, then translates it through the bindings and adds the other
 * sources to it. The keyboard state and pad presses are kept beside the result for code that needs
 * the raw keys.
 */
#include "kk/shell/resolved_tick.h"

namespace kk::shell {

namespace {

rules::Controls keyboardControls(const KeyboardState& keys, const KeyBindings& bindings) {
    rules::Controls c;
    for (int a = 0; a < kActionCount; ++a) {
        const int key = bindings[static_cast<std::size_t>(a)];
        c.add(a, keys.held(key), keys.newlyPressed(key));
    }
    for (int k = 0; k < rules::kFixedKeyCount; ++k) {
        const int key = kFixedKeyScanCodes[static_cast<std::size_t>(k)];
        c.addKey(static_cast<rules::FixedKey>(k), keys.held(key), keys.newlyPressed(key));
    }
    return c;
}

} // namespace

// A copy in which held controls, pointer and clicks stay, while new presses are cleared both in
// the resolved controls and in the raw keyboard and pad.
ResolvedTick ResolvedTick::withoutPresses() const {
    ResolvedTick rest = *this;
    rest.player.controls.actionsPressed = 0;
    rest.player.controls.keysPressed = 0;
    rest.keyboard.pressedKeys.fill(false);
    rest.padPressed = 0;
    return rest;
}

ResolvedTick resolveTick(const TickInput& input, const KeyBindings& bindings,
                         const PadMapping& padMapping, bool inPlay) {
    ResolvedTick tick;
    // With the focus lost, the keys in the input are not taken over, and the tick counts as away
    // below.
    if (!input.focusLost)
        tick.keyboard = KeyboardState{input.held, input.pressed};
    rules::PlayerInput& player = tick.player;
    player.controls = keyboardControls(tick.keyboard, bindings);
    player.controls |= input.controls;
    player.controls |= padControls(padMapping, input.pad, inPlay);
    tick.padPressed = input.pad.pressed;
    player.pointerX = input.pointerX;
    player.pointerY = input.pointerY;
    player.leftClicked = input.leftClicked;
    player.rightClicked = input.rightClicked;
    player.away = input.focusLost || input.pauseRequested;
    return tick;
}

} // namespace kk::shell
