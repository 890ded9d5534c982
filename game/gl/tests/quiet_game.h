// A game of the rules engine whose ports do nothing: the drawing's pure tests
// lay out its well by hand and never run a tick.
#pragma once

#include "kk/rules/game.h"
#include "kk/rules/testing/silent_ports.h"

namespace kk::gl::testing {

struct QuietGame {
    TSettings settings;
    rules::SeededRandom random{1};
    rules::testing::SilentSound sound;
    rules::testing::SilentShell shell;
    rules::Game game{rules::GamePorts{settings, random, sound, shell}};
};

} // namespace kk::gl::testing
