// The keyboard as the game sees it in one tick: the held state of all 256
// scan codes and which of them were newly pressed, both taken from the tick's
// input at its start. "Newly pressed" means pressed since the tick before;
// there is no key repeat anywhere, so holding a key acts once for one-shot
// effects.
//
// InputActions answers the rules' action queries: a key through keyBindings,
// or the tick's ActionInput (the gamepad's or a replay's).
#pragma once

#include "kk/rules/action_queries.h"
#include "kk/settings.h"
#include "kk/shell/action_input.h"

#include <array>

namespace kk {

using KeySnapshot = std::array<bool, 256>;

class KeyboardState {
public:
    // The new tick's keys.
    void update(const KeySnapshot& held, const KeySnapshot& pressed);
    // No key counts as newly pressed for the rest of this tick (a key that
    // ended one screen must not act on the next in the same tick).
    void forgetPresses() { pressed_.fill(false); }
    // Forget every key, e.g. when the window loses focus.
    void clear();

    bool held(int scanCode) const { return valid(scanCode) && current_[index(scanCode)]; }
    bool newlyPressed(int scanCode) const { return valid(scanCode) && pressed_[index(scanCode)]; }
    const KeySnapshot& heldKeys() const { return current_; }

private:
    static bool valid(int code) { return code >= 0 && code < 256; }
    static std::size_t index(int code) { return static_cast<std::size_t>(code); }
    KeySnapshot current_{};
    KeySnapshot pressed_{};
};

class InputActions : public ActionQueries {
public:
    InputActions(const KeyboardState& keyboard, const KeyBindings& keyBindings,
                 const shell::ActionInput& devices)
        : keyboard_(keyboard), keyBindings_(keyBindings), devices_(devices) {}

    bool held(int action) const override;
    bool newlyPressed(int action) const override;
    bool keyHeld(int scanCode) const override;
    bool keyNewlyPressed(int scanCode) const override;

private:
    const KeyboardState& keyboard_;
    const KeyBindings& keyBindings_;
    const shell::ActionInput& devices_;
};

} // namespace kk
