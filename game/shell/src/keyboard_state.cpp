#include "kk/shell/keyboard_state.h"

namespace kk {

void KeyboardState::update(const KeySnapshot& now) {
    previous_ = current_;
    current_ = now;
}

void KeyboardState::clear() {
    current_.fill(false);
    previous_.fill(false);
}

namespace {
bool isAction(int action) {
    return action >= 0 && action < kActionCount;
}
} // namespace

bool InputActions::held(int action) const {
    return isAction(action) && keyboard_.held(keyBindings_[static_cast<std::size_t>(action)]);
}

bool InputActions::newlyPressed(int action) const {
    return isAction(action) &&
           keyboard_.newlyPressed(keyBindings_[static_cast<std::size_t>(action)]);
}

} // namespace kk
