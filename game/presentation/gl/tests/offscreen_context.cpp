/*
 * Opens a window to draw in, with the viewport covering it, and reads single pixels back.
 */
#include "offscreen_context.h"

#include <GL/gl.h>

namespace kk::gl::testing {

OffscreenContext::OffscreenContext(int width, int height)
    : window_(width, height), width_(width), height_(height) {
    if (window_.ok())
        glViewport(0, 0, width, height);
}

std::array<std::uint8_t, 4> OffscreenContext::readPixel(int x, int y) const {
    std::array<std::uint8_t, 4> rgba{};
    glFinish();
    // Drawing lands in the back buffer until a swap, so pixels are read there.
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

} // namespace kk::gl::testing
