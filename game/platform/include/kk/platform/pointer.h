// The mouse as the game's window reports it, as pure arithmetic: the pointer
// is mapped into the 800 x 480 menu plane (origin at the lower left, client
// pixels have Y downwards).
#pragma once

namespace kk::platform {

struct MenuPoint {
    double x = 0, y = 0;
};

// Client pixel (x, y) of a client area of width x height, each coordinate
// rounded to the nearest integer (halves to even). A zero size is taken as 1.
MenuPoint mapPointer(int x, int y, int width, int height);

enum class MouseButton { Left, Middle, Right, Other };

} // namespace kk::platform
