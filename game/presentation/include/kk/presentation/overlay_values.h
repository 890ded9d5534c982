// The numbers behind the overlay's fades, pulses and counters, as pure
// functions of the timers and of tickCount, so the drawing only applies them.
// Timers count down in ticks from the length of their line (the rules' message
// length for the message and points lines and for the title notice); the fades
// are measured from both ends of that length.
#pragma once

#include <cstdint>
#include <string>

#include "kk/colour.h"
#include "kk/rules/scoring.h"

namespace kk::presentation {

struct TextLook {
    double size = 0;  // half the side of a glyph cell, menu units
    double alpha = 0; // 0..1
};

// The message line's text at timer t: it shrinks from 8 to 6 while it fades
// in, holds, then grows to 9 while it fades out.
TextLook MessageLineText(std::int32_t t, std::int32_t length = rules::kMessageTicks);
// The play screen's side bands: their alpha next to the middle of the screen.
double SideBandAlpha(std::int32_t t, std::int32_t length = rules::kMessageTicks);
// The title's full band: alpha along its lower (y = 190) and upper (y = 210) edge.
struct BandAlphas {
    double lower = 0, upper = 0;
};
BandAlphas FullBandAlphas(std::int32_t t, std::int32_t length = rules::kMessageTicks);

// The points line: large when new, shrinking to 6, fading over its last 100 ticks.
TextLook PointsLineText(std::int32_t t, std::int32_t length = rules::kMessageTicks);

// The HUD counters with their leading zeros.
std::string ScoreText(std::int64_t shownScore);
std::string LevelText(std::int32_t level);
std::string LinesText(std::int32_t linesToNextLevel);

// The "MENU" label of the play screen: whether the pointer is over it, and its colour.
bool PointerOverMenuLabel(double menuMouseX, double menuMouseY);
Colour MenuLabelColour(bool pointerOver, std::int64_t tickCount);

// A menu item's colour: the selected item pulses red; the others run from
// green-blue low on the screen to yellow high up.
Colour MenuItemColour(bool selected, double textY, std::int64_t tickCount);

// The typed name with its blinking cursor: "_" for 10 ticks, a space for 10.
std::string NameEntryText(const std::string& playerName, std::int64_t tickCount);

// A line of the information column at height y fades in over the 60 units
// above `bottom` and out over the 60 below `top`; it is drawn only between them.
bool InfoLineShown(double y, double bottom, double top);
double InfoLineAlpha(double y, double bottom, double top);

} // namespace kk::presentation
