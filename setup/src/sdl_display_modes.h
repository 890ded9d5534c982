// The display modes of the first display as SDL2's video subsystem reports
// them. Only the real display drivers (X11, Wayland) are tried, so with no
// display the list is empty instead of SDL's offscreen driver inventing modes.
#pragma once

#include "display_modes.h"

namespace kk::setup {

class SdlDisplayModeSource : public DisplayModeSource {
public:
    // Bits per pixel are counted as bytes per pixel x 8, so a true-colour mode
    // reads 32 as the defaults and the game expect.
    std::vector<TDisplayMode> reportedModes() override;
};

} // namespace kk::setup
