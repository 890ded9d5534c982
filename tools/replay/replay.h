// The headless replay runner: runs one game from a seed, the settings and a
// per-tick key script, and prints the resulting state as one JSON object. The
// same arguments always print the same bytes. Scenario tests, the soak test
// and the benchmark drive the rules through it.
//
// Key script: one line per change, "T: A B C" (the lines of
// kk/script_lines.h) — from tick T on exactly the actions A, B, C (0..22) are
// held; "T:" alone releases all. An action is newly pressed on the first tick
// it is held.
#pragma once

#include "kk/block.h"
#include "kk/expected.h"
#include "kk/rules/game.h"
#include "kk/rules/game_json.h"
#include "kk/settings.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kk::replay {

struct ReplayOptions {
    std::string setPath;
    std::string keysPath; // empty: no keys
    std::uint64_t seed = 1;
    int wellWidth = 5, wellDepth = 5, wellHeight = 15;
    int level = 1;
    int filling = 0;
    bool bonuses = false, slowShow = false, levelColouring = false;
    std::int64_t ticks = 100000;
};

// One change of the held actions, from `tick` on.
struct KeyChange {
    std::int64_t tick = 0;
    std::array<bool, kActionCount> held{};
};
using KeyScript = std::vector<KeyChange>;

// The game's settings for these options: the defaults with the well, level
// and the three switches of the options.
TSettings gameSettings(const ReplayOptions& options);

// The error is a one-line message for stderr.
Expected<ReplayOptions, std::string> parseArguments(const std::vector<std::string>& args);
Expected<KeyScript, std::string> parseKeyScript(const std::string& text);

// Runs the game and returns the JSON text (with a final newline). The set and
// the settings must already be valid; a set that does not fit the well gives
// an empty result (see replayMain for the message).
struct ReplayRun {
    bool started = false;
    std::string json;
};
ReplayRun runReplay(const ReplayOptions& options, BlockSetState set, const KeyScript& script);

using rules::gameJson;
using rules::GameLog;
using rules::jsonNumber;
using rules::jsonQuoted;

// The whole program: 0 with the JSON on `out`; 2 for a bad argument, keys
// file or set; 3 when the set does not fit the well. Messages go to `err`.
int replayMain(const std::vector<std::string>& args, std::string& out, std::string& err);

} // namespace kk::replay
