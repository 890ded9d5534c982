// The block sets the game ships with, one per kind of well:
//   "Flat Rows"    — the seven four-cube shapes standing in the upright plane,
//                    for a well one cell deep (10 x 1);
//   "Flat Tiles"   — one-layer shapes of one to five cubes, for 5 x 5 wells;
//   "Small Solids" — small solids no wider than three, for the 3 x 3 well;
//   "Big Mix"      — large and awkward solids mixed with a few small ones, for
//                    the 5 x 5 well at its wildest;
//   "Tetracubes"   — every solid of four cubes, the everyday set.
// Every set fits the default 5 x 5 well as well as its own.
#pragma once

#include "kk/block_set_file.h"

#include <string>
#include <vector>

namespace kk::assets {

struct BlockSetDefinition {
    std::string name; // file name without ".zkloc"
    int wellWidth;    // the floor it is made for
    int wellDepth;
    std::vector<BlockRecord> blocks;
};

std::vector<BlockSetDefinition> blockSets();

} // namespace kk::assets
