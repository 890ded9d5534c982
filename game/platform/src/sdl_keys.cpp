/*
 * Reports the keys held now together with those that went down since the last read, so a tap
 * between two reads is not missed; read clears that record, so it counts once.
 */
#include "kk/platform/sdl_keys.h"

#include "kk/scan_codes.h"

#include <SDL.h>

namespace kk::platform {

KeySnapshot SdlKeySource::read() {
    KeySnapshot snapshot = wentDown_;
    wentDown_ = {};
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int sdl = 0; sdl < count; ++sdl) {
        if (!state[sdl])
            continue;
        const int code = scanCodeFromSdl(sdl);
        // Keys without a code from 1 to 255 are left out.
        if (code > 0 && code < 256)
            snapshot[static_cast<std::size_t>(code)] = true;
    }
    return snapshot;
}

void SdlKeySource::keyWentDown(int sdlScancode) {
    const int code = scanCodeFromSdl(sdlScancode);
    if (code > 0 && code < 256)
        wentDown_[static_cast<std::size_t>(code)] = true;
}

} // namespace kk::platform
