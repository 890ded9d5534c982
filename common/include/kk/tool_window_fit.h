// The size of a tool's window whose controls sit at fixed places on a form of
// a designed size, shown through a scroll area: the designed size where the
// screen's free area holds it, otherwise as much as the area holds, with room
// for the scroll bar that then shows across. A large scale factor (or a small
// screen) so never cuts the window off: the form scrolls instead.
#pragma once

#include <algorithm>

namespace kk {

struct ToolWindowSize {
    int width = 0;
    int height = 0;
};

// `freeArea` is the screen less its panels; `titleBar` is left for the window
// manager's title, `scrollBar` is the width of a scroll bar.
inline ToolWindowSize fitToolWindow(ToolWindowSize designed, ToolWindowSize freeArea, int titleBar,
                                    int scrollBar) {
    const ToolWindowSize room{freeArea.width, freeArea.height - titleBar};
    ToolWindowSize fits{std::min(designed.width, room.width),
                        std::min(designed.height, room.height)};
    if (fits.height < designed.height)
        fits.width = std::min(designed.width + scrollBar, room.width);
    if (fits.width < designed.width)
        fits.height = std::min(designed.height + scrollBar, room.height);
    return fits;
}

} // namespace kk
