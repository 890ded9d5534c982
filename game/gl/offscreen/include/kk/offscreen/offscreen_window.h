// A hidden window on SDL's offscreen driver with a current OpenGL
// compatibility context (double-buffered, 24-bit depth unless asked for
// another, 8-bit channels): no
// display is needed, Mesa draws in software. The session runner's screenshots
// and the GL tests draw into it.
#pragma once

#include <string>

struct SDL_Window;

namespace kk::offscreen {

class OffscreenWindow {
public:
    OffscreenWindow(int width, int height, int depthBits = 24);
    ~OffscreenWindow();
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    // False with SDL's reason when no context could be made.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool ok_ = false;
    std::string error_;
};

} // namespace kk::offscreen
