#include "kk/platform/wait_window.h"
#include "kk/platform/window_icon.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace kk::platform {

namespace {

constexpr int kWidth = 241, kHeight = 51;
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kFontPoints = 12;

void drawText(SDL_Surface* target) {
    if (TTF_Init() != 0)
        return;
    if (TTF_Font* font = TTF_OpenFont(kFontPath, kFontPoints)) {
        if (SDL_Surface* text =
                TTF_RenderUTF8_Blended(font, "Wait a moment...", SDL_Color{255, 255, 255, 255})) {
            SDL_Rect at{(kWidth - text->w) / 2, (kHeight - text->h) / 2, text->w, text->h};
            SDL_BlitSurface(text, nullptr, target, &at);
            SDL_FreeSurface(text);
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

} // namespace

WaitWindow::WaitWindow() {
    // A plain software surface: SDL would otherwise put a renderer of its own
    // behind the window surface, which costs most of a second to start and
    // takes over the current GL context.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(
        "Kostkarka", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
        SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
    if (!window_)
        return;
    giveWindowIcon(window_);
    SDL_PumpEvents();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface)
        return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    drawText(surface);
    SDL_UpdateWindowSurface(window_);
}

WaitWindow::~WaitWindow() {
    if (window_)
        SDL_DestroyWindow(window_);
}

} // namespace kk::platform
