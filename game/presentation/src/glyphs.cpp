/*
 * Maps a Windows-1250 byte to the index of its glyph through a table built at compile time, with
 * capital and small letters sharing one glyph.
 */
#include "kk/presentation/glyphs.h"

#include <array>

namespace kk::presentation {

namespace {

constexpr std::array<int, 256> buildGlyphTable() {
    std::array<int, 256> table{};
    // Has to come first: 0 is the glyph of the digit 0, so an untouched entry would show as that
    // digit.
    for (int& g : table)
        g = kNoGlyph;
    for (int d = 0; d < 10; ++d)
        table['0' + d] = d;
    for (int l = 0; l < 26; ++l) {
        table['A' + l] = 10 + l;
        table['a' + l] = 10 + l;
    }
    const char punctuation[] = {'.', ':', ',', '?', '!'};
    for (int i = 0; i < 5; ++i)
        table[static_cast<unsigned char>(punctuation[i])] = 36 + i;
    // Windows-1250 capital and small of Ą Ć Ę Ł Ń Ó Ś Ź Ż.
    const std::uint8_t polish[9][2] = {{0xA5, 0xB9}, {0xC6, 0xE6}, {0xCA, 0xEA},
                                       {0xA3, 0xB3}, {0xD1, 0xF1}, {0xD3, 0xF3},
                                       {0x8C, 0x9C}, {0x8F, 0x9F}, {0xAF, 0xBF}};
    for (int i = 0; i < 9; ++i) {
        // Follows on from the punctuation, which ends at 40; these nine letters take 41 to 49 and
        // the remaining signs 50 to 63.
        table[polish[i][0]] = 41 + i;
        table[polish[i][1]] = 41 + i;
    }
    const char rest[] = {'-', '/', '@', '+', '=', '(', ')', '[', ']', '\\', '\'', ';', '`', '_'};
    for (int i = 0; i < 14; ++i)
        table[static_cast<unsigned char>(rest[i])] = 50 + i;
    return table;
}

constexpr std::array<int, 256> kGlyphTable = buildGlyphTable();

} // namespace

int GlyphIndex(std::uint8_t c) {
    return kGlyphTable[c];
}

} // namespace kk::presentation
