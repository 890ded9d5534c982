#include "kk/gl/text.h"

#include "kk/presentation/glyphs.h"

namespace kk::gl {

namespace {

// One glyph's square, inside a glBegin(GL_QUADS).
void emitGlyph(int glyph, double size, double y, double x) {
    // Sheet rows are counted from the top of the picture, which is v = 1.
    const double u = (glyph % 8) / 8.0;
    const double v = 1 - (glyph / 8) / 8.0 - 1 / 8.0;
    const double step = 1 / 8.0;
    glTexCoord2d(u, v);
    glVertex2d(x - size, y - size);
    glTexCoord2d(u + step, v);
    glVertex2d(x + size, y - size);
    glTexCoord2d(u + step, v + step);
    glVertex2d(x + size, y + size);
    glTexCoord2d(u, v + step);
    glVertex2d(x - size, y + size);
}

} // namespace

void DrawGlyph(const GlObjects& gl, int glyph, double size, double y, double x) {
    BindTexture(gl, textureFont);
    glBegin(GL_QUADS);
    emitGlyph(glyph, size, y, x);
    glEnd();
    DisableTexturing();
}

void DrawText(const GlObjects& gl, std::string_view text, TextAlign align, double size, double y,
              double x) {
    // Every byte counts towards the width, line breaks included.
    const double n = static_cast<double>(text.size());
    if (align == TextAlign::Centre)
        x -= size * (n - 1);
    else if (align == TextAlign::Right)
        x -= 2 * size * (n - 1);
    // One texture bind and one batch for the whole text: a glyph at a time
    // would cost the renderer a draw and a state check per letter.
    BindTexture(gl, textureFont);
    glBegin(GL_QUADS);
    double advance = 0, lineDrop = 0;
    for (const char ch : text) {
        const auto byte = static_cast<std::uint8_t>(ch);
        const int glyph = presentation::GlyphIndex(byte);
        if (glyph != presentation::kNoGlyph)
            emitGlyph(glyph, size, y - lineDrop, x + advance);
        if (byte == 10)
            continue;
        advance += 2 * size;
        if (byte == 13) {
            advance = 0;
            lineDrop += 2 * size;
        }
    }
    glEnd();
    DisableTexturing();
}

} // namespace kk::gl
