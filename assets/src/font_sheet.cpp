#include "font_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace kk::assets {

namespace {

// The glyphs as drawn on a 5 x 7 grid, one sheet row of eight glyphs per block,
// in sheet order. A '#' is a dot of the pen; neighbouring dots are joined into
// strokes. Accents, the ogonek, the slashes and the descenders are added as
// free strokes below (kMarks), since they fall between or outside the rows.
constexpr std::string_view kGlyphArt[8] = {
    // 0     1     2     3     4     5     6     7
    ".###. ..#.. .###. ##### ...#. ##### ..##. #####"
    "#...# .##.. #...# ...#. ..##. #.... .#... ....#"
    "#..## #.#.. ....# ..#.. .#.#. ####. #.... ...#."
    "#.#.# ..#.. ...#. ...#. #..#. ....# ####. ..#.."
    "##..# ..#.. ..#.. ....# ##### ....# #...# .#..."
    "#...# ..#.. .#... #...# ...#. #...# #...# .#..."
    ".###. ##### ##### .###. ...#. .###. .###. .#...",
    // 8     9     A     B     C     D     E     F
    ".###. .###. .###. ####. .###. ###.. ##### #####"
    "#...# #...# #...# #...# #...# #..#. #.... #...."
    "#...# #...# #...# #...# #.... #...# #.... #...."
    ".###. .#### ##### ####. #.... #...# ####. ####."
    "#...# ....# #...# #...# #.... #...# #.... #...."
    "#...# ...#. #...# #...# #...# #..#. #.... #...."
    ".###. .##.. #...# ####. .###. ###.. ##### #....",
    // G     H     I     J     K     L     M     N
    ".###. #...# .###. ..### #...# #.... #...# #...#"
    "#...# #...# ..#.. ...#. #..#. #.... ##.## #...#"
    "#.... #...# ..#.. ...#. #.#.. #.... #.#.# ##..#"
    "#.### ##### ..#.. ...#. ##... #.... #.#.# #.#.#"
    "#...# #...# ..#.. ...#. #.#.. #.... #...# #..##"
    "#...# #...# ..#.. #..#. #..#. #.... #...# #...#"
    ".#### #...# .###. .##.. #...# ##### #...# #...#",
    // O     P     Q     R     S     T     U     V
    ".###. ####. .###. ####. .#### ##### #...# #...#"
    "#...# #...# #...# #...# #.... ..#.. #...# #...#"
    "#...# #...# #...# #...# #.... ..#.. #...# #...#"
    "#...# ####. #...# ####. .###. ..#.. #...# #...#"
    "#...# #.... #.#.# #.#.. ....# ..#.. #...# #...#"
    "#...# #.... #..#. #..#. ....# ..#.. #...# .#.#."
    ".###. #.... .##.# #...# ####. ..#.. .###. ..#..",
    // W     X     Y     Z     .     :     ,     ?
    "#...# #...# #...# ##### ..... ..... ..... .###."
    "#...# #...# #...# ....# ..... ..... ..... #...#"
    "#...# .#.#. .#.#. ...#. ..... ..... ..... ....#"
    "#.#.# ..#.. ..#.. ..#.. ..... ..... ..... ...#."
    "#.#.# .#.#. ..#.. .#... ..... ..... ..... ..#.."
    "##.## #...# ..#.. #.... ..... ..... ..... ....."
    "#...# #...# ..#.. ##### ..... ..... ..... .....",
    // !     Ą     Ć     Ę     Ł     Ń     Ó     Ś
    "..#.. .###. .###. ##### .#... #...# .###. .####"
    "..#.. #...# #...# #.... .#... #...# #...# #...."
    "..#.. #...# #.... #.... .#... ##..# #...# #...."
    "..#.. ##### #.... ####. .#... #.#.# #...# .###."
    "..#.. #...# #.... #.... .#... #..## #...# ....#"
    "..... #...# #...# #.... .#... #...# #...# ....#"
    "..#.. #...# .###. ##### .#### #...# .###. ####.",
    // Ź     Ż     -     /     @     +     =     (
    "##### ##### ..... ..... .###. ..... ..... ....."
    "....# ....# ..... ..... #...# ..#.. ..... ....."
    "...#. ...#. ..... ..... #.### ..#.. ##### ....."
    "..#.. ..#.. .###. ..... #.#.# ##### ..... ....."
    ".#... .#... ..... ..... #.### ..#.. ##### ....."
    "#.... #.... ..... ..... #.... ..#.. ..... ....."
    "##### ##### ..... ..... .#### ..... ..... .....",
    // )     [     ]     \     '     ;     `     _
    "..... .###. .###. ..... ..#.. ..... .#... ....."
    "..... .#... ...#. ..... ..#.. ..... ..#.. ....."
    "..... .#... ...#. ..... ..... ..... ..... ....."
    "..... .#... ...#. ..... ..... ..... ..... ....."
    "..... .#... ...#. ..... ..... ..... ..... ....."
    "..... .#... ...#. ..... ..... ..... ..... ....."
    "..... .###. .###. ..... ..... ..... ..... .....",
};

struct Point {
    float col, row; // grid units: columns 0..4, rows 0..6 of the body
};

struct Mark {
    int glyph;
    std::vector<Point> path; // a stroke through these points; one point is a dot
    float pen = 1.0f;        // relative to the body's pen
};

std::vector<Point> acute() {
    return {{1.9f, -1.7f}, {2.9f, -2.75f}};
}
std::vector<Point> ogonek(float col) {
    return {{col, 6.3f}, {col - 0.55f, 7.0f}, {col - 0.2f, 7.45f}, {col + 0.45f, 7.45f}};
}

// Dots are drawn larger than the pen, so that a full stop or a colon still
// reads when the font is drawn small (a glyph cell of a dozen pixels).
constexpr float kDot = 1.7f;

// A round bracket: an arc through the full height of the body and a little
// beyond, bulging to the left for "(" and to the right for ")". Dots joined on
// the grid would make it an angle bracket.
std::vector<Point> parenthesis(bool closing) {
    // An arc of an ellipse that is round in texels (a column is 4 texels, a
    // row 2.4), opening over 130 degrees.
    constexpr float reach = 65 * 3.14159265f / 180;
    std::vector<Point> arc;
    for (int i = 0; i <= 12; ++i) {
        const float a = reach * (static_cast<float>(i) / 6 - 1);
        const float col = 3.6f - 2.6f * std::cos(a);
        arc.push_back({closing ? 4 - col : col, 3 + 3.6f * std::sin(a)});
    }
    return arc;
}

const std::vector<Mark>& marks() {
    static const std::vector<Mark> all = {
        {36, {{2, 5.8f}}, kDot}, // .
        {37, {{2, 1.8f}}, kDot}, // :
        {37, {{2, 5.8f}}, kDot},
        {38, {{2, 5.8f}}, kDot}, // ,
        {38, {{2, 5.8f}, {1.3f, 7.3f}}},
        {61, {{2, 1.8f}}, kDot}, // ;
        {61, {{2, 5.8f}}, kDot},
        {61, {{2, 5.8f}, {1.3f, 7.3f}}},
        {39, {{2, 6}}, 1.3f}, // the dots of ? and !
        {40, {{2, 6}}, 1.3f},
        {55, parenthesis(false)},              // (
        {56, parenthesis(true)},               // )
        {41, ogonek(4), 0.8f},                 // Ą
        {42, acute(), 0.8f},                   // Ć
        {43, ogonek(3.2f), 0.8f},              // Ę
        {44, {{0, 4.3f}, {2.4f, 2.3f}}, 0.9f}, // Ł
        {45, acute(), 0.8f},                   // Ń
        {46, acute(), 0.8f},                   // Ó
        {47, acute(), 0.8f},                   // Ś
        {48, acute(), 0.8f},                   // Ź
        {49, {{2, -2.2f}}, 1.15f},             // Ż
        {51, {{4, 0}, {0, 6}}},                // /
        {59, {{0, 0}, {4, 6}}},                // backslash
        {63, {{-0.2f, 7.2f}, {4.2f, 7.2f}}},   // _
    };
    return all;
}

// Layout of the grid inside a 32-texel cell: the body sits a texel and a half
// below the middle to leave room for the accents of the Polish capitals, and
// no ink (rim included) reaches a cell's edge, where linear filtering would
// bleed it into the neighbouring glyph.
constexpr float kColStep = 4.6f;
constexpr float kRowStep = 2.4f;
constexpr float kCentreX = 16.0f;
constexpr float kCentreY = 17.5f;
constexpr float kPen = 1.7f;     // stroke radius in texels
constexpr float kOutline = 1.3f; // width of the dark rim

struct Capsule {
    float ax, ay, bx, by, radius;
};

float toX(float col) {
    return kCentreX + (col - 2) * kColStep;
}
float toY(float row) {
    return kCentreY + (row - 3) * kRowStep;
}

} // namespace

bool glyphDot(int glyph, int col, int row) {
    if (col < 0 || col > 4 || row < 0 || row > 6)
        return false;
    const std::string_view art = kGlyphArt[glyph / 8];
    return art[static_cast<std::size_t>(row) * 47 + (glyph % 8) * 6 + col] == '#';
}

namespace {

bool ink(int glyph, int col, int row) {
    return glyphDot(glyph, col, row);
}

std::vector<Capsule> strokes(int glyph) {
    std::vector<Capsule> out;
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
            if (!ink(glyph, col, row))
                continue;
            const float x = toX(col), y = toY(row);
            out.push_back({x, y, x, y, kPen});
            // Join to the right and downwards; diagonals only where no straight
            // neighbour already turns the corner, so corners stay crisp.
            if (ink(glyph, col + 1, row))
                out.push_back({x, y, toX(col + 1), y, kPen});
            if (ink(glyph, col, row + 1))
                out.push_back({x, y, x, toY(row + 1), kPen});
            for (int dx : {-1, 1}) {
                if (ink(glyph, col + dx, row + 1) && !ink(glyph, col + dx, row) &&
                    !ink(glyph, col, row + 1))
                    out.push_back({x, y, toX(col + dx), toY(row + 1), kPen});
            }
        }
    }
    for (const Mark& m : marks()) {
        if (m.glyph != glyph)
            continue;
        const float r = kPen * m.pen;
        for (std::size_t i = 0; i < m.path.size(); ++i) {
            const Point& a = m.path[i];
            const Point& b = m.path[std::min(i + 1, m.path.size() - 1)];
            out.push_back({toX(a.col), toY(a.row), toX(b.col), toY(b.row), r});
        }
    }
    return out;
}

float distanceToStrokes(const std::vector<Capsule>& caps, float px, float py) {
    float best = 1e9f;
    for (const Capsule& c : caps) {
        const float dx = c.bx - c.ax, dy = c.by - c.ay;
        const float len2 = dx * dx + dy * dy;
        float t = len2 > 0 ? ((px - c.ax) * dx + (py - c.ay) * dy) / len2 : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        const float ex = px - (c.ax + t * dx), ey = py - (c.ay + t * dy);
        best = std::min(best, std::sqrt(ex * ex + ey * ey) - c.radius);
    }
    return best;
}

} // namespace

Canvas paintFontSheet() {
    Canvas sheet(kFontSheetSize, kFontSheetSize, {1, 1, 1, 0});
    for (int glyph = 0; glyph < 64; ++glyph) {
        const auto caps = strokes(glyph);
        const int x0 = (glyph % 8) * kFontCell;
        const int y0 = (glyph / 8) * kFontCell;
        for (int y = 0; y < kFontCell; ++y) {
            for (int x = 0; x < kFontCell; ++x) {
                const float d = distanceToStrokes(caps, x + 0.5f, y + 0.5f);
                const float body = clamp01(0.5f - d);
                const float rim = clamp01(0.5f - (d - kOutline)) * 0.85f;
                const float alpha = body + (1 - body) * rim;
                if (alpha <= 0)
                    continue;
                // A faint top-to-bottom shade gives the letters some body.
                const float shade = 1.0f - 0.16f * clamp01((y - 7.0f) / 19.0f);
                const float light = body * shade / alpha;
                sheet.at(x0 + x, y0 + y) = {light, light, light, alpha};
            }
        }
    }
    return sheet;
}

} // namespace kk::assets
