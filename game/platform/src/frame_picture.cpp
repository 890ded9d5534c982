/*
 * Saves the current GL context's back buffer as a PNG; call it before the buffers are swapped.
 */
#include "kk/platform/frame_picture.h"

#include "kk/png_file.h"

#include <GL/gl.h>

namespace kk::platform {

std::vector<std::uint8_t> readBackBufferRgb(int width, int height) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    // The default alignment of 4 would pad 5-pixel rows from 15 to 16 bytes and overrun the
    // vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

Expected<void, std::string> writeBackBufferPng(int width, int height, const std::string& file) {
    // Cast to size_t, a negative width would ask for a huge buffer.
    if (width < 1 || height < 1)
        return unexpected(std::string("no picture of that size"));
    const std::vector<std::uint8_t> rgb = readBackBufferRgb(width, height);
    return writePngFile(file, {rgb, width, height, 3, true});
}

} // namespace kk::platform
