// The keyboard as the game sees it: the held state of all 256 scan codes,
// taken once at the start of every tick, and the state of the tick before.
// "Newly pressed" means held now and up in the previous tick; there is no key
// repeat anywhere, so holding a key acts once for one-shot effects.
//
// InputActions answers the rules' action queries through keyBindings.
#pragma once

#include "kk/rules/action_queries.h"
#include "kk/settings.h"

#include <array>

namespace kk {

using KeySnapshot = std::array<bool, 256>;

class KeyboardState {
public:
    // The new tick's state; what was current becomes the previous state.
    void update(const KeySnapshot& now);
    // Forget every key (both states), e.g. when the window loses focus.
    void clear();

    bool held(int scanCode) const { return valid(scanCode) && current_[index(scanCode)]; }
    bool newlyPressed(int scanCode) const {
        return valid(scanCode) && current_[index(scanCode)] && !previous_[index(scanCode)];
    }

private:
    static bool valid(int code) { return code >= 0 && code < 256; }
    static std::size_t index(int code) { return static_cast<std::size_t>(code); }
    KeySnapshot current_{};
    KeySnapshot previous_{};
};

class InputActions : public ActionQueries {
public:
    InputActions(const KeyboardState& keyboard, const KeyBindings& keyBindings)
        : keyboard_(keyboard), keyBindings_(keyBindings) {}

    bool held(int action) const override;
    bool newlyPressed(int action) const override;
    bool keyHeld(int scanCode) const override { return keyboard_.held(scanCode); }
    bool keyNewlyPressed(int scanCode) const override { return keyboard_.newlyPressed(scanCode); }

private:
    const KeyboardState& keyboard_;
    const KeyBindings& keyBindings_;
};

} // namespace kk
