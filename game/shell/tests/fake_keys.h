// A keyboard driven tick by tick from a test: press() and release() change the
// snapshot that the next tick() hands to the keyboard state.
#pragma once

#include "kk/shell/keyboard_state.h"

#include <initializer_list>

namespace kk::test {

struct FakeKeys {
    KeySnapshot next{};
    KeyboardState keyboard;

    void press(std::initializer_list<int> codes) {
        for (int c : codes)
            next[static_cast<std::size_t>(c)] = true;
    }
    void release(std::initializer_list<int> codes) {
        for (int c : codes)
            next[static_cast<std::size_t>(c)] = false;
    }
    void tick() { keyboard.update(next); }
};

} // namespace kk::test
