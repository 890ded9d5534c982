// The display modes of the first display as SDL2 lists them, for the game's
// full-screen check and gamesetup's graphics list alike, so the two agree on
// which modes exist. Bits per pixel are counted as bytes per pixel x 8, so a
// true-colour mode reads 32 as the defaults expect; a refresh rate of 0 is
// unknown (virtual displays report it).
#pragma once

#include <cstdint>
#include <vector>

namespace kk {

struct DisplayMode {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;
    std::int32_t refreshRate = 0;

    bool operator==(const DisplayMode&) const = default;
};

// Every mode of display 0 in SDL's order; SDL's video subsystem must be up.
std::vector<DisplayMode> listDisplayModes();

} // namespace kk
