// The display modes of the first display as the game lists them
// (kk/display_mode.h), with SDL2's video subsystem started for the asking.
// Only the real display drivers (X11, Wayland) are tried, so with no display
// the list is empty instead of SDL's offscreen driver inventing modes.
#pragma once

#include "display_modes.h"

namespace kk::setup {

class SdlDisplayModeSource : public DisplayModeSource {
public:
    std::vector<TDisplayMode> reportedModes() override;
};

} // namespace kk::setup
