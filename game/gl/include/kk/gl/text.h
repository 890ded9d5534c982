// The bitmap font drawn as textured squares in the menu plane (800 x 480,
// origin at the lower left). A glyph of size s fills a square of side 2s
// centred on its point. Text is Windows-1250 bytes: a carriage return starts a
// new line 2s lower at the first column, a line feed alone does nothing, and a
// byte without a glyph draws nothing but takes its place. The caller sets the
// colour, the blending and the matrices; texturing is off again afterwards.
#pragma once

#include "kk/gl/gl_objects.h"

#include "kk/presentation/text_align.h"

#include <string_view>

namespace kk::gl {

using presentation::TextAlign;

void DrawGlyph(const GlObjects& gl, int glyph, double size, double y, double x);
void DrawText(const GlObjects& gl, std::string_view text, TextAlign align, double size, double y,
              double x);

} // namespace kk::gl
