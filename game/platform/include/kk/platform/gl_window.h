// The game's main window and its OpenGL context on SDL2, made in the two
// steps of SetupGLWindow: first the display mode and the window's style, then
// the window with its double-buffered compatibility context (RGBA, a 24-bit
// depth buffer or better).
//
// Full screen is asked for only when the display lists exactly the configured
// mode (SDL would silently pick the closest one otherwise); when it does not,
// the player is asked whether to play in a window instead. A window that
// takes the fallback is still borderless, covers the display and stays on top,
// but the display keeps its mode and fullScreenActive is off.
//
// Each fatal failure has already shown its message when the step returns
// false; the program then ends with exit code 0 without loading anything.
#pragma once

#include "kk/platform/display_mode.h"
#include "kk/settings.h"
#include "kk/shell/ports.h"

#include <memory>
#include <utility>

struct SDL_Window;

namespace kk::platform {

struct WindowPlan {
    bool fullScreenActive = false;
    bool switchMode = false;               // a real full-screen mode change
    bool borderlessOnTop = false;          // full-screen style (also after the fallback)
    DisplayMode mode;                      // the mode to switch to
    int clientWidth = 0, clientHeight = 0; // the window's size otherwise
};

// Step one. False when the player refused the fallback (the program ends).
bool chooseDisplayMode(const TSettings& settings, shell::MessageBoxes& messages, WindowPlan& plan);

// The game's window and its OpenGL context, owned: the context goes first,
// then the window. Declared before everything that draws, so that whatever
// still holds GL names frees them while the context is alive.
class GlWindow {
public:
    GlWindow() = default;
    GlWindow(GlWindow&&) noexcept = default;
    // The context this one held goes before its window, as at the end.
    GlWindow& operator=(GlWindow&& other) noexcept {
        context_ = std::move(other.context_);
        window_ = std::move(other.window_);
        return *this;
    }

    SDL_Window* window() const { return window_.get(); }
    void* context() const { return context_.get(); } // SDL_GLContext
    explicit operator bool() const { return context_ != nullptr; }

private:
    friend bool createGlWindow(const WindowPlan&, shell::MessageBoxes&, GlWindow&);
    struct WindowDestroyer {
        void operator()(SDL_Window* window) const;
    };
    struct ContextDeleter {
        void operator()(void* context) const;
    };
    std::unique_ptr<SDL_Window, WindowDestroyer> window_;
    std::unique_ptr<void, ContextDeleter> context_;
};

// Step two: the window, hidden until start-up ends, and its current context,
// made into `out` (left empty on failure).
bool createGlWindow(const WindowPlan& plan, shell::MessageBoxes& messages, GlWindow& out);

// Once the window is shown and the window manager's frame around it known: a
// plain window that does not fit the desktop's usable area with its frame is
// made smaller, its aspect kept, and moved into the area's middle; the player
// is told once on stderr. The settings keep the configured size.
void fitShownWindow(const WindowPlan& plan, const GlWindow& window);

// The close sequence's first step when full screen was active: a normal window
// again, with its border, not maximised, and the cursor shown.
void restoreNormalWindow(const GlWindow& window);

} // namespace kk::platform
