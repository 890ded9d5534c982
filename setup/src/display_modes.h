// The display modes offered by gamesetup's graphics list: what a source of
// modes reports is filtered (16 or more bits per pixel), sorted from the
// largest mode down and formatted one line per mode. Duplicates stay, so a
// line index is always an index into the list. Sources are an interface so
// tests feed their own modes; the real one asks SDL2 (sdl_display_modes.h).
//
// The list offered keeps the player's stored mode: when the display does not
// list it exactly (another display, a virtual one that lists only its own
// size), it is offered first, as it is, so opening and saving changes
// nothing. Windowed play needs no display mode, so for it the list also
// offers the common window sizes that fit the desktop.
#pragma once

#include "kk/display_mode.h"

#include <cstdint>
#include <optional>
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
    // The mode the desktop runs in; nothing when there is no display.
    virtual std::optional<TDisplayMode> desktopMode() = 0;
};

// Modes below 16 bits per pixel are dropped; the rest are ordered descending
// by width, height, bits per pixel, refresh rate, equal modes keeping their
// reported order.
std::vector<TDisplayMode> PobierzListeTrybowGraficznych(DisplayModeSource& source);

// The sizes a window is commonly given, offered for windowed play where the
// desktop can hold them.
inline constexpr TDisplayMode kWindowSizes[] = {
    {640, 480},   {800, 600},   {1024, 600},  {1024, 768},  {1280, 720},  {1280, 800},
    {1280, 1024}, {1366, 768},  {1440, 900},  {1600, 900},  {1600, 1200}, {1680, 1050},
    {1920, 1080}, {1920, 1200}, {2560, 1440}, {2560, 1600}, {3840, 2160},
};

// What the graphics list offers: the listed modes, and for windowed play also
// the window sizes that fit the desktop and are neither listed nor the stored
// size (with the stored mode's bits per pixel and refresh rate, which a window
// does not use), in the list's order; the stored mode first when the display
// does not list it.
std::vector<TDisplayMode> offeredModes(const std::vector<TDisplayMode>& listed,
                                       const TDisplayMode& stored, bool windowed,
                                       std::optional<TDisplayMode> desktop);

// The mode the configuration file gets for a chosen line. A refresh rate of 0
// is a display that does not know its rate; the game would take 0 as a rate
// to ask for, so the stored rate is kept instead, or 60 when that is 0 too.
TDisplayMode modeToStore(const TDisplayMode& chosen, const TDisplayMode& stored);

// "%4d x %4d     %2d bpp     %3d Hz", the line the graphics list shows.
std::string modeLine(const TDisplayMode& mode);

} // namespace kk::setup
