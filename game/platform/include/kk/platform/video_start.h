// Starting SDL's video for the game's window. With no usable display SDL
// would quietly fall back to its offscreen driver, and the game would run
// with no window to be seen and no word said. Drivers that show nothing
// (offscreen, dummy) are taken only when SDL_VIDEODRIVER names them, as the
// tests and the session runner do; otherwise the start fails, and the program
// ends with a non-zero status.
#pragma once

#include "kk/expected.h"

#include <optional>
#include <string>

namespace kk::platform {

// Whether the driver SDL chose may be used: one that shows a window, or one
// that `requested` (SDL_VIDEODRIVER's value, a comma-separated list, or null)
// names.
bool videoDriverUsable(const char* chosen, const char* requested);

// SDL_Init of video and events, then the check above with SDL_VIDEODRIVER's
// value. When no display could be opened, SDL is shut down again and the
// message says so.
Expected<void, std::string> startVideo(const std::optional<std::string>& requestedDriver);

} // namespace kk::platform
