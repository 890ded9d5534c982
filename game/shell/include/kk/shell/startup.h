// The shell's part of the game's loading routine. The game, the session
// runner, the screenshot, the draw benchmark and every test fixture that
// starts a program call this one routine: a step missing from one copy of a
// start-up is how a title came to have no letters while every test passed.
#pragma once

#include "kk/config_file.h"
#include "kk/shell/program.h"

#include <filesystem>
#include <string>

namespace kk::shell {

// In the game's loading order: the generator seeded from the host's clock,
// the block sets found and the chosen set's record table read, tickCount and
// the clicks reset, the title animation's letters sized to the logo model's,
// the gamepad's mapping read, and the title screen entered. The sound has
// been started before it; the GL side loads after it. False when a failure
// ended it: its message has been shown through ports.messages, and the
// program ends with a non-zero exit code.
// The data (dane/) is read from `dataFolder`, the gamepad's mapping from
// `configFolder`: one folder in a portable copy, two for an installed game.
bool loadShellSide(Program& program, const std::filesystem::path& dataFolder = ".",
                   const std::filesystem::path& configFolder = ".");

// Why the configuration file could not be read, for the line on stderr beside
// the message box (which says only that there is none): "<path> is missing",
// "<path> cannot be read: <why>" or "<path> is too short: ...".
std::string configFailureText(const std::filesystem::path& path, ConfigReadError error);

} // namespace kk::shell
