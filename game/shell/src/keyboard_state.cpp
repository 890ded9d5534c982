/*
 * Answers whether an action or a key is held or newly pressed by asking the keyboard and the other
 * devices, where either one is enough. KeyboardState keeps the two snapshots last given to update.
 * The queries read those, so update has to run before them.
 */
#include "kk/shell/keyboard_state.h"

namespace kk {

void KeyboardState::update(const KeySnapshot& held, const KeySnapshot& pressed) {
    current_ = held;
    pressed_ = pressed;
}

void KeyboardState::clear() {
    current_.fill(false);
    pressed_.fill(false);
}

namespace {
bool isAction(int action) {
    return action >= 0 && action < kActionCount;
}
} // namespace

// The range check comes first because the action indexes keyBindings_.
bool InputActions::held(int action) const {
    return isAction(action) && (keyboard_.held(keyBindings_[static_cast<std::size_t>(action)]) ||
                                devices_.actionHeld(action));
}

bool InputActions::newlyPressed(int action) const {
    return isAction(action) &&
           (keyboard_.newlyPressed(keyBindings_[static_cast<std::size_t>(action)]) ||
            devices_.actionPressed(action));
}

bool InputActions::keyHeld(int scanCode) const {
    // A negative result leaves the question to the keyboard alone.
    const int fixed = shell::fixedKeyOf(scanCode);
    return keyboard_.held(scanCode) || (fixed >= 0 && devices_.keyHeld(fixed));
}

bool InputActions::keyNewlyPressed(int scanCode) const {
    const int fixed = shell::fixedKeyOf(scanCode);
    return keyboard_.newlyPressed(scanCode) || (fixed >= 0 && devices_.keyPressed(fixed));
}

} // namespace kk
