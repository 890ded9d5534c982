// The headless whole-program runner kostkarka-session: runs the game's real
// processTick over a program folder from a seed and a script of keys and mouse
// events, and prints the program's state as one JSON object. The same
// arguments and folder contents always print the same bytes.
//
//   kostkarka-session --folder DIR [--seed N] [--ticks N] [--script FILE]
//                     [--shot FILE.png [--size W H]]
//
// Script: see kk/shell/input_script.h.
#pragma once

#include "kk/expected.h"
#include "kk/shell/input_script.h"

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

// Errors are one-line messages for stderr.
Expected<SessionOptions, std::string> parseSessionArguments(const std::vector<std::string>& args);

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
