// A colour: red, green, blue and opacity, each from 0 to 1. The rules draw the
// layers' colours and the scene's tint in it, the screens give their texts
// one, and the drawing hands them on to OpenGL.
//
// The components are doubles, the precision the rules and the screens compute
// in; the drawing rounds a colour to OpenGL's floats where it makes a material
// of it.
#pragma once

namespace kk {

struct Colour {
    double red = 0, green = 0, blue = 0;
    double alpha = 1;

    bool operator==(const Colour&) const = default;

    // Channel k of red, green and blue (k = 0, 1, 2), for the work that treats
    // the three alike and in that order. Opacity is never one of them.
    double& operator[](int k) { return k == 0 ? red : k == 1 ? green : blue; }
    double operator[](int k) const { return k == 0 ? red : k == 1 ? green : blue; }
};

// The number of channels operator[] reaches.
inline constexpr int kColourChannels = 3;

} // namespace kk
