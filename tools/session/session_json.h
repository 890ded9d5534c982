// The JSON object kostkarka-session prints: the program's state after the run.
// Texts are converted from Windows-1250 to UTF-8; numbers are written in their
// shortest exact form, so the same state always gives the same bytes.
#pragma once

#include "kk/shell/program.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kk::session {

struct SoundEntry {
    std::int64_t tick = 0; // the runner's tick, from 0
    int number = 0;
    bool positioned = false;
    double x = 0, y = 0, z = 0;
    int frequency = 0;
};

struct RunSummary {
    std::int64_t ticks = 0;
    bool closed = false;
    std::vector<SoundEntry> sounds;
    bool hasGame = false;
    std::string gameJson; // the game's object when hasGame
};

// With a final newline.
std::string sessionJson(const shell::Program& program, const RunSummary& run);

} // namespace kk::session
