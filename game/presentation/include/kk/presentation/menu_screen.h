// What the screens put in the 800 x 480 menu plane besides the scene: the
// menus' items, the title's information column, with the column's layout,
// and the key help's lines.
// The shell builds them; the drawing shows them.
#pragma once

#include "kk/colour.h"

#include <string>

namespace kk::presentation {

struct TMenuItem {
    std::string text;     // Windows-1250 bytes
    double glyphSize = 0; // half the width of a character cell
    double boxLeft = 0, boxBottom = 0, boxRight = 0, boxTop = 0;
    double textX = 0, textY = 0; // centre of the first character, centre line
    bool adjustable = false;
};

// One line of the title's information column.
struct TInfoLine {
    std::string text; // Windows-1250 bytes
    Colour colour;    // its opacity comes from where the column has scrolled it
};

// One line of the key help: what it does, and the key and the pad button it
// is played with now (either may be empty).
struct TKeyHelpLine {
    std::string what, key, pad;
};

// Layout of the title's information column, in menu units.
inline constexpr double kInfoCentreX = 590, kInfoTopY = 340, kInfoBottomY = 40;
inline constexpr double kInfoPitch = 13, kInfoGlyphSize = 6;

} // namespace kk::presentation
