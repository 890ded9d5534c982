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
// - the message-box hooks of message_boxes.h;
// - KK_SEED, KK_SCRIPT, KK_STATE_OUT and KK_SHOT, which run the program as the
//   session runner runs it, and KK_PAD_SCRIPT, a virtual pad (pad_script.h).
//
// With a watch file the program plays that replay instead of the title
// (watch.h); a replay that cannot be read or played here shows its message
// and ends the program with exit code 1.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kk::platform {

inline constexpr const char* kWatchCaption = "Kostkarka";

struct GameArguments {
    std::optional<std::filesystem::path> watchFile;
};

int runGame(const GameArguments& arguments = {});

// The program's command line: "--watch FILE" plays a replay; "--watch" alone
// prints the replays kept beside the record tables and ends. Returns the exit
// code when the program is to end at once (after printing), nothing to run.
std::optional<int> parseGameArguments(const std::vector<std::string>& args,
                                      GameArguments& arguments);

} // namespace kk::platform
