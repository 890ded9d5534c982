// Where a line of text stands against its x in the menu plane: the menus'
// items and every text the overlay draws.
#pragma once

namespace kk::presentation {

enum class TextAlign {
    Left = 0,   // x is the centre of the first glyph
    Centre = 1, // the line is centred on x
    Right = 2,  // x is the centre of the last glyph
};

} // namespace kk::presentation
