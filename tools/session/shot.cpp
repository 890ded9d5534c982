#include "shot.h"

#include "kk/gl/frame.h"
#include "kk/gl/gl_objects.h"
#include "kk/gl/offscreen_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <iostream>
#include <vector>

namespace kk::session {

namespace {

// Mipmap failures are reported and drawing goes on, as in the game.
class StderrMessages final : public shell::MessageBoxes {
public:
    void show(const std::string& caption, const std::string& text, shell::MessageIcon) override {
        std::cerr << caption << ": " << text << "\n";
    }
    bool askYesNo(const std::string&, const std::string&, shell::MessageIcon) override {
        return false;
    }
};

bool savePng(const std::vector<std::uint8_t>& rgb, int width, int height, const std::string& file,
             std::string& error) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    // OpenGL's rows run bottom-up, a picture's top-down.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    rgb.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok)
        error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace

int writeShot(const shell::Program& program, const std::string& file, int width, int height,
              std::string& error) {
    if (width < 1 || height < 1) {
        error = "kostkarka-session: the picture needs a size of at least 1 x 1";
        return 2;
    }
    gl::OffscreenWindow window(width, height);
    if (!window.ok()) {
        error = "kostkarka-session: no OpenGL context for the screenshot: " + window.error();
        return 2;
    }
    StderrMessages messages;
    gl::GlObjects objects;
    if (auto failure = gl::LoadTextures(objects, messages)) {
        error = "kostkarka-session: " + failure->message;
        return 2;
    }
    if (auto failure = gl::LoadModelSlots(objects)) {
        error = "kostkarka-session: " + failure->message;
        return 2;
    }
    presentation::TViewLayout layout;
    gl::SetStateAfterLoading();
    gl::InitGL(layout, width, height);
    gl::BuildDisplayLists(objects, program.settings.blocksLook);

    const gl::FrameContext frame{program, objects, layout};
    gl::Renderer renderer;
    renderer.RenderFrame(frame);
    glFinish();

    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::string reason;
    if (!savePng(rgb, width, height, file, reason)) {
        error = "kostkarka-session: cannot write " + file + ": " + reason;
        return 2;
    }
    return 0;
}

} // namespace kk::session
