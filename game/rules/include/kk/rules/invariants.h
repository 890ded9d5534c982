// Consistency checks of a game's state, for the soak test and debug builds:
// grid and arrays sized by the well, projections equal to a recount, cubes in
// place (shownX = x, shownZ = z), opacity at most 1, shownScore <= score, at
// most 300 live particles, a valid phase, and the falling block's cubes inside
// the side walls and above the floor.
#pragma once

#include "kk/rules/game.h"

#include <string>
#include <vector>

namespace kk::rules {

// Empty when every check holds; otherwise one line per broken check.
std::vector<std::string> checkInvariants(const Game& g);

} // namespace kk::rules
