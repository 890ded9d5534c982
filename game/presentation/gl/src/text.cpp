/*
 * Draws text as textured quads from an 8 x 8 glyph sheet: DrawText moves the current matrix along
 * the line, so DrawGlyph gets the same x and y for every byte.
 */
#include "kk/gl/text.h"

#include "kk/presentation/glyphs.h"

namespace kk::gl {

void DrawGlyph(const GlObjects& gl, int glyph, double size, double y, double x) {
    BindTexture(gl, textureFont);
    // Sheet rows are counted from the top of the picture, which is v = 1.
    const double u = (glyph % 8) / 8.0;
    // Integer division gives the row: glyph 10 is row 1, column 2, so u = 0.25 and v = 0.75, the
    // cell's lower edge.
    const double v = 1 - (glyph / 8) / 8.0 - 1 / 8.0;
    const double step = 1 / 8.0;
    glBegin(GL_QUADS);
    glTexCoord2d(u, v);
    glVertex2d(x - size, y - size);
    glTexCoord2d(u + step, v);
    glVertex2d(x + size, y - size);
    glTexCoord2d(u + step, v + step);
    glVertex2d(x + size, y + size);
    glTexCoord2d(u, v + step);
    glVertex2d(x - size, y + size);
    glEnd();
    DisableTexturing();
}

void DrawText(const GlObjects& gl, std::string_view text, int align, double size, double y,
              double x) {
    // Every byte counts towards the width, line breaks included.
    const double n = static_cast<double>(text.size());
    // Three bytes at size 6, centred, start at x - 12, right-aligned at x - 24.
    if (align == alignCentre)
        x -= size * (n - 1);
    else if (align == alignRight)
        x -= 2 * size * (n - 1);
    glPushMatrix();
    double advance = 0;
    for (const char ch : text) {
        const auto byte = static_cast<std::uint8_t>(ch);
        const int glyph = presentation::GlyphIndex(byte);
        if (glyph != presentation::kNoGlyph)
            DrawGlyph(gl, glyph, size, y, x);
        if (byte == 10)
            continue;
        glTranslated(2 * size, 0, 0);
        advance += 2 * size;
        // The advance already includes this byte's own cell, so stepping back by it returns
        // exactly to the line's start.
        if (byte == 13) {
            glTranslated(-advance, -2 * size, 0);
            advance = 0;
        }
    }
    glPopMatrix();
}

} // namespace kk::gl
