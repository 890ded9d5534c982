/*
 * Construction goes from SDL's video subsystem through the GL attributes and the hidden window to
 * the context; if the subsystem, window or context fails, SDL's message is kept and ok_ stays
 * false. The destructor undoes, in reverse, just the steps that succeeded, so a half-made window
 * is cleaned up too.
 */
#include "kk/offscreen/offscreen_window.h"

#include <SDL.h>

namespace kk::offscreen {

OffscreenWindow::OffscreenWindow(int width, int height, int depthBits) {
    // Force the driver: without it SDL would pick a display when one is set.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    videoStarted_ = true;
    // The attributes have to be set before SDL_CreateWindow, which uses them to choose the
    // window's pixel format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    window_ =
        SDL_CreateWindow("kostkarka", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        error_ = SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) {
        error_ = SDL_GetError();
        return;
    }
    ok_ = true;
}

OffscreenWindow::~OffscreenWindow() {
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace kk::offscreen
