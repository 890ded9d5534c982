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
    // An unset variable becomes an empty list, which names no driver.
    const std::string list = requested ? requested : "";
    std::size_t start = 0;
    while (start <= list.size()) {
        // The min turns "no more commas" into the end of the list. For "x11,offscreen" the items
        // are 0 to 3 and 4 to 13; start then becomes 14, past the size of 13, and the loop ends.
        const std::size_t end = std::min(list.find(',', start), list.size());
        if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver.c_str()) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

Expected<void, std::string> startVideo(const std::optional<std::string>& requestedDriver) {
    // The Wayland app_id, by which a shell matches the windows to the menu
    // entry and its icon. SDL reads it from the environment when its video
    // starts; a value the user set stays. (X11 keeps the program's name as
    // the window class, which the entry's StartupWMClass names.)
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.kostkarka.Kostkarka", 0);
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
