// A keyboard driven tick by tick from a test: press() and release() change the
// snapshot that the next tick() resolves, through the default bindings unless
// a test sets its own.
#pragma once

#include "kk/shell/resolved_tick.h"
#include "kk/shell/tick_input.h"

#include <initializer_list>

namespace kk::shell::test {

struct FakeKeys {
    KeySnapshot next{};
    KeyBindings bindings = defaultKeyBindings();
    TickInputBuilder builder;
    ResolvedTick resolved;

    void press(std::initializer_list<int> codes) {
        for (int c : codes)
            next[static_cast<std::size_t>(c)] = true;
    }
    void release(std::initializer_list<int> codes) {
        for (int c : codes)
            next[static_cast<std::size_t>(c)] = false;
    }
    const ResolvedTick& tick() {
        resolved = resolveTick(builder.next(next, 0, 0, false, false), bindings,
                               defaultPadMapping(), false);
        return resolved;
    }
};

} // namespace kk::shell::test
