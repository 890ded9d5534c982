#include "kk/platform/video_start.h"

#include <SDL.h>

#include <string>

namespace kk::platform {

namespace {

bool showsNothing(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy";
}

} // namespace

bool videoDriverUsable(const char* chosen, const char* requested) {
    if (!chosen)
        return false;
    const std::string driver = chosen;
    if (!showsNothing(driver))
        return true;
    const std::string list = requested ? requested : "";
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver.c_str()) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

Expected<void, std::string> startVideo(const std::optional<std::string>& requestedDriver) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return unexpected(std::string("no display could be opened: ") + SDL_GetError());
    const char* chosen = SDL_GetCurrentVideoDriver();
    if (!videoDriverUsable(chosen, requestedDriver ? requestedDriver->c_str() : nullptr)) {
        SDL_Quit();
        return unexpected(
            std::string("no display could be opened (is DISPLAY or WAYLAND_DISPLAY set?)"));
    }
    return {};
}

} // namespace kk::platform
