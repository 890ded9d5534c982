// The display modes of the first display as the game lists them
// (kk/display_mode.h), and the desktop's mode, with SDL2's video subsystem
// started once for the asking. Only the real display drivers (X11, Wayland)
// are tried, so with no display the list is empty instead of SDL's offscreen
// driver inventing modes.
#pragma once

#include "display_modes.h"

namespace kk::setup {

class SdlDisplayModeSource : public DisplayModeSource {
public:
    std::vector<TDisplayMode> reportedModes() override;
    std::optional<TDisplayMode> desktopMode() override;

private:
    void ask();

    bool asked_ = false;
    std::vector<TDisplayMode> modes_;
    std::optional<TDisplayMode> desktop_;
};

} // namespace kk::setup
