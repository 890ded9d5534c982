// Ports of the rules engine that do nothing, for tests whose game needs no
// sound heard and no hook of the shell run: the drawing's and the camera's
// tests lay a well out by hand and read it. A test that checks
// what the rules asked of a port keeps a recording port of its own.
#pragma once

#include "kk/rules/ports.h"

#include <cstdint>

namespace kk::rules::testing {

class SilentSound final : public SoundPlayer {
public:
    void play(int, bool, double, double, double, int) override {}
};

// Ignores game over and the pause menu; the message hooks keep their own
// empty defaults.
class SilentShell final : public GameShell {
public:
    void gameOver() override {}
    void openPauseMenu() override {}
};

// Every draw gives 0: for a game that never draws, or whose test wants each
// draw to take the lowest value.
class ZeroRandom final : public RandomSource {
public:
    void seed(std::uint64_t) override {}
    std::int32_t Random(std::int32_t) override { return 0; }
    double Random() override { return 0; }
};

} // namespace kk::rules::testing
