// The game program from start to end: the start-up sequence (program folder,
// configuration file, display mode, cursor, context, wait window, loading),
// the loop of frames and ticks, the window's events and the close sequence.
// Returns the exit code: 0 after a run that closed; 1 when the start ended on a
// failure (a missing configuration, a data file that cannot be loaded, no
// display, a refused display mode, a replay that cannot be played), which has
// shown its message and drawn no frame; 2 when a test hook's value or file is
// wrong (environment_hooks.h), said on stderr. A missing sound device is no
// failure: the game plays silently and says so.
//
// With a watch file the program plays that replay instead of the title
// (watch.h).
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
// prints the replays kept beside the record tables and ends; --help prints
// gameUsage() and --version the version, on standard output; anything else
// prints gameUsage() on standard error with exit code 2. Returns the exit
// code when the program is to end at once (after printing), nothing to run.
// The one usage text: the options, the files, the environment, the exit status.
const char* gameUsage();

std::optional<int> parseGameArguments(const std::vector<std::string>& args,
                                      GameArguments& arguments);

} // namespace kk::platform
