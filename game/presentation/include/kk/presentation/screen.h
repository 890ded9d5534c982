// Which screen the game program shows: the title with its new-game menu, the
// title with the options menu, a game in play, a game paused under the pause
// menu, or the game-over screen. The shell moves between them; the drawing
// and the cameras read the value to choose what a frame shows.
#pragma once

namespace kk::presentation {

enum class Screen { title, options, playing, paused, gameOver, theatre };

// A game's well is up and the game's camera drives the view (also while
// paused: the well stays behind the pause menu).
constexpr bool inGame(Screen screen) {
    return screen == Screen::playing || screen == Screen::paused;
}

} // namespace kk::presentation
