// The small interfaces through which the rules reach the rest of the program:
// the one random generator, the sound player and the shell's hooks (game over,
// the pause menu, new-game housekeeping and the message lines).
// The rules never read a clock or touch a platform; whatever they need from the
// outside comes through these, so tests and the replay runner pass their own.
//
// SeededRandom is the concrete generator: a fixed, portable algorithm (not a
// standard-library distribution, whose output differs between libraries), so
// the same seed gives the same game everywhere.
#pragma once

#include <cstdint>
#include <string>

namespace kk::rules {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(std::uint64_t value) = 0;
    // A uniform integer in 0..n-1; 0 when n < 1.
    virtual std::int32_t Random(std::int32_t n) = 0;
    // A uniform real in [0, 1).
    virtual double Random() = 0;
};

// xoshiro256** seeded through splitmix64.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t value = 1) { SeededRandom::seed(value); }
    void seed(std::uint64_t value) override;
    std::int32_t Random(std::int32_t n) override;
    double Random() override;

private:
    std::uint64_t next();
    std::uint64_t s_[4] = {};
};

// The nine sound effects, by the number the player plays them by.
enum SoundNumber : int {
    soundLanding = 0,      // a block lands, cubes settle (frequency from the caller)
    soundEventWarning = 1, // a special event is coming
    soundBomb = 2,         // a bomb explodes
    soundMenu = 3,         // the menu selection or a volume slider changes
    soundPop = 4,          // a cube vanishes through the disappearing event
    soundTurn = 5,         // the falling block turns
    soundFastDrop = 6,     // fast drop
    soundLevel = 7,        // a new level; the empty-well bonus
    soundLayersFull = 8,   // full layers found
};
inline constexpr int kSoundCount = 9;

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Sound numbers 0..8; x, y, z are scene coordinates (twice the cell
    // coordinates); frequency 0 plays the sample at its own rate. A negative
    // frequency is passed on unchanged.
    virtual void play(int number, bool positioned, double x, double y, double z, int frequency) = 0;
};

class GameShell {
public:
    virtual ~GameShell() = default;
    // The well overflowed. Told at most once per game, at the end of the step
    // that ended it, so the shell may reseed the generator and restart
    // tickCount as it leaves the game without changing how the game ended.
    virtual void gameOver() = 0;
    // The player clicked the HUD's MENU label; the rules have already set
    // Game::gamePaused. Open the pause menu with its first item selected.
    virtual void openPauseMenu() = 0;
    // A new game is being set up: reset the camera values of a new game and
    // close any menu.
    virtual void newGameStarted() {}
    // Every showMessage and showPoints call, for recorders; the text is also
    // in Game::messageText / Game::pointsText.
    virtual void messageShown(const std::string& /*text*/) {}
    virtual void pointsShown(const std::string& /*text*/) {}
};

} // namespace kk::rules
