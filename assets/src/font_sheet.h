// The font sheet font.tga: 64 glyphs on an 8 x 8 grid, glyph g in column g mod 8
// and row g div 8 counted from the top. Digits 0-9, letters A-Z, then
// . : , ? ! and the Polish capitals Ą Ć Ę Ł Ń Ó Ś Ź Ż, then - / @ + = ( ) [ ]
// \ ' ; ` _. White glyphs with a dark rim on a transparent ground, so the text
// colour the game sets shows and the text stays legible over the scene.
#pragma once

#include "canvas.h"

namespace kk::assets {

inline constexpr int kFontCell = 32; // texels per glyph cell
inline constexpr int kFontSheetSize = 8 * kFontCell;

Canvas paintFontSheet();

// Whether the body of glyph g (0..63) has a dot at column col (0..4), row row
// (0..6, from the top). The title logo builds its letters from the same design.
bool glyphDot(int glyph, int col, int row);

} // namespace kk::assets
