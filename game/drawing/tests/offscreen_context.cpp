/*
 * Reads drawn pixels back from the window's back buffer, one or a whole rectangle, so reads belong
 * before a buffer swap.
 */
#include "offscreen_context.h"

#include <GL/gl.h>

namespace kk::gl::testing {

OffscreenContext::OffscreenContext(int width, int height, int depthBits)
    : window_(width, height, depthBits), width_(width), height_(height) {
    if (window_.ok())
        glViewport(0, 0, width, height);
}

std::array<std::uint8_t, 4> OffscreenContext::readPixel(int x, int y) const {
    std::array<std::uint8_t, 4> rgba{};
    glFinish();
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

std::vector<std::uint8_t> OffscreenContext::readBackBuffer(int width, int height) {
    // Bottom row first: pixel (x, y) starts at byte (y * width + x) * 4.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glFinish();
    glReadBuffer(GL_BACK);
    // Rows must be unpadded to fit the vector; the setting outlasts this call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace kk::gl::testing
