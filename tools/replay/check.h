// kostkarka-replay --check FILE [--folder DIR] [--state FILE.json]: plays a
// replay headless through the game's own processTick, over the program folder
// the replay is kept in (DIR instead; the current one for a replay kept
// elsewhere), and
// prints the ticks played, the final score and whether the game ended as
// recorded, and when it was played with the set the replay carries (the
// folder's is missing or not the one played). With --state it also writes the program's state at
// the end, the JSON of the session runner (the real game watching the same replay writes the same
// bytes).
//
// Nothing is written but the state asked for.
//
// Exit code: 0 when the game ended as recorded, 1 when not, 2 when the replay
// cannot be played (a damaged file, another set, ticks after its game's end):
// the message says why.
#pragma once

#include <string>
#include <vector>

namespace kk::replay {

int checkMain(const std::vector<std::string>& args, std::string& out, std::string& err);

} // namespace kk::replay
