/*
 * Turns a script's text into a list of changes by tick, then plays them back as one TickInput per
 * tick. Keys and pointer stay as the last line set them, while a click lasts one tick.
 */
#include "kk/shell/input_script.h"

#include "kk/parse_number.h"
#include "kk/script_lines.h"

#include <cmath>

namespace kk::shell {

namespace {

std::optional<double> parseCoordinate(const std::string& s) {
    const auto v = parseNumber<double>(s);
    // Refuses infinities and NaN even where they parse as numbers.
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

} // namespace

Expected<InputScript, std::string> parseInputScript(const std::string& text) {
    constexpr kk::ScriptKind kind{"script", "WORDS"};
    const auto lines = readScriptLines(text, kind);
    if (!lines)
        return unexpected(lines.error());
    InputScript script;
    for (const kk::ScriptLine& line : *lines) {
        const auto fail = [&](const std::string& what) {
            return unexpected(scriptLineError(kind, line.number, what));
        };
        ScriptLine change;
        change.tick = line.tick;
        const std::vector<std::string>& words = line.words;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string& word = words[i];
            if (word == "left") {
                change.left = true;
            } else if (word == "right") {
                change.right = true;
            } else if (word == "at") {
                const auto x = i + 1 < words.size() ? parseCoordinate(words[i + 1]) : std::nullopt;
                const auto y = i + 2 < words.size() ? parseCoordinate(words[i + 2]) : std::nullopt;
                if (!x || !y)
                    return fail("\"at\" needs two numbers");
                change.pointer = std::make_pair(*x, *y);
                // Skips both coordinates: in "at 400 240 57" the loop goes on at 57. Otherwise 400
                // would be refused as a key code.
                i += 2;
            } else {
                const auto code = parseNumber<int>(word);
                // Tested before the cast, since a negative code would become a huge index.
                if (!code || *code < 0 || *code > 255)
                    return fail("bad word " + word);
                change.held[static_cast<std::size_t>(*code)] = true;
            }
        }
        script.push_back(change);
    }
    return script;
}

TickInput ScriptedInput::next() {
    bool left = false, right = false;
    // Only an exact match moves on to the next line, so ticks must rise: the second of two lines
    // for one tick would block itself and all after it.
    if (nextLine_ < script_.size() && script_[nextLine_].tick == tick_) {
        const ScriptLine& line = script_[nextLine_++];
        // Replaces the whole set of keys: with 57 on tick 10 and 30 on tick 12, 57 is held through
        // 11 and up at 12.
        held_ = line.held;
        if (line.pointer) {
            pointerX_ = line.pointer->first;
            pointerY_ = line.pointer->second;
        }
        left = line.left;
        right = line.right;
    }
    ++tick_;
    return builder_.next(held_, pointerX_, pointerY_, left, right);
}

} // namespace kk::shell
