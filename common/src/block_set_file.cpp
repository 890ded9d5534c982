/*
 * Converts block set files to records and back, and judges whether a set can be played. A file is
 * an int32 count followed by records of seven int32 fields and one byte per cell, with no separate
 * cell count. Decoding refuses only what it cannot read or what the caller's size check rejects;
 * rotation centres, chances, empty blocks and totals wait for checkPlayableSet. A decoded set may
 * therefore still be unplayable.
 */
#include "kk/block_set_file.h"

#include "kk/byte_io.h"
#include "kk/program_files.h"

#include <algorithm>
#include <string_view>

namespace kk {

const char* describe(BlockSetError e) {
    switch (e) {
    case BlockSetError::CannotOpen:
        return "the file cannot be opened";
    case BlockSetError::ShortFile:
        return "the file is shorter than its contents claim";
    case BlockSetError::BadSize:
        return "a block has an impossible size";
    case BlockSetError::CentreOutside:
        return "a block's rotation centre lies outside its box";
    case BlockSetError::BadChance:
        return "a block has a negative chance";
    case BlockSetError::EmptyBag:
        return "no block of the set can ever be picked";
    case BlockSetError::EmptyBlock:
        return "a block has no cube";
    case BlockSetError::BagTooLarge:
        return "the chances of the blocks add up to more than the bag can hold";
    case BlockSetError::TooLarge:
        return "a block is larger than any well can hold";
    case BlockSetError::TooManyCells:
        return "the blocks hold more cells than the game takes";
    case BlockSetError::NoBlocks:
        return "the set holds no block";
    }
    // Reached only by a value that none of the cases names. Leaving out a default label lets
    // compilers warn when a new error has no text.
    return "unknown error";
}

namespace {

// Smallest possible record: seven int32 and one cell.
constexpr std::size_t kMinRecordBytes = 29;

// Reads one record at the reader's position. A 2 by 1 by 3 block takes 28 bytes of fields and 6 of
// cells, 34 in all.
Expected<BlockRecord, BlockSetError> decodeRecord(ByteReader& in, const BlockSizeCheck& takes) {
    BlockRecord r;
    // The order of these pointers is the order in the file and has to match encodeBlockSetFile.
    std::int32_t* fields[] = {&r.sizeX,   &r.sizeY,   &r.sizeZ, &r.centreX,
                              &r.centreY, &r.centreZ, &r.chance};
    for (std::int32_t* field : fields) {
        auto v = in.i32();
        if (!v)
            return unexpected(BlockSetError::ShortFile);
        *field = *v;
    }
    // Must precede the multiplication below: a negative size cast to 64 bits unsigned would become
    // a huge number.
    if (r.sizeX < 1 || r.sizeY < 1 || r.sizeZ < 1)
        return unexpected(BlockSetError::BadSize);
    // An empty check sets no limit. It runs before the cells are counted, so an oversized block is
    // reported as too large even when its cells are missing as well.
    if (takes && !takes(r.sizeX, r.sizeY, r.sizeZ))
        return unexpected(BlockSetError::TooLarge);
    // Multiply step by step and compare with what remains after each step, so
    // the product never overflows and nothing is allocated for a false claim.
    std::uint64_t cellCount =
        static_cast<std::uint64_t>(r.sizeX) * static_cast<std::uint64_t>(r.sizeY);
    if (cellCount > in.remaining())
        return unexpected(BlockSetError::ShortFile);
    cellCount *= static_cast<std::uint64_t>(r.sizeZ);
    if (cellCount > in.remaining())
        return unexpected(BlockSetError::ShortFile);
    auto cells = in.bytes(static_cast<std::size_t>(cellCount));
    if (!cells)
        return unexpected(BlockSetError::ShortFile);
    r.cells = std::move(*cells);
    return r;
}

} // namespace

Expected<std::vector<BlockRecord>, BlockSetError>
decodeBlockSetFile(std::span<const std::uint8_t> bytes, const BlockSizeCheck& takes) {
    ByteReader in(bytes);
    auto count = in.i32();
    // A negative count is reported as a short file too. A count of 0 is accepted here and gives an
    // empty list, which checkPlayableSet refuses as NoBlocks.
    if (!count || *count < 0)
        return unexpected(BlockSetError::ShortFile);
    // Every record takes at least 29 bytes; a count the file cannot hold is a
    // short file, found before anything is reserved for it.
    if (static_cast<std::uint64_t>(*count) * kMinRecordBytes > in.remaining())
        return unexpected(BlockSetError::ShortFile);
    std::vector<BlockRecord> blocks;
    blocks.reserve(static_cast<std::size_t>(*count));
    for (std::int32_t i = 0; i < *count; ++i) {
        auto r = decodeRecord(in, takes);
        if (!r)
            return unexpected(r.error());
        blocks.push_back(std::move(*r));
    }
    // Bytes after the last counted record are ignored.
    return blocks;
}

// Returns the first fault found, or nothing for a playable set. Blocks are checked in order, each
// one completely, before the totals, so a fault that can be pinned on one block is reported ahead
// of one that concerns the whole set.
std::optional<BlockSetFault> checkPlayableSet(const std::vector<BlockRecord>& blocks) {
    if (blocks.empty())
        return BlockSetFault{BlockSetError::NoBlocks};
    std::uint64_t cellCount = 0;
    // Summed in 64 bits: chances near 2^31 must not wrap to a small bag.
    std::uint64_t bagSize = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const BlockRecord& r = blocks[i];
        const auto fault = [i](BlockSetError e) { return BlockSetFault{e, static_cast<int>(i)}; };
        if (r.sizeX < 1 || r.sizeY < 1 || r.sizeZ < 1)
            return fault(BlockSetError::BadSize);
        if (!centreInsideBox(r))
            return fault(BlockSetError::CentreOutside);
        if (r.chance < 0)
            return fault(BlockSetError::BadChance);
        // A block with no cube would fall through the floor for ever.
        if (std::none_of(r.cells.begin(), r.cells.end(), [](std::uint8_t c) { return c != 0; }))
            return fault(BlockSetError::EmptyBlock);
        cellCount += r.cells.size();
        // The cast relies on the check above having refused negative chances; -1 would otherwise
        // add nearly 2^64.
        bagSize += static_cast<std::uint64_t>(r.chance);
    }
    if (cellCount > kMaxSetCells)
        return BlockSetFault{BlockSetError::TooManyCells};
    // Single blocks may have chance 0, but not all of them, since the bag would then have no entry
    // to draw.
    if (bagSize == 0)
        return BlockSetFault{BlockSetError::EmptyBag};
    if (bagSize > kMaxBagEntries)
        return BlockSetFault{BlockSetError::BagTooLarge};
    return std::nullopt;
}

// Block indices count from 0 and the message from 1: BadChance at index 2 reads "block 3 has a
// negative chance". Texts that start differently, such as the one for an empty bag, stay as they
// are.
std::string describe(const BlockSetFault& fault) {
    std::string text = describe(fault.error);
    // The texts of one block's faults begin with "a block", which the block's
    // number replaces.
    constexpr std::string_view kABlock = "a block";
    if (fault.block >= 0 && text.starts_with(kABlock))
        text.replace(0, kABlock.size(), "block " + std::to_string(fault.block + 1));
    return text;
}

// Writes the records without checking them. Each must hold exactly sizeX * sizeY * sizeZ cells:
// the reader derives the cell count from the sizes, so a differing number would shift every record
// after it.
std::vector<std::uint8_t> encodeBlockSetFile(const std::vector<BlockRecord>& blocks) {
    ByteWriter out;
    out.i32(static_cast<std::int32_t>(blocks.size()));
    for (const BlockRecord& r : blocks) {
        for (std::int32_t v :
             {r.sizeX, r.sizeY, r.sizeZ, r.centreX, r.centreY, r.centreZ, r.chance})
            out.i32(v);
        out.bytes(r.cells);
    }
    return out.take();
}

// The name is given without folder or suffix, and loadBlockSet puts its own folder in front of the
// result.
std::string blockSetPath(const std::string& setName) {
    return std::string(kBlockSetFolder) + "/" + setName + std::string(kBlockSetSuffix);
}

} // namespace kk
