// A hidden window with a current OpenGL compatibility context for tests,
// made with SDL's offscreen driver (no display needed; Mesa renders in
// software). Tests read pixels back with readPixel after glFinish.
#pragma once

#include "kk/offscreen/offscreen_window.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kk::gl::testing {

class OffscreenContext {
public:
    OffscreenContext(int width, int height, int depthBits = 24);
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // False with a reason when no context could be made.
    bool ok() const { return window_.ok(); }
    const std::string& error() const { return window_.error(); }
    int width() const { return width_; }
    int height() const { return height_; }

    // RGBA of the pixel at (x, y), origin at the lower left (GL window
    // coordinates), from the back buffer after glFinish.
    std::array<std::uint8_t, 4> readPixel(int x, int y) const;
    // RGBA of the lower-left width x height pixels of the current context's
    // back buffer, bottom row first, after glFinish.
    static std::vector<std::uint8_t> readBackBuffer(int width, int height);

private:
    offscreen::OffscreenWindow window_;
    int width_, height_;
};

} // namespace kk::gl::testing
