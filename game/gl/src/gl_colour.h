// Colours handed to OpenGL: as the current colour, and as the four floats a
// material takes. Internal to the GL library.
//
// A material is kept in GL's own floats from the moment the drawing makes it,
// so two materials compare equal exactly when GL would hold the same state.
// (Kept as doubles rounded to float instead, GCC 12 at -O2 drops the rounding
// of neighbouring components.)
#pragma once

#include "kk/colour.h"

#include <GL/gl.h>

#include <array>

namespace kk::gl {

using GlColour = std::array<GLfloat, 4>;

// Each component rounded to the nearest float.
inline GlColour glColour(const Colour& c) {
    return {static_cast<GLfloat>(c.red), static_cast<GLfloat>(c.green),
            static_cast<GLfloat>(c.blue), static_cast<GLfloat>(c.alpha)};
}

inline void setColour(const Colour& c) {
    glColor4d(c.red, c.green, c.blue, c.alpha);
}

} // namespace kk::gl
