// The mouse as the game's window reports it, as pure arithmetic: the pointer
// is mapped into the 800 x 480 menu plane (origin at the lower left, client
// pixels have Y downwards), and a button going down sets its click flag. The
// flags are cleared only at the end of a tick, so a click between two ticks is
// seen by exactly one tick, and two clicks between two ticks count as one.
#pragma once

#include "kk/shell/menu_model.h"

namespace kk::platform {

struct MenuPoint {
    double x = 0, y = 0;
};

// Client pixel (x, y) of a client area of width x height, each coordinate
// rounded to the nearest integer (halves to even). A zero size is taken as 1.
MenuPoint mapPointer(int x, int y, int width, int height);

enum class MouseButton { Left, Middle, Right, Other };

// A button went down: the left sets leftClicked, the right rightClicked;
// others do nothing.
void buttonDown(MenuState& menu, MouseButton button);

// The pointer moved to client pixel (x, y).
void pointerMoved(MenuState& menu, int x, int y, int width, int height);

} // namespace kk::platform
