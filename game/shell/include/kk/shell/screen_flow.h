// The moves between screens: into the title, the options and back, into a
// game, the pause and back, and the game-over screen (with the name entry
// when the score enters the record table).
#pragma once

#include "kk/shell/program.h"

#include <cstdint>
#include <span>
#include <string>

namespace kk::shell {

// Our own notice for a chosen set that cannot be read any more when a game starts.
inline constexpr const char* kSetUnreadableNotice = "THE BLOCKS SET CANNOT BE READ";
// The title and the game-over screen start their clock at a random tick below
// this, so no two visits begin with the same picture.
inline constexpr std::int32_t kScreenClockStartRange = 9999;

// Leads to the title from anywhere.
void enterTitle(Program& program);
// Leaves a game for the game-over screen.
void gameOver(Program& program);
void openOptions(Program& program);
// Back from the options to the title's new-game menu.
void closeOptions(Program& program);
// From play to the pause menu, and back.
void pauseGame(Program& program);
void resumeGame(Program& program);
// What the title and the game-over screen both set up as they appear:
// no particles, the clock and its generator restarted, the screen camera, no
// level phase.
void setUpScreenStage(Program& program);
// The new-game menu's "NEW GAME": starts the game, or re-enters the title with
// a notice when it cannot start.
void startGame(Program& program);
// The same with the seed of the game's generator given (a replay's).
void startGame(Program& program, std::uint64_t seed);
// The same with the set `setName` read from the bytes of its file (the set a
// replay carries) rather than from the folder: nothing is written.
void startGame(Program& program, std::uint64_t seed, const std::string& setName,
               std::span<const std::uint8_t> setFile);

} // namespace kk::shell
