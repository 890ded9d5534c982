/*
 * Turns a text script into input for successive ticks. parseInputScript checks the text line by
 * line and stops at the first error, naming its line; ScriptedInput::next then walks the parsed
 * lines with a cursor, in step with its own tick counter, and hands the resulting state to the
 * builder. The walk relies on the ascending ticks that the parser enforces.
 */
#include "kk/shell/input_script.h"

#include "kk/parse_number.h"

#include <cmath>
#include <sstream>

namespace kk::shell {

namespace {

std::optional<double> parseCoordinate(const std::string& s) {
    const auto v = parseNumber<double>(s);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

} // namespace

Expected<InputScript, std::string> parseInputScript(const std::string& text) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = "script line " + std::to_string(lineNo) + ": ";
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string first;
        if (!(words >> first))
            continue;
        if (first.size() < 2 || first.back() != ':')
            return unexpected(where + "expected \"T: WORDS\"");
        const auto tick = parseNumber<std::int64_t>(first.substr(0, first.size() - 1));
        if (!tick || *tick < 0)
            return unexpected(where + "bad tick");
        // next() compares one waiting line with the current tick, so a repeated or earlier tick
        // would not match and would hold up all the lines after it.
        if (!script.empty() && *tick <= script.back().tick)
            return unexpected(where + "ticks must ascend");
        ScriptLine change;
        change.tick = *tick;
        std::string word;
        while (words >> word) {
            if (word == "left") {
                change.left = true;
            } else if (word == "right") {
                change.right = true;
            } else if (word == "at") {
                std::string xs, ys;
                words >> xs >> ys;
                const auto x = parseCoordinate(xs);
                const auto y = parseCoordinate(ys);
                if (!x || !y)
                    return unexpected(where + "\"at\" needs two numbers");
                change.pointer = std::make_pair(*x, *y);
            } else {
                const auto code = parseNumber<int>(word);
                if (!code || *code < 0 || *code > 255)
                    return unexpected(where + "bad word " + word);
                change.held[static_cast<std::size_t>(*code)] = true;
            }
        }
        script.push_back(change);
    }
    return script;
}

TickInput ScriptedInput::next() {
    bool left = false, right = false;
    if (nextLine_ < script_.size() && script_[nextLine_].tick == tick_) {
        const ScriptLine& line = script_[nextLine_++];
        // The line replaces the whole key set, so a key held before and not named again is
        // released. Without a pointer the old position stays, while left and right last for this
        // one tick.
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
