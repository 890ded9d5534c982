// The keyboard on SDL: the held state of every key, read once per tick with
// SDL_GetKeyboardState and mapped to scan codes through the common table. SDL
// fills that state from the events the loop pumps between ticks.
#pragma once

#include "kk/shell/ports.h"

namespace kk::platform {

class SdlKeySource final : public shell::KeySource {
public:
    KeySnapshot read() override;
};

} // namespace kk::platform
