// The well: building the grid (with its colours and pre-filled layers) for a
// new game, the collision and landing tests of the falling block, fixing a
// landed block, finding, dissolving and removing full layers, the slide of
// cubes to their layers, the fade-in of cubes and the counts drawn on the
// walls. Every position is tested against the grid before a cell is touched.
// When each step runs is decided by the play step.
#pragma once

#include "kk/rules/game.h"

namespace kk::rules {

// Builds the grid, the layer colours and the pre-filled layers from the
// settings optWellWidth/Depth/Height/Filling. The sizes must already be valid
// (see wellSettingsValid in play_step.h).
void newWell(Game& g);

// Frees the grid and its projections when the title is entered. The sizes
// stay those of the last game: the title's sky is centred on that well.
void freeWellGrid(TWell& well);

// Draws the colour of layerColours[i], keeping it apart from the entries it
// is compared with: all earlier ones, or only i - 1 when onlyPrevious is set.
void drawLayerColour(Game& g, int i, bool onlyPrevious);

// Well position of the block cell (x, y, z).
struct CellPos {
    int X, Y, Z;
};
inline CellPos blockCellPos(const Tkloc& b, int x, int y, int z) {
    return {b.posX - b.centreX + x, b.posY - b.centreY + y, b.posZ - b.centreZ + z};
}

// Makes `c` a cube at rest, not vanishing, drawn at (x, shownY, z). Its
// opacity is the caller's: a landed cube fades in from 0, a pre-filled one
// starts lower the deeper it lies, and an event's cube keeps what the empty
// cell held.
void setUpCube(TWellCell& c, int x, double shownY, int z, std::uint8_t colour, int angleA,
               int angleB);

// A cube at (x, y, z) is blocked outside the side walls, below the floor, or on
// a filled cell; positions above the top layer are free.
bool blockCellBlocked(const Game& g, int x, int y, int z);
// Any cube of the block has the floor or a filled cell right below it.
bool blockRestsOnWell(const Game& g, const Tkloc& block);
// Writes the block's cubes into the grid; a cube above the top layer raises
// game over and the rest are still written.
void fixBlockInWell(Game& g, const Tkloc& block);

void checkFullLayers(Game& g);
void vanishStep(Game& g);
// True while any cube still slides.
bool settleStep(Game& g);
void fadeInStep(Game& g);

// Rebuilds the well's projections and every cell's holeFloor from the grid
// and the falling block.
void updateProjections(Game& g);

} // namespace kk::rules
