// Gives a window of the game the program's icon, read from the data folder
// (the current directory is the program folder). Without the file, or when it
// cannot be read, the window keeps the desktop's default icon: a missing
// picture is no reason to stop the game.
#pragma once

struct SDL_Window;

namespace kk::platform {

void giveWindowIcon(SDL_Window* window);

} // namespace kk::platform
