/*
 * Splits a script into lines of the form "T: words", each with its tick and its line number. Text
 * after a # and blank lines are skipped, and the first bad line ends the reading with an error
 * that names it. The meaning of the words is left to the caller.
 */
#include "kk/script_lines.h"

#include "kk/parse_number.h"

#include <sstream>

namespace kk {

std::string scriptLineError(const ScriptKind& kind, int lineNumber, std::string_view what) {
    return std::string(kind.name) + " line " + std::to_string(lineNumber) + ": " +
           std::string(what);
}

Expected<std::vector<ScriptLine>, std::string> readScriptLines(std::string_view text,
                                                               const ScriptKind& kind) {
    std::vector<ScriptLine> lines;
    std::istringstream in{std::string(text)};
    std::string line;
    // Skipped lines count too, so the number matches what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first;
        if (!(words >> first))
            continue;
        const auto fail = [&](std::string_view what) {
            return unexpected(scriptLineError(kind, number, what));
        };
        // The colon must touch the tick: "5: left" passes, "5 : left" does not.
        if (first.back() != ':')
            return fail("expected \"T: " + std::string(kind.words) + "\"");
        const auto tick =
            parseNumber<std::int64_t>(std::string_view(first).substr(0, first.size() - 1));
        if (!tick || *tick < 0)
            return fail("bad tick");
        // Equal ticks are refused as well, so a tick has at most one line.
        if (!lines.empty() && *tick <= lines.back().tick)
            return fail("ticks must ascend");
        ScriptLine parsed{number, *tick, {}};
        for (std::string word; words >> word;)
            parsed.words.push_back(std::move(word));
        lines.push_back(std::move(parsed));
    }
    return lines;
}

} // namespace kk
