/*
 * Lists the modes SDL offers on display 0, as width, height, bits per pixel and refresh rate.
 */
#include "kk/display_mode.h"

#include <SDL.h>

namespace kk {

std::vector<DisplayMode> listDisplayModes() {
    std::vector<DisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(0);
    // A negative count, SDL's error result, leaves the list empty.
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) == 0)
            modes.push_back({mode.w, mode.h,
                             static_cast<std::int32_t>(SDL_BYTESPERPIXEL(mode.format) * 8),
                             mode.refresh_rate});
    }
    return modes;
}

} // namespace kk
