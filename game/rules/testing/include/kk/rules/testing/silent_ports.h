// Ports of the rules engine that do nothing, for tests whose game needs no
// sound heard, no hook of the shell run and no key held: the drawing's and
// the camera's tests lay a well out by hand and read it. A test that checks
// what the rules asked of a port keeps a recording port of its own.
#pragma once

#include "kk/rules/action_queries.h"
#include "kk/rules/ports.h"

#include <cstdint>

namespace kk::rules::testing {

class SilentSound final : public SoundPlayer {
public:
    void play(int, bool, double, double, double, int) override {}
};

// Ignores game over, the pause menu and the camera step; the message hooks
// keep their own empty defaults.
class SilentShell final : public GameShell {
public:
    void gameOver() override {}
    void openPauseMenu() override {}
    void cameraStep() override {}
};

// Every draw gives 0: for a game that never draws, or whose test wants each
// draw to take the lowest value.
class ZeroRandom final : public RandomSource {
public:
    void seed(std::uint64_t) override {}
    std::int32_t Random(std::int32_t) override { return 0; }
    double Random() override { return 0; }
};

// No action and no key is ever held.
class NoActions final : public ActionQueries {
public:
    bool held(int) const override { return false; }
    bool newlyPressed(int) const override { return false; }
    bool keyHeld(int) const override { return false; }
    bool keyNewlyPressed(int) const override { return false; }
};

} // namespace kk::rules::testing
