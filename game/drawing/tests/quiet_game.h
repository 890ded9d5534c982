// A game of the rules engine whose ports do nothing: the drawing's pure tests
// lay out its well by hand and never run a tick.
#pragma once

#include "kk/rules/game.h"
#include "kk/rules/testing/scripted_actions.h"

#include <string>

namespace kk::gl::testing {

struct QuietPorts final : rules::SoundPlayer, rules::GameShell {
    void play(int, bool, double, double, double, int) override {}
    void gameOver() override {}
    void openPauseMenu() override {}
    void cameraStep() override {}
    void messageShown(const std::string&) override {}
    void pointsShown(const std::string&) override {}
};

struct QuietGame {
    TSettings settings;
    rules::testing::ScriptedActions actions;
    rules::SeededRandom random{1};
    QuietPorts quiet;
    rules::Game game{rules::GamePorts{settings, actions, random, quiet, quiet}};
};

} // namespace kk::gl::testing
