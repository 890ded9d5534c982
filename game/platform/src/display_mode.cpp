/*
 * Works out display sizes by plain arithmetic, without touching a window. A requested mode is
 * looked up in a list, and a size is shrunk in proportion to fit a limit. The desktop placement
 * takes the frame's borders off the usable area, shrinks the window into what is left and centres
 * it there.
 */
#include "kk/platform/display_mode.h"

#include <algorithm>

namespace kk::platform {

bool modeAvailable(const std::vector<DisplayMode>& listed, const DisplayMode& requested) {
    return std::any_of(listed.begin(), listed.end(), [&](const DisplayMode& m) {
        // A refresh rate of 0 on either side counts as unknown and matches any rate.
        const bool rateKnown = m.refreshRate != 0 && requested.refreshRate != 0;
        return m.width == requested.width && m.height == requested.height &&
               m.bitsPerPixel == requested.bitsPerPixel &&
               (!rateKnown || m.refreshRate == requested.refreshRate);
    });
}

WindowSize fitInside(WindowSize window, WindowSize limit) {
    if (limit.width <= 0 || limit.height <= 0 || window.width <= 0 || window.height <= 0 ||
        (window.width <= limit.width && window.height <= limit.height))
        return window;
    // Whichever side is tighter decides the scale; the other follows it.
    const long long w = window.width, h = window.height;
    // 1600 x 1200 in 1280 x 720: 1,152,000 is below 1,536,000, so the height decides and the
    // result is 960 x 720.
    if (w * limit.height >= h * limit.width)
        return {limit.width, static_cast<int>(h * limit.width / w)};
    return {static_cast<int>(w * limit.height / h), limit.height};
}

std::optional<WindowPlacement> placeInDesktop(WindowSize window, DesktopArea usable,
                                              WindowFrame frame) {
    const WindowSize room{usable.width - frame.left - frame.right,
                          usable.height - frame.top - frame.bottom};
    if (room.width <= 0 || room.height <= 0 ||
        (window.width <= room.width && window.height <= room.height))
        return std::nullopt;
    const WindowSize fitted = fitInside(window, room);
    return WindowPlacement{usable.x + frame.left + (room.width - fitted.width) / 2,
                           usable.y + frame.top + (room.height - fitted.height) / 2, fitted};
}

} // namespace kk::platform
