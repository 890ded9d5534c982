// The display modes offered by gamesetup's graphics list: what a source of
// modes reports is filtered (16 or more bits per pixel), sorted from the
// largest mode down and formatted one line per mode. Duplicates stay, so a
// line index is always an index into the list. Sources are an interface so
// tests feed their own modes; the real one asks SDL2 (sdl_display_modes.h).
#pragma once

#include "kk/display_mode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kk::setup {

using TDisplayMode = DisplayMode;

class DisplayModeSource {
public:
    virtual ~DisplayModeSource() = default;
    // Every mode of the current display in the order the system reports them;
    // empty when there is no display.
    virtual std::vector<TDisplayMode> reportedModes() = 0;
};

// Modes below 16 bits per pixel are dropped; the rest are ordered descending
// by width, height, bits per pixel, refresh rate, equal modes keeping their
// reported order.
std::vector<TDisplayMode> PobierzListeTrybowGraficznych(DisplayModeSource& source);

// "%4d x %4d     %2d bpp     %3d Hz", the line the graphics list shows.
std::string modeLine(const TDisplayMode& mode);

} // namespace kk::setup
