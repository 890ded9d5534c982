// The line shape every tick script of the project shares: the session
// runner's input, the replay runner's keys and the real game's test scripts
// (KK_SCRIPT, KK_PAD_SCRIPT). One line per change, "T: WORDS": from tick T on
// the words hold, until the next line. '#' starts a comment, blank lines are
// skipped, T is a whole number from 0 and the ticks ascend strictly. What the
// words mean is each script's own; this reads only the shape, so that every
// script is written, and refused, the same way.
#pragma once

#include "kk/expected.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kk {

struct ScriptLine {
    int number = 0; // in the text, counted from 1, for messages
    std::int64_t tick = 0;
    std::vector<std::string> words;
};

// How a script names itself and its words in messages: "keys" and "actions"
// give "keys line 3: expected "T: actions"".
struct ScriptKind {
    std::string_view name;
    std::string_view words;
};

// The lines that are not blank or comments, or a one-line message naming the
// first line that is not "T: WORDS" with T a tick after the line before.
Expected<std::vector<ScriptLine>, std::string> readScriptLines(std::string_view text,
                                                               const ScriptKind& kind);

// A message about a line's words, in the same form: "<name> line N: <what>".
std::string scriptLineError(const ScriptKind& kind, int lineNumber, std::string_view what);

} // namespace kk
