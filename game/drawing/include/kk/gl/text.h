// The bitmap font drawn as textured squares in the menu plane (800 x 480,
// origin at the lower left). A glyph of size s fills a square of side 2s
// centred on its point. Text is Windows-1250 bytes: a carriage return starts a
// new line 2s lower at the first column, a line feed alone does nothing, and a
// byte without a glyph draws nothing but takes its place. The caller sets the
// colour, the blending and the matrices; texturing is off again afterwards.
#pragma once

#include "kk/gl/gl_objects.h"

#include <string_view>

namespace kk::gl {

enum TextAlign : int {
    alignLeft = 0,   // x is the centre of the first glyph
    alignCentre = 1, // the line is centred on x
    alignRight = 2,  // x is the centre of the last glyph
};

void DrawGlyph(const GlObjects& gl, int glyph, double size, double y, double x);
void DrawText(const GlObjects& gl, std::string_view text, int align, double size, double y,
              double x);

} // namespace kk::gl
