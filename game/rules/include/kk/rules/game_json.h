// The rules' state as JSON, for the tools that print it and the tests that
// compare it: a game (score, level, phase, the falling block and the settled
// cells) and what a recorder noted of its course. Numbers take their shortest
// exact form, so the same state always gives the same bytes.
#pragma once

#include "kk/rules/game.h"

#include <cstdint>
#include <string>

namespace kk::rules {

// What a recorder noted of one game: the items of the JSON lists "sounds",
// "messages" and "points", already joined with commas.
struct GameLog {
    bool gameOverSeen = false;
    std::int64_t gameOverTick = 0;
    std::string sounds, messages, points;

    void sound(std::int64_t tick, int n, bool positioned, double x, double y, double z, int f);
    void message(std::int64_t tick, const std::string& text) { addText(messages, tick, text); }
    void point(std::int64_t tick, const std::string& text) { addText(points, tick, text); }

private:
    static void addText(std::string& list, std::int64_t tick, const std::string& text);
};

// The JSON object of a game after `ticks` ticks, without a final newline.
std::string gameJson(const Game& g, const GameLog& log, std::int64_t ticks);
// JSON spelling of a number (shortest exact form) and of a text (bytes as they are).
std::string jsonNumber(double v);
std::string jsonQuoted(const std::string& s);

} // namespace kk::rules
