// The full-screen check: a requested display mode counts as available only
// when the display lists exactly that width, height and bits per pixel and,
// where both refresh rates are known, that rate. A refresh rate of 0 means
// unknown (virtual displays report it). Bits per pixel are bytes per pixel x 8,
// so true-colour modes read 32, as the configuration tool lists them.
// And the fit of a window to the desktop: a configured window larger than
// the desktop would leave part of the game, menus included, off the screen.
#pragma once

#include "kk/display_mode.h"

#include <vector>

namespace kk::platform {

using kk::DisplayMode;

bool modeAvailable(const std::vector<DisplayMode>& listed, const DisplayMode& requested);

// A window's client size made to fit inside `limit` (the desktop's usable
// area), its aspect kept, each side rounded down. A size that fits, or a
// limit without area, comes back unchanged.
struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};
WindowSize fitInside(WindowSize window, WindowSize limit);

} // namespace kk::platform
