// The block set file ("Klocki/<name>.zkloc"): an int32 count N, then N block
// records, each seven int32 (sizeX, sizeY, sizeZ, centreX, centreY, centreZ,
// chance) followed by sizeX*sizeY*sizeZ cell bytes in z, y, x order with x
// fastest. No header, no checksum, little-endian.
//
// decodeBlockSetFile checks only what the layout itself needs (a size of at
// least 1, cells the file can hold); the game's and the editor's readers add
// their own rules on top.
#pragma once

#include "kk/expected.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace kk {

// One record as it stands in the file.
struct BlockRecord {
    std::int32_t sizeX = 0, sizeY = 0, sizeZ = 0;
    std::int32_t centreX = 0, centreY = 0, centreZ = 0;
    std::int32_t chance = 0;
    std::vector<std::uint8_t> cells; // sizeZ*sizeY*sizeX bytes, x fastest; nonzero = cube
};

// Whether the rotation centre names a cell of the block's own box.
inline bool centreInsideBox(const BlockRecord& r) {
    return r.centreX >= 0 && r.centreX < r.sizeX && r.centreY >= 0 && r.centreY < r.sizeY &&
           r.centreZ >= 0 && r.centreZ < r.sizeZ;
}

// Copies the box size and the rotation centre between blocks of any of the
// kinds (a file record, the game's block, the editor's block); the cells and
// everything else are left to the caller.
template <class From, class To> void copyBlockShape(const From& from, To& to) {
    to.sizeX = from.sizeX;
    to.sizeY = from.sizeY;
    to.sizeZ = from.sizeZ;
    to.centreX = from.centreX;
    to.centreY = from.centreY;
    to.centreZ = from.centreZ;
}

enum class BlockSetError {
    CannotOpen,    // no such file, or unreadable
    ShortFile,     // the file ends before what its counts and sizes claim
    BadSize,       // a size below 1 (or, for the editor, above 5)
    CentreOutside, // the rotation centre lies outside the block's box
    BadChance,     // a chance below 0
    EmptyBag,      // no block has a chance above 0, so none could ever be picked
    EmptyBlock,    // a block without a single cube (it would fall for ever)
    BagTooLarge,   // the chances add up to more entries than the bag may hold
    TooLarge,      // a block larger than the reader takes (for the game: than any well)
    TooManyCells,  // the blocks together hold more cells than the game builds
};

// A short English text for the error, for tools and logs.
const char* describe(BlockSetError e);

// Whether a reader takes a block of these sizes (each at least 1).
using BlockSizeCheck =
    std::function<bool(std::int32_t sizeX, std::int32_t sizeY, std::int32_t sizeZ)>;

// With a size check, a block it refuses ends the read with TooLarge before its
// cells are copied, so a huge block costs no more than the file itself.
Expected<std::vector<BlockRecord>, BlockSetError>
decodeBlockSetFile(std::span<const std::uint8_t> bytes, const BlockSizeCheck& takes = {});
std::vector<std::uint8_t> encodeBlockSetFile(const std::vector<BlockRecord>& blocks);

// The path of a set's file relative to the program folder.
std::string blockSetPath(const std::string& setName);

} // namespace kk
