// The two live blocks: choosing and orienting a new next block, the change of
// blocks (with the game-over test of the entering block), and one tick of the
// falling block: moves, the on-screen slide, turns, the fast drop, the
// speed-up, the fall and the landing. Moves follow the actions held in the
// tick, turns and the drop those newly pressed.
#pragma once

#include "kk/rules/game.h"
#include "kk/rules/player_input.h"

namespace kk::rules {

// The nine ways a block array is rebuilt: 1..6 are quarter turns (1/2 about
// the x direction, 3/4 about the vertical, 5/6 about the z direction, each even
// one undoing the odd one before it), 7..9 mirror x, y or z. The cells keep
// their contents; the centre goes where its cell goes.
void turnBlock(const Tkloc& source, int turn, Tkloc& target);
// turnAngle and turnAxis shown after a player's turn 1..6.
int turnAngleOf(int turn);
int turnAxisOf(int turn);

// kindOrdinary: the next block becomes the falling block and a new next block is
// drawn from the bag. kindBomb / kindBigBomb: the next block is replaced by a bomb / a big
// bomb and the falling block stays.
void advanceBlocks(Game& g, BlockKind kind);
void fallingStep(Game& g, const Controls& keys);

} // namespace kk::rules
