// The block set file ("Klocki/<name>.zkloc"): an int32 count N, then N block
// records, each seven int32 (sizeX, sizeY, sizeZ, centreX, centreY, centreZ,
// chance) followed by sizeX*sizeY*sizeZ cell bytes in z, y, x order with x
// fastest. No header, no checksum, little-endian.
//
// decodeBlockSetFile checks only what the layout itself needs (a size of at
// least 1, cells the file can hold). checkPlayableSet holds the rules a set
// must meet for the game to play it: the game's loader refuses a set that
// breaks them, and the editor refuses to save one, so the editor never writes
// a set the game cannot read.
#pragma once

#include "kk/expected.h"

#include <cstdint>
#include <functional>
#include <optional>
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
    NoBlocks,      // the set holds no block at all
};

// A short English text for the error, for tools and logs.
const char* describe(BlockSetError e);

// Largest bag the game builds; sets made with the editor stay far below it
// (100 per block), and a file claiming more is refused rather than allocated.
inline constexpr std::uint64_t kMaxBagEntries = 1u << 20;

// Most cells the game builds for one set: a few hundred blocks of 5 x 5 x 5.
// Each cell of a built block takes about thirty bytes, so a set that claims
// more (a file full of huge blocks) is refused before any cell is made.
inline constexpr std::uint64_t kMaxSetCells = 1u << 20;

// Why a set cannot be played, and the block (from 0, in file order) that makes
// it so; -1 when no one block does (no block, an empty bag, too large a sum).
struct BlockSetFault {
    BlockSetError error;
    int block = -1;
};

// The set's blocks each have sizes of at least 1, their centre inside their
// box, a chance of 0 or more and at least one cube; there is at least one
// block, the chances add up to 1..kMaxBagEntries, and the blocks hold at most
// kMaxSetCells cells. A chance of 0 alone is allowed: that block is never
// picked. The first rule broken is returned; nothing when the set is playable.
std::optional<BlockSetFault> checkPlayableSet(const std::vector<BlockRecord>& blocks);

// "block 3 has no cube", "the set holds no block", ...: for message boxes and
// logs, the block counted from 1 as the editor's strip shows it.
std::string describe(const BlockSetFault& fault);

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
