// The screen layout every frame uses: the projection parameters of the
// perspective views and the four rectangles of the client area (OpenGL window
// coordinates, origin at the lower left). The well is drawn in mainRect during
// play; the small well, the next-block preview and the height gauge sit on the
// left. Corners are the products truncated towards zero.
#pragma once

#include <cstdint>

namespace kk::presentation {

struct TScreenRect {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t width() const { return x2 - x1; }
    std::int32_t height() const { return y2 - y1; }
    bool operator==(const TScreenRect&) const = default;
};

struct TViewLayout {
    double fovY = 60;
    double aspect = 1;
    double zNear = 0.2;
    double zFar = 1000;
    TScreenRect fullRect;
    TScreenRect mainRect;
    TScreenRect smallWellRect;
    TScreenRect previewRect;
    TScreenRect gaugeRect;
};

// A height of 0 or below is taken as 1, as a resize to nothing would be.
TViewLayout ComputeViewLayout(int width, int height);

} // namespace kk::presentation
