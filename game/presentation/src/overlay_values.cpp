/*
 * Turns tick counters, scores and positions into the text, colours and opacities of the on-screen
 * overlay. The functions keep no state and draw nothing, so the same arguments give the same
 * result. For the timed lines, `t` counts down the ticks left out of `length`, so `length - t` is
 * the line's age.
 */
#include "kk/presentation/overlay_values.h"
#include "kk/presentation/menu_plane.h"

#include <cmath>
#include <cstdio>

namespace kk::presentation {

namespace {

// `digits` is a minimum width: 42 with 7 gives 0000042, while a longer number prints whole. Output
// beyond the 47 characters that fit in `buf` is cut.
std::string padded(const char* prefix, std::int64_t value, int digits) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%0*lld", prefix, digits, static_cast<long long>(value));
    return buf;
}

// The ticks over which a line's text comes in, and its band, after it appears.
constexpr std::int32_t kTextInTicks = 20, kBandInTicks = 25;
// The ticks over which a message fades out before it ends, and the points.
constexpr std::int32_t kMessageOutTicks = 40, kPointsOutTicks = 100;

} // namespace

TextLook MessageLineText(std::int32_t t, std::int32_t length) {
    const std::int32_t shown = length - t; // ticks since the line appeared
    // Coming in is tested first and so wins over fading out. The first value falls from 8 to 6
    // while the alpha rises from 0 to 1.
    if (shown <= kTextInTicks)
        return {6 + (kTextInTicks - shown) / 10.0, shown / double(kTextInTicks)};
    if (t >= kMessageOutTicks)
        return {6, 1};
    // Joins the steady look without a jump: t = 40 gives {6, 1}, t = 20 gives {7.5, 0.5} and t = 0
    // gives {9, 0}.
    return {9 - 3.0 * t / kMessageOutTicks, t / double(kMessageOutTicks)};
}

double SideBandAlpha(std::int32_t t, std::int32_t length) {
    const std::int32_t shown = length - t;
    return shown > kBandInTicks ? 0.4 : 0.4 * shown / kBandInTicks;
}

BandAlphas FullBandAlphas(std::int32_t t, std::int32_t length) {
    const std::int32_t shown = length - t;
    const double k = shown > kBandInTicks ? 1.0 : shown / double(kBandInTicks);
    return {0.5 * k, 0.4 * k};
}

// The two values run on separate clocks: the first falls from 10 to 6 with age, the alpha depends
// only on the ticks left. A line with `length` under 100 is therefore never fully opaque.
TextLook PointsLineText(std::int32_t t, std::int32_t length) {
    const std::int32_t shown = length - t;
    return {shown > kTextInTicks ? 6.0 : 6 + (kTextInTicks - shown) / 5.0,
            t < kPointsOutTicks ? t / double(kPointsOutTicks) : 1.0};
}

std::string ScoreText(std::int64_t shownScore) {
    return padded("", shownScore, 7);
}

std::string LevelText(std::int32_t level) {
    return padded("LEVEL:", level, 2);
}

std::string LinesText(std::int32_t linesToNextLevel) {
    return padded("LINES:", linesToNextLevel, 3);
}

bool PointerOverMenuLabel(double menuMouseX, double menuMouseY) {
    return menuMouseX >= 5 && menuMouseX <= 60 && menuMouseY >= 10 && menuMouseY <= 20;
}

Colour MenuLabelColour(bool pointerOver, std::int64_t tickCount) {
    if (pointerOver)
        return {1, 0.9, 0.4, 0.7 + 0.3 * std::sin(static_cast<double>(tickCount) / 4)};
    return {0.6, 1, 0.3, 0.5};
}

Colour MenuItemColour(bool selected, double textY, std::int64_t tickCount) {
    if (selected)
        return {1, 0.5, 0.5, 0.85 + 0.15 * std::sin(static_cast<double>(tickCount) / 5)};
    const double p = textY / kMenuPlaneHeight;
    return {0.1 + 0.9 * p, 1, 0.7 - 0.6 * p, 0.9};
}

std::string NameEntryText(const std::string& playerName, std::int64_t tickCount) {
    // The second modulo keeps the phase in 0 to 19 for negative ticks too: -3 gives 17. The cursor
    // then shows for 10 ticks and is a space for 10, so the string's length stays the same.
    const std::int64_t phase = ((tickCount % 20) + 20) % 20;
    return playerName + (phase < 10 ? "_" : " ");
}

bool InfoLineShown(double y, double bottom, double top) {
    return y >= bottom && y <= top;
}

// Expects a `y` that InfoLineShown accepts; outside that range the result is negative. With bottom
// 0 and top 300, y = 30 gives 0.5.
double InfoLineAlpha(double y, double bottom, double top) {
    if (y < bottom + 60)
        return (y - bottom) / 60;
    if (y > top - 60)
        return (top - y) / 60;
    return 1;
}

} // namespace kk::presentation
