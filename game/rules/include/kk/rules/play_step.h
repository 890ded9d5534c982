// Starting a game and driving it one tick at a time, each step given the
// tick's input (player_input.h). playStep runs the phase
// machine (falling -> check layers -> vanishing -> settling -> [slow show] ->
// falling, and event settling -> check layers after a special event), then the
// per-tick chores of a running game and the display keys. tickChores is the
// part of the shell's tick the rules rely on (particles, message timers,
// tickCount, the level colour phase); the shell calls it after playStep.
#pragma once

#include "kk/rules/game.h"
#include "kk/rules/player_input.h"

#include <cstdint>
#include <string>

namespace kk::rules {

enum class StartResult {
    Started,
    BadSettings, // well sizes, filling or start level outside what the menus offer
    SetNotLoaded,
    WellTooSmall, // the shell shows kWellTooSmallNotice on the title
};

inline constexpr const char* kWellTooSmallNotice = "THE WELL IS TOO SMALL FOR SELECTED BLOCKS SET";

inline constexpr int kMaxWellWidth = 15, kMaxWellDepth = 15, kMaxWellHeight = 20;

// Width and depth 1..kMaxWellWidth/Depth, height 7..kMaxWellHeight, filling
// 0..height - 4, start level 1..20.
bool wellSettingsValid(const TSettings& s);
// Puts each of those settings to the nearest value of its range, so that
// wellSettingsValid holds afterwards.
void clampWellSettings(TSettings& s);

// Whether the largest well could hold a block of these sizes in some turn
// (it must land inside the well to be played at all). Sizes below 1 never.
bool blockFitsSomeWell(std::int64_t sizeX, std::int64_t sizeY, std::int64_t sizeZ);

// Starts a game with a loaded set; `seed` stands where the game seeds its
// generator (the shell passes a clock value). On anything but Started the
// game does not run.
StartResult startGame(Game& g, BlockSetState set, std::uint64_t seed);
// Loads "Klocki/<setName>.zkloc" under `folder`, then starts as above.
StartResult startGame(Game& g, const std::string& setName, const std::string& folder,
                      std::uint64_t seed);

void playStep(Game& g, const PlayerInput& input);
// What the rules' state needs when the shell leaves a game: every cube fully
// opaque (the game-over screen shows the whole well) and the level colour
// phase back at its rest value.
void endGameState(Game& g);
void slowShowStep(Game& g, const Controls& controls);
void tickChores(Game& g);
// The two halves of tickChores, for the shell, whose menu input and click
// flags come between them: the particles and the two message timers; then
// tickCount and the level colour phase.
void stepEffectsAndTimers(Game& g);
void advanceClock(Game& g);

// The view after `viewIndex` in the cycle 0, 1, 3, 2, 4.
int nextViewIndex(int viewIndex);

} // namespace kk::rules
