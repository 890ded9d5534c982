// The special events a landing may set off when bonuses are on (one landing in
// 23 on average): falling cubes, disappearing cubes, a bomb, a big bomb and an
// earthquake; and the explosion of a landed bomb. Events 0, 1 and 4 send the
// play step to phaseEventSettling, so cubes they add or move can complete
// layers; the bombs only replace the next block.
#pragma once

#include "kk/rules/game.h"

namespace kk::rules {

enum SpecialEvent {
    eventFallingBlocks = 0,
    eventDisappearing,
    eventBomb,
    eventBigBomb,
    eventEarthquake
};

// Picks one event at random and runs it.
void startEvent(Game& g);
void runEvent(Game& g, int event);
// A bomb's explosion at well position (x, y, z): clears the cells within
// radius (a cube), throws the filled cells within radius + 2 and shakes the well.
void explode(Game& g, int x, int y, int z, int radius);

} // namespace kk::rules
