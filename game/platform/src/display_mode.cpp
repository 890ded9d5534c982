#include "kk/platform/display_mode.h"

#include <SDL.h>

#include <algorithm>

namespace kk::platform {

bool modeAvailable(const std::vector<DisplayMode>& listed, const DisplayMode& requested) {
    return std::any_of(listed.begin(), listed.end(), [&](const DisplayMode& m) {
        const bool rateKnown = m.refreshRate != 0 && requested.refreshRate != 0;
        return m.width == requested.width && m.height == requested.height &&
               m.bitsPerPixel == requested.bitsPerPixel &&
               (!rateKnown || m.refreshRate == requested.refreshRate);
    });
}

std::vector<DisplayMode> listDisplayModes() {
    std::vector<DisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(0, i, &m) == 0)
            modes.push_back(
                {m.w, m.h, static_cast<int>(SDL_BYTESPERPIXEL(m.format)) * 8, m.refresh_rate});
    }
    return modes;
}

} // namespace kk::platform
