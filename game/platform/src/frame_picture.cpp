#include "kk/platform/frame_picture.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace kk::platform {

std::vector<std::uint8_t> readBackBufferRgb(int width, int height) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

bool writeRgbPng(const std::vector<std::uint8_t>& bottomUpRgb, int width, int height,
                 const std::string& file, std::string& error) {
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    if (width < 1 || height < 1 || bottomUpRgb.size() < row * static_cast<std::size_t>(height)) {
        error = "no picture of that size";
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // OpenGL's rows run bottom-up, a picture's top-down.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    bottomUpRgb.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok)
        error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace kk::platform
