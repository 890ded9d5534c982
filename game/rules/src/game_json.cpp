/*
 * Turns a game and its log into one JSON object, built as text by hand. During play GameLog
 * appends sounds and texts to strings that are comma-separated list bodies without outer brackets.
 * gameJson later sets those bodies between brackets beside the scores, the falling block and the
 * well. Block and well cells both pass through cellList, so they come out in one fixed order.
 */
#include "kk/rules/game_json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <sstream>
#include <tuple>
#include <vector>

namespace kk::rules {

std::string jsonNumber(double v) {
    char buf[64];
    // Without a precision argument to_chars writes the shortest text that reads back as the same
    // double, and it ignores the locale, so the decimal sign is always a point.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc{} ? std::string(buf, p) : std::string("0");
}

std::string jsonQuoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void GameLog::sound(std::int64_t tick, int n, bool positioned, double x, double y, double z,
                    int f) {
    std::ostringstream o;
    // The comma comes first, and only when the list already has an entry, so the list is well
    // formed after each call.
    o << (sounds.empty() ? "" : ",") << "[" << tick << "," << n << "," << (positioned ? 1 : 0)
      << "," << jsonNumber(x) << "," << jsonNumber(y) << "," << jsonNumber(z) << "," << f << "]";
    sounds += o.str();
}

void GameLog::addText(std::string& list, std::int64_t tick, const std::string& text) {
    list += (list.empty() ? "[" : ",[") + std::to_string(tick) + "," + jsonQuoted(text) + "]";
}

namespace {

std::string cellList(std::vector<std::array<int, 3>> cells) {
    // Sorts by height, then z, then x, so the text depends only on which cells are filled and not
    // on the order they were collected in.
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        return std::tie(a[1], a[2], a[0]) < std::tie(b[1], b[2], b[0]);
    });
    std::string out = "[";
    for (std::size_t i = 0; i < cells.size(); ++i)
        out += (i ? ",[" : "[") + std::to_string(cells[i][0]) + "," + std::to_string(cells[i][1]) +
               "," + std::to_string(cells[i][2]) + "]";
    return out + "]";
}

std::string blockJson(const Tkloc& b) {
    std::vector<std::array<int, 3>> cells;
    for (int z = 0; z < b.sizeZ; ++z)
        for (int y = 0; y < b.sizeY; ++y)
            for (int x = 0; x < b.sizeX; ++x)
                if (b.cell(x, y, z).filled)
                    cells.push_back(
                        {b.posX - b.centreX + x, b.posY - b.centreY + y, b.posZ - b.centreZ + z});
    std::ostringstream o;
    o << "{\"kind\":" << int(b.kind) << ",\"posX\":" << b.posX << ",\"posY\":" << b.posY
      << ",\"posZ\":" << b.posZ << ",\"fallInterval\":" << b.fallInterval
      << ",\"fallCountdown\":" << b.fallCountdown << ",\"dropping\":" << int(b.dropping)
      << ",\"cells\":" << cellList(cells) << "}";
    return o.str();
}

std::string wellJson(const TWell& w) {
    std::vector<std::array<int, 3>> cells;
    // On the title the grid is freed while the sizes of the last game stay.
    const bool grid = !w.wellCells.empty();
    // Testing grid in the outer loop keeps w.cell from being called on an empty vector.
    for (int z = 0; grid && z < w.wellDepth; ++z)
        for (int y = 0; y < w.wellHeight; ++y)
            for (int x = 0; x < w.wellWidth; ++x)
                if (w.cell(x, y, z).filled)
                    cells.push_back({x, y, z});
    std::ostringstream o;
    o << "{\"width\":" << w.wellWidth << ",\"depth\":" << w.wellDepth
      << ",\"height\":" << w.wellHeight << ",\"cells\":" << cellList(cells) << "}";
    return o.str();
}

} // namespace

std::string gameJson(const Game& g, const GameLog& log, std::int64_t ticks) {
    std::ostringstream o;
    o << "{\"ticks\":" << ticks << ",\"gameOver\":" << (log.gameOverSeen ? "true" : "false")
      << ",\"gameOverTick\":" << (log.gameOverSeen ? std::to_string(log.gameOverTick) : "null")
      << ",\"score\":" << g.score << ",\"level\":" << g.level
      << ",\"linesCleared\":" << g.linesCleared << ",\"linesToNextLevel\":" << g.linesToNextLevel
      << ",\"gamePhase\":" << g.gamePhase
      << ",\"levelFallInterval\":" << g.palette.levelFallInterval
      << ",\"currentBlock\":" << blockJson(g.currentBlock) << ",\"well\":" << wellJson(g.well)
      << ",\"sounds\":[" << log.sounds << "],\"messages\":[" << log.messages << "],\"points\":["
      << log.points << "]}";
    return o.str();
}

} // namespace kk::rules
