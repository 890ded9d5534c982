// The full-screen check: a requested display mode counts as available only
// when the display lists exactly that width, height and bits per pixel and,
// where both refresh rates are known, that rate. A refresh rate of 0 means
// unknown (virtual displays report it). Bits per pixel are bytes per pixel x 8,
// so true-colour modes read 32, as the configuration tool lists them.
// And the fit of a window to the desktop: a configured window that does not
// fit the desktop's usable area with the window manager's frame around it
// would leave part of the game, the HUD's MENU label included, off the screen.
#pragma once

#include "kk/display_mode.h"

#include <optional>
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

// The desktop's usable area (less panels and docks), in screen pixels.
struct DesktopArea {
    int x = 0, y = 0, width = 0, height = 0;
};
// What the window manager draws around a window's client area.
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};
// A window's client area: its top-left corner on the screen, and its size.
struct WindowPlacement {
    int x = 0, y = 0;
    WindowSize size;
    bool operator==(const WindowPlacement&) const = default;
};
// Nothing when a client area of `window` fits `usable` with its frame;
// otherwise the client fitted into the area less the frame (fitInside) and
// placed so that the framed window stands in the area's middle.
std::optional<WindowPlacement> placeInDesktop(WindowSize window, DesktopArea usable,
                                              WindowFrame frame);

} // namespace kk::platform
