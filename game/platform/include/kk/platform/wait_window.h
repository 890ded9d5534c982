// The small window shown while the game loads: borderless, on top of other
// windows, centred, 241 x 51, "Wait a moment..." in white bold letters on
// black. The letters come from DejaVu Sans Bold through SDL2_ttf; without the
// font the window stays plain black. It is drawn once when made and goes away when destroyed.
#pragma once

struct SDL_Window;

namespace kk::platform {

class WaitWindow {
public:
    WaitWindow();
    ~WaitWindow();
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;

    SDL_Window* window() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
};

} // namespace kk::platform
