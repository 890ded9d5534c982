// Whether a windowed tool has anywhere to show its window. Qt ends a program
// that finds no display with an abort and a hint to reinstall it; the tools
// look first and end with a plain message and status 1 instead, as the game
// does.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace kk {

// A platform named in QT_QPA_PLATFORM (the tests' offscreen one among them)
// is left to Qt; otherwise an X or a Wayland display must be named.
inline bool displayNamed() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// The status to end with when there is no display (1, after the message on
// standard error), or 0 to go on.
inline int refuseWithoutDisplay(const char* program) {
    if (displayNamed())
        return 0;
    std::fprintf(stderr, "%s: no display could be opened (is DISPLAY or WAYLAND_DISPLAY set?)\n",
                 program);
    return 1;
}

} // namespace kk
