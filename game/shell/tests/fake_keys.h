// A keyboard driven tick by tick from a test: press() and release() change the
// snapshot that the next tick() hands to the keyboard state.
#pragma once

#include "kk/shell/tick_input.h"

#include <initializer_list>

namespace kk::test {

struct FakeKeys {
    KeySnapshot next{};
    KeyboardState keyboard;
    shell::ActionInput devices; // none unless a test sets them
    shell::TickInputBuilder builder;

    void press(std::initializer_list<int> codes) {
        for (int c : codes)
            next[static_cast<std::size_t>(c)] = true;
    }
    void release(std::initializer_list<int> codes) {
        for (int c : codes)
            next[static_cast<std::size_t>(c)] = false;
    }
    void tick() {
        const shell::TickInput input = builder.next(next, 0, 0, false, false);
        keyboard.update(input.held, input.pressed);
    }
};

} // namespace kk::test
