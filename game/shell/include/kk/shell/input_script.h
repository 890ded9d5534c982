// A script of the player's input, tick by tick: what the session runner plays
// and what the real game plays instead of its devices when asked to (so that a
// test can hold the two side by side).
//
// One line per change, "T: WORDS" (the lines of kk/script_lines.h). From tick
// T on (ticks counted from 0 after loading) the held keys are exactly the scan
// codes (0..255) among the words, until the next line. "at X Y" moves the
// pointer (menu units) before tick T; "left" and "right" press that mouse
// button before tick T. Anything else is an error naming the line.
#pragma once

#include "kk/expected.h"
#include "kk/shell/tick_input.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kk::shell {

struct ScriptLine {
    std::int64_t tick = 0;
    KeySnapshot held{};
    std::optional<std::pair<double, double>> pointer;
    bool left = false, right = false;
};
using InputScript = std::vector<ScriptLine>;

// The error is a one-line message.
Expected<InputScript, std::string> parseInputScript(const std::string& text);

// Plays a script: the input of each tick in turn, from tick 0.
class ScriptedInput {
public:
    explicit ScriptedInput(InputScript script) : script_(std::move(script)) {}
    TickInput next();

private:
    InputScript script_;
    std::size_t nextLine_ = 0;
    std::int64_t tick_ = 0;
    KeySnapshot held_{};
    double pointerX_ = 0, pointerY_ = 0;
    TickInputBuilder builder_;
};

} // namespace kk::shell
