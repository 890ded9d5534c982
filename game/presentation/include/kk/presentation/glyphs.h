// The bitmap font's glyph table: which of the 64 glyphs of the font sheet a
// byte of Windows-1250 text draws. Digits 0-9 are glyphs 0-9, letters 10-35
// (a lower-case letter draws its capital), then punctuation and the nine
// Polish letters (capital and small share one glyph). A byte without a glyph,
// the space included, draws nothing but still takes its place in a line.
#pragma once

#include <cstdint>

namespace kk::presentation {

inline constexpr int kNoGlyph = -1;
inline constexpr int kGlyphCount = 64;

// The glyph of byte `c` (0..63), or kNoGlyph.
int GlyphIndex(std::uint8_t c);

} // namespace kk::presentation
