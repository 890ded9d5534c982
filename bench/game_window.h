// The game's window for the benchmarks, made by the game's own window code on
// SDL's X11 driver, so its buffer formats are the game's (an X window's depth
// buffer is not an offscreen one's). Needs an X server.
#pragma once

#include "kk/platform/gl_window.h"
#include "scene_fixture.h"

#include <SDL.h>

#include <string>

namespace kk::bench {

struct GameWindow {
    kk::platform::GlWindow window;
    bool videoStarted = false;

    bool open(int width, int height, std::string& error) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return false;
        }
        videoStarted = true;
        kk::gl::testing::RecordingMessages messages;
        kk::platform::WindowPlan plan;
        plan.clientWidth = width;
        plan.clientHeight = height;
        if (!kk::platform::createGlWindow(plan, messages, window)) {
            error = messages.shown.empty() ? SDL_GetError() : messages.shown.back();
            return false;
        }
        SDL_GL_SetSwapInterval(1);
        SDL_ShowWindow(window.window());
        return true;
    }
    ~GameWindow() {
        window = {}; // before the video subsystem it lives in
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

} // namespace kk::bench
