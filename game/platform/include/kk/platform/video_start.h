// Starting SDL's video for the game's window. With no usable display SDL
// would quietly fall back to its offscreen driver, and the game would run
// with no window to be seen and no word said. Drivers that show nothing
// (offscreen, dummy) are taken only when SDL_VIDEODRIVER names them, as the
// tests and the session runner do; otherwise the start fails with a line on
// stderr, and the program ends with a non-zero status.
#pragma once

namespace kk::platform {

// Whether the driver SDL chose may be used: one that shows a window, or one
// that `requested` (SDL_VIDEODRIVER's value, a comma-separated list, or null)
// names.
bool videoDriverUsable(const char* chosen, const char* requested);

// SDL_Init of video and events, then the check above. False when no display
// could be opened: said on stderr, and SDL is shut down again.
bool startVideo();

} // namespace kk::platform
