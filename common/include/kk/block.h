// The game's block: the entries of the loaded set, the falling block and the
// next block are all one record, Tkloc, made of TBlockCell cells in [z][y][x]
// order. BlockSetState holds the loaded set and its bag (each block index
// repeated `chance` times, so a uniform draw from the bag picks block i with
// probability chance(i) / sum of chances).
#pragma once

#include "kk/block_set_file.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kk {

// What a block is: an ordinary block of cubes, or one of the two bombs.
enum BlockKind : std::uint8_t {
    kindOrdinary = 0,
    kindBomb = 1,
    kindBigBomb = 2,
};

struct TBlockCell {
    std::uint8_t filled = 0;
    std::uint8_t colour = 0;
    std::int32_t angleA = 0, angleB = 0;
    std::uint8_t isCentre = 0;
    std::array<std::uint8_t, 12> edges{};
};

struct Tkloc {
    std::vector<TBlockCell> cells; // [sizeZ][sizeY][sizeX], x fastest
    BlockKind kind = kindOrdinary;
    std::int32_t sizeX = 0, sizeY = 0, sizeZ = 0;
    std::int32_t centreX = 0, centreY = 0, centreZ = 0;
    std::int32_t chance = 0;
    double shownX = 0, shownZ = 0;
    std::int32_t posY = 0, posX = 0, posZ = 0;
    double speedX = 0, speedZ = 0;
    std::int32_t turnAngle = 0;
    std::int32_t turnAxis = 0;
    std::int32_t fallInterval = 0;
    std::int32_t fallCountdown = 0;
    std::uint8_t dropping = 0;

    bool inBox(int x, int y, int z) const {
        return x >= 0 && y >= 0 && z >= 0 && x < sizeX && y < sizeY && z < sizeZ;
    }
    TBlockCell& cell(int x, int y, int z) { return cells[index(x, y, z)]; }
    const TBlockCell& cell(int x, int y, int z) const { return cells[index(x, y, z)]; }
    // Gives cells the shape [sizeZ][sizeY][sizeX] with every cell zero.
    void resetCells();

private:
    std::size_t index(int x, int y, int z) const {
        return (static_cast<std::size_t>(z) * sizeY + y) * sizeX + x;
    }
};

struct BlockSetState {
    std::vector<Tkloc> blockSet;
    std::vector<std::int32_t> blockBag;
};

// Builds the set and its bag from decoded records; a set that breaks the rules
// of checkPlayableSet (kk/block_set_file.h) is refused whole.
Expected<BlockSetState, BlockSetError> buildBlockSet(const std::vector<BlockRecord>& records);

// Reads a set from the bytes of a set file (one that travelled inside a
// replay, say) as loadBlockSet reads the file: nothing is written anywhere.
Expected<BlockSetState, BlockSetError> blockSetFromBytes(std::span<const std::uint8_t> bytes,
                                                         const BlockSizeCheck& takes = {});

// Loads "Klocki/<name>.zkloc" (under `folder`, the program folder by default):
// the set with its bag, or why it cannot be played. A failed load gives no
// state at all, so no bag of an earlier set can outlive it. A block the size
// check refuses fails the load (TooLarge) before it is built.
Expected<BlockSetState, BlockSetError> loadBlockSet(const std::string& name,
                                                    const std::string& folder = ".",
                                                    const BlockSizeCheck& takes = {});

// Whether every block can lie in a well of this floor: for each block the width
// takes the first of (sizeX, sizeZ, sizeY) it can hold, then the depth the first
// of the remaining two. Greedy on purpose: it is the game's rule.
bool blockSetFitsWell(const std::vector<Tkloc>& blockSet, int width, int depth);

// Sets the 12 edge flags of every cell from the filled bytes (outline edges: convex,
// concave, and edges where two cubes touch only along the edge).
void markBlockEdges(Tkloc& block);

// target becomes an independent copy of source.
void copyBlock(const Tkloc& source, Tkloc& target);

} // namespace kk
