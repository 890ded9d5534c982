// The keyboard on SDL: the held state of every key, read once per tick with
// SDL_GetKeyboardState and mapped to scan codes through the common table. SDL
// fills that state from the events the loop pumps between ticks.
//
// A key that went down since the last read counts as held in the next read
// even when it is already up again: a tap shorter than a tick (or than a slow
// frame, after which several ticks run back to back) is seen by exactly one
// tick instead of being lost, as a mouse click is.
#pragma once

#include "kk/shell/ports.h"

namespace kk::platform {

class SdlKeySource final : public shell::KeySource {
public:
    KeySnapshot read() override;
    // A key-down event of SDL's scancode `sdlScancode` (repeats included).
    void keyWentDown(int sdlScancode);

private:
    KeySnapshot wentDown_{};
};

} // namespace kk::platform
