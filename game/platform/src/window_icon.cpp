/*
 * Sets a window's icon from the picture in the shipped data folder; without a window or a readable
 * picture it changes nothing.
 */
#include "kk/platform/window_icon.h"

#include "kk/program_folder.h"
#include "kk/window_icon.h"

#include <SDL.h>
#include <SDL_image.h>

namespace kk::platform {

void giveWindowIcon(SDL_Window* window) {
    if (!window)
        return;
    const auto file = shippedDataFolder(currentFolderEnvironment()) / kWindowIconFile;
    if (SDL_Surface* icon = IMG_Load(file.c_str())) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

} // namespace kk::platform
