// The game program from start to end: the start-up sequence (program folder,
// configuration file, display mode, cursor, context, wait window, loading),
// the loop of frames and ticks, the window's events and the close sequence.
// Returns the exit code: a start-up failure has shown its message and ends the
// program without a frame, with 0 as it always did, except a program folder
// that cannot be made or entered (1: the game could not even look for its files).
//
// Environment hooks for tests and measurements (never needed to play):
// - KK_QUIT_AFTER_TICKS=N asks for the close after N ticks, as "EXIT" would;
// - KK_FRAME_LOG=file appends "first-frame <unix time in ns>" at the first
//   frame and "frames F ticks T" when the program closes;
// - the message-box hooks of message_boxes.h.
#pragma once

namespace kk::platform {

int runGame();

} // namespace kk::platform
