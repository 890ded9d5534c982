// The sky's turn as the well's view draws it. The sky turns a little every
// tick, so a picture of the well that holds the sky could never be kept from
// one frame to the next. During a game the sky therefore turns in steps that
// move no point of it by a whole pixel on the screen (at most 0.9 of one): a player cannot see the
// step, and between two steps the picture is the same. The step depends on
// how large the sky appears in the view (the camera and the viewport), and is
// a power of two degrees, so that it stays the same while the view does.
// Internal to the GL library.
#pragma once

#include "kk/gl/cube_order.h"

#include <array>

namespace kk::gl {

struct SkyPlacement {
    std::array<double, 3> centre{}; // the middle of the well
    double radius = 0;              // the sphere's radius after the view's scale
};

// The largest step of the sky's phase (degrees) that moves no point of the
// sphere inside the viewport (x, y, width, height) by a pixel or more, under
// `view`'s matrices; 0 when the sky cannot be seen.
double skyPhaseStep(const ViewMatrices& view, const std::array<int, 4>& viewport,
                    const SkyPlacement& sky, double phase);

// The phase drawn: `phase` rounded down to a whole number of steps (itself
// when the step is 0).
double steppedSkyPhase(double phase, double step);

} // namespace kk::gl
