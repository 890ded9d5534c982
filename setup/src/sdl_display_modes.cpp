#include "sdl_display_modes.h"

#include <SDL.h>

namespace kk::setup {

std::vector<TDisplayMode> SdlDisplayModeSource::reportedModes() {
    // Override priority: an SDL_VIDEODRIVER in the environment must not pick
    // the offscreen or dummy driver, whose modes belong to no display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_OVERRIDE);
    // The video subsystem brings the event subsystem along; its signal
    // handlers would swallow Ctrl+C meant for the Qt program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return {};

    std::vector<TDisplayMode> modes = listDisplayModes();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return modes;
}

} // namespace kk::setup
