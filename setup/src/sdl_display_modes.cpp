#include "sdl_display_modes.h"

#include <SDL.h>

namespace kk::setup {

std::vector<TDisplayMode> SdlDisplayModeSource::reportedModes() {
    ask();
    return modes_;
}

std::optional<TDisplayMode> SdlDisplayModeSource::desktopMode() {
    ask();
    return desktop_;
}

void SdlDisplayModeSource::ask() {
    if (asked_)
        return;
    asked_ = true;
    // Override priority: an SDL_VIDEODRIVER in the environment must not pick
    // the offscreen or dummy driver, whose modes belong to no display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_OVERRIDE);
    // The video subsystem brings the event subsystem along; its signal
    // handlers would swallow Ctrl+C meant for the Qt program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return;

    modes_ = listDisplayModes();
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0)
        desktop_ = TDisplayMode{desktop.w, desktop.h,
                                static_cast<std::int32_t>(SDL_BYTESPERPIXEL(desktop.format) * 8),
                                desktop.refresh_rate};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace kk::setup
