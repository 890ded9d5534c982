/*
 * Turns the player's settings into a window plan, and the plan into an SDL window with a current
 * OpenGL context. chooseDisplayMode comes first, since it settles with the player what happens
 * when the wanted mode is missing; createGlWindow then acts on the plan without asking again. The
 * new window and context are built in a local owner and reach the caller only after the last check
 * has passed. restoreNormalWindow later takes such a window out of its fullscreen state.
 */
#include "kk/platform/gl_window.h"
#include "kk/platform/window_icon.h"

#include <SDL.h>

#include <cstdio>
#include <utility>

namespace kk::platform {

namespace {

constexpr const char* kModeQuestion =
    "The requested fullscreen mode is not supported by\\nyour video card. Use windowed mode "
    "instead?";

void fail(shell::MessageBoxes& messages, const char* text) {
    messages.show("Error", text, shell::MessageIcon::Error);
}

// A window larger than the desktop's usable area is shrunk into it, its
// aspect kept, and placed in its middle; the player is told once. The
// configured size stays in the settings for a larger desktop another day.
void fitToDesktop(int& x, int& y, int& w, int& h) {
    SDL_Rect usable{};
    // Without known bounds there is nothing to fit into, so the size and the centred position stay
    // as they were.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return;
    const WindowSize fitted = fitInside({w, h}, {usable.w, usable.h});
    if (fitted == WindowSize{w, h})
        return;
    std::fprintf(stderr,
                 "kostkarka: a window of %d x %d does not fit the desktop's %d x %d; it is "
                 "shrunk to %d x %d\n",
                 w, h, usable.w, usable.h, fitted.width, fitted.height);
    w = fitted.width;
    h = fitted.height;
    // The usable area need not start at 0: with usable.x 60, a usable width of 1860 and a fitted
    // width of 1260, x becomes 60 + 300 = 360.
    x = usable.x + (usable.w - w) / 2;
    y = usable.y + (usable.h - h) / 2;
}

} // namespace

bool chooseDisplayMode(const TSettings& settings, shell::MessageBoxes& messages, WindowPlan& plan) {
    plan = {};
    plan.fullScreenActive = settings.fullScreen != 0;
    plan.clientWidth = settings.screenWidth;
    plan.clientHeight = settings.screenHeight;
    if (settings.fullScreen == 0)
        return true;
    plan.mode = {settings.screenWidth, settings.screenHeight, settings.colourDepth,
                 settings.refreshRate};
    // Size, colour depth and refresh rate all go into the lookup; only a mode found here is
    // switched to.
    plan.switchMode = modeAvailable(listDisplayModes(), plan.mode);
    if (!plan.switchMode) {
        if (!messages.askYesNo("Wiro GL", kModeQuestion, shell::MessageIcon::Warning)) {
            messages.show("ERROR", "Program will now close.", shell::MessageIcon::Error);
            return false;
        }
        plan.fullScreenActive = false;
    }
    // Set for a supported mode too, but createGlWindow tests switchMode first, so this takes
    // effect only after the player has accepted the fallback: the window then covers the display
    // in its current mode.
    plan.borderlessOnTop = true;
    return true;
}

bool createGlWindow(const WindowPlan& plan, shell::MessageBoxes& messages, GlWindow& out) {
    // SDL reads these attributes when the window and context are created, so they have to be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // The window starts hidden, so the icon and the display mode are set before it can be seen.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int w = plan.clientWidth > 0 ? plan.clientWidth : 800;
    int h = plan.clientHeight > 0 ? plan.clientHeight : 600;
    if (plan.switchMode) {
        flags |= SDL_WINDOW_FULLSCREEN;
    } else if (plan.borderlessOnTop) {
        // Covering the display in its current mode, as a maximised form would.
        SDL_Rect bounds{0, 0, w, h};
        SDL_GetDisplayBounds(0, &bounds);
        x = bounds.x;
        y = bounds.y;
        w = bounds.w;
        h = bounds.h;
        flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP;
    } else {
        fitToDesktop(x, y, w, h);
    }
    // Owns the window and then the context, so the early returns below free whatever exists by
    // then and leave out untouched.
    GlWindow made;
    made.window_.reset(SDL_CreateWindow("Kostkarka", x, y, w, h, flags));
    if (!made.window_) {
        fail(messages, "Cant't Find A Suitable PixelFormat.");
        return false;
    }
    SDL_Window* window = made.window();
    giveWindowIcon(window);
    if (plan.switchMode) {
        // The format stays 0, which leaves the pixel format to SDL; the plan's colour depth is not
        // passed on. If SDL finds no close mode, the window keeps its default one.
        SDL_DisplayMode mode{};
        mode.w = plan.mode.width;
        mode.h = plan.mode.height;
        mode.refresh_rate = plan.mode.refreshRate;
        SDL_DisplayMode closest{};
        if (SDL_GetClosestDisplayMode(0, &mode, &closest))
            SDL_SetWindowDisplayMode(window, &closest);
    }
    made.context_.reset(SDL_GL_CreateContext(window));
    if (!made.context_) {
        fail(messages, "Can't Create A GL Rendering Context.");
        return false;
    }
    if (SDL_GL_MakeCurrent(window, made.context()) != 0) {
        fail(messages, "Can't activate GLRC.");
        return false;
    }
    // The depth size asked for above is only a request. What was granted can be read only from a
    // current context, hence the order; a 16-bit depth buffer, for example, is refused here.
    int depth = 0;
    if (SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth) != 0 || depth < 24) {
        fail(messages, "Can't Set The PixelFormat.");
        return false;
    }
    out = std::move(made);
    return true;
}

void GlWindow::WindowDestroyer::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void GlWindow::ContextDeleter::operator()(void* context) const {
    SDL_GL_DeleteContext(context);
}

// Undoes real fullscreen as well as the borderless, on-top form, without asking which was used,
// and brings the cursor back. Does nothing when there is no window.
void restoreNormalWindow(const GlWindow& gl) {
    SDL_Window* window = gl.window();
    if (!window)
        return;
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_RestoreWindow(window);
    SDL_ShowCursor(SDL_ENABLE);
}

} // namespace kk::platform
