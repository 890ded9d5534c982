// The headless whole-program runner kostkarka-session: runs the game's real
// processTick over a program folder from a seed and a script of keys and mouse
// events, and prints the program's state as one JSON object. The same
// arguments and folder contents always print the same bytes.
//
//   kostkarka-session --folder DIR [--seed N] [--ticks N] [--script FILE]
//                     [--shot FILE.png [--size W H]]
//
// Script: one line per change, "T: WORDS". From tick T on (ticks counted from
// 0) the held keys are exactly the scan codes (0..255) among the words, until
// the next line. "at X Y" moves the pointer (menu units) before tick T; "left"
// and "right" press that mouse button before tick T. '#' starts a comment;
// ticks ascend strictly; anything else is an error naming the line.
#pragma once

#include "kk/expected.h"
#include "kk/shell/keyboard_state.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kk::shell {
class Program;
}

namespace kk::session {

struct SessionOptions {
    std::string folder;
    std::uint64_t seed = 1;
    std::int64_t ticks = 600;
    std::string scriptPath; // empty: no script
    std::string shotPath;   // empty: no picture
    int shotWidth = 1280, shotHeight = 720;
};

struct ScriptLine {
    std::int64_t tick = 0;
    KeySnapshot held{};
    std::optional<std::pair<double, double>> pointer;
    bool left = false, right = false;
};
using SessionScript = std::vector<ScriptLine>;

// Errors are one-line messages for stderr.
Expected<SessionOptions, std::string> parseSessionArguments(const std::vector<std::string>& args);
Expected<SessionScript, std::string> parseSessionScript(const std::string& text);

// Runs after the JSON is made, with the program in its final state; its
// result is the exit code (the picture of --shot).
using AfterRun = std::function<int(const shell::Program&, const SessionOptions&, std::string& err)>;

// The whole program: 0 with the JSON on `out`, 2 with a message on `err` for
// a bad argument or script, a configuration file that cannot be read, no
// block set or no logo model; otherwise what afterRun returns. Changes the
// current directory to the folder.
int sessionMain(const std::vector<std::string>& args, std::string& out, std::string& err,
                const AfterRun& afterRun = {});

} // namespace kk::session
