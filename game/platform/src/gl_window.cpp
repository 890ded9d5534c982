#include "kk/platform/gl_window.h"
#include "kk/platform/window_icon.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace kk::platform {

namespace {

constexpr const char* kModeQuestion =
    "The requested fullscreen mode is not supported by\\nyour video card. Use windowed mode "
    "instead?";

void fail(shell::MessageBoxes& messages, const char* text) {
    messages.show("Error", text, shell::MessageIcon::Error);
}

// The desktop's usable area on the window's display (the first display before
// there is a window); nothing when SDL cannot tell.
std::optional<DesktopArea> usableArea(SDL_Window* window) {
    const int display = window ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0)
        return std::nullopt;
    return DesktopArea{usable.x, usable.y, usable.w, usable.h};
}

// The window is made no larger than the desktop before it is shown, so that
// it never opens across the screen's edge; its frame is known only later.
void fitToDesktop(int& w, int& h) {
    if (const auto usable = usableArea(nullptr)) {
        const WindowSize fitted = fitInside({w, h}, {usable->width, usable->height});
        w = fitted.width;
        h = fitted.height;
    }
}

// The frame the window manager has put around the shown window. A window
// manager sets it a moment after the window appears; it is waited for only
// when a frame could make the window too large, at most a quarter second
// (there may be no window manager, and so no frame).
WindowFrame windowFrame(SDL_Window* window, WindowSize configured, const DesktopArea& usable) {
    constexpr int kFrameRoom = 64; // more than any window manager's frame takes
    const bool mayNotFit = configured.width > usable.width - kFrameRoom ||
                           configured.height > usable.height - kFrameRoom;
    const Uint64 giveUp = SDL_GetTicks64() + 250;
    WindowFrame frame;
    for (;;) {
        if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom,
                                     &frame.right) != 0)
            return {};
        if (frame.top + frame.left + frame.bottom + frame.right > 0 || !mayNotFit ||
            SDL_GetTicks64() >= giveUp)
            return frame;
        SDL_Delay(5);
        SDL_PumpEvents(); // the window manager's word arrives as an event
    }
}

// The window's size as configured, before any fitting.
WindowSize configuredSize(const WindowPlan& plan) {
    return {plan.clientWidth > 0 ? plan.clientWidth : 800,
            plan.clientHeight > 0 ? plan.clientHeight : 600};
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
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // The drawing works in the drawable's pixels, so a scaled desktop gets
    // its full resolution rather than a stretched picture.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int w = configuredSize(plan).width, h = configuredSize(plan).height;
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
        fitToDesktop(w, h);
    }
    GlWindow made;
    made.window_.reset(SDL_CreateWindow("Kostkarka", x, y, w, h, flags));
    if (!made.window_) {
        fail(messages, "Cant't Find A Suitable PixelFormat.");
        return false;
    }
    SDL_Window* window = made.window();
    giveWindowIcon(window);
    if (plan.switchMode) {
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
    int depth = 0;
    if (SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth) != 0 || depth < 24) {
        fail(messages, "Can't Set The PixelFormat.");
        return false;
    }
    out = std::move(made);
    return true;
}

void fitShownWindow(const WindowPlan& plan, const GlWindow& gl) {
    SDL_Window* window = gl.window();
    if (!window || plan.switchMode || plan.borderlessOnTop)
        return;
    const auto usable = usableArea(window);
    if (!usable)
        return;
    const WindowSize configured = configuredSize(plan);
    const WindowFrame frame = windowFrame(window, configured, *usable);
    const auto placed = placeInDesktop(configured, *usable, frame);
    if (!placed)
        return;
    SDL_SetWindowSize(window, placed->size.width, placed->size.height);
    SDL_SetWindowPosition(window, placed->x, placed->y);
    const bool framed = frame.top + frame.left + frame.bottom + frame.right > 0;
    const std::string less = framed ? " less the window's frame (" +
                                          std::to_string(frame.left + frame.right) + " x " +
                                          std::to_string(frame.top + frame.bottom) + ")"
                                    : std::string();
    std::fprintf(stderr,
                 "kostkarka: a window of %d x %d does not fit the desktop's %d x %d%s; it is "
                 "shrunk to %d x %d\n",
                 configured.width, configured.height, usable->width, usable->height, less.c_str(),
                 placed->size.width, placed->size.height);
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
