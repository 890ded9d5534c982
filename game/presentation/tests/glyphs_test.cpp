/*
 * Pins the mapping from a byte of text to a glyph index, or to kNoGlyph for bytes outside the
 * sheet. One test lists chosen bytes with their exact indices, the other sweeps all 256 byte
 * values and collects what comes back, so together they fix both the order of the sheet and its
 * completeness.
 */
#include "kk/presentation/glyphs.h"

#include <gtest/gtest.h>

#include <set>

namespace kk::presentation {
namespace {

TEST(GlyphIndex, MapsBytesToTheSheet) {
    const struct {
        std::uint8_t byte;
        int glyph;
    } cases[] = {
        {'0', 0},       {'9', 9},         {'A', 10},       {'a', 10},       {'Z', 35},
        {'z', 35},      {'.', 36},        {':', 37},       {',', 38},       {'?', 39},
        {'!', 40},      {0xA5, 41},       {0xB9, 41},      {0xA3, 44},      {0xB3, 44},
        {0x8C, 47},     {0x9F, 48},       {0xAF, 49},      {0xBF, 49},      {'-', 50},
        {'/', 51},      {'@', 52},        {'+', 53},       {'=', 54},       {'(', 55},
        {')', 56},      {'[', 57},        {']', 58},       {'\\', 59},      {'\'', 60},
        {';', 61},      {'`', 62},        {'_', 63},       {' ', kNoGlyph}, {13, kNoGlyph},
        {10, kNoGlyph}, {0xC9, kNoGlyph}, {'"', kNoGlyph}, {0, kNoGlyph},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlyphIndex(c.byte), c.glyph) << "byte " << int(c.byte);
}

TEST(GlyphIndex, EveryGlyphOfTheSheetIsReachable) {
    std::set<int> reached;
    for (int b = 0; b < 256; ++b) {
        const int g = GlyphIndex(static_cast<std::uint8_t>(b));
        if (g != kNoGlyph) {
            EXPECT_GE(g, 0);
            EXPECT_LT(g, kGlyphCount);
            reached.insert(g);
        }
    }
    // The set drops repeats, such as 'A' and 'a' both giving 10. With indices held to
    // 0..kGlyphCount - 1 above, this size is reached only if no index is left out.
    EXPECT_EQ(reached.size(), static_cast<std::size_t>(kGlyphCount));
}

} // namespace
} // namespace kk::presentation
