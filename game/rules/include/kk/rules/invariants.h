// Consistency checks of a running game's state, for the soak test, the
// fuzzers and debug builds (where playStep checks after every tick and stops
// the program on the first broken one): grid and arrays sized by the well,
// projections equal to an independent recount, cubes in place (shownX = x,
// shownZ = z), opacity at most 1, colours 0..7, shownScore <= score, no
// negative score, a valid phase, a block whose cells match its box, and the
// falling block's cubes inside the side walls and above the floor.
#pragma once

#include "kk/rules/game.h"

#include <string>
#include <vector>

namespace kk::rules {

// Empty when every check holds; otherwise one line per broken check.
std::vector<std::string> checkInvariants(const Game& g);

// Prints every broken check with the tick to stderr and aborts; nothing when
// all hold. Debug builds run it at the end of every play step.
void requireInvariants(const Game& g);

} // namespace kk::rules
