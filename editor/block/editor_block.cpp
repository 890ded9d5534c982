/*
 * Converts between the bytes of a block set file and the editor's Tkloc blocks, with BlockRecord
 * as the step between. Reading adds its own checks to those of the file decoder; writing and the
 * playability check share blockRecords, so the set that is checked is the set that is saved.
 */
#include "kk/editor/editor_block.h"

namespace kk {

namespace editor {

Expected<std::vector<Tkloc>, BlockSetError> decodeBlockSet(std::span<const std::uint8_t> bytes) {
    auto records = decodeBlockSetFile(bytes);
    if (!records)
        return unexpected(records.error());
    std::vector<Tkloc> blocks;
    // The first bad record refuses the whole set; no partial list is returned.
    for (const BlockRecord& r : *records) {
        if (r.sizeX > kMaxBlockSize || r.sizeY > kMaxBlockSize || r.sizeZ > kMaxBlockSize)
            return unexpected(BlockSetError::BadSize);
        if (!centreInsideBox(r))
            return unexpected(BlockSetError::CentreOutside);
        Tkloc b;
        copyBlockShape(r, b);
        b.chance = r.chance;
        b.cells.reserve(r.cells.size());
        // Any filled value becomes 1, so a cell of 5 reads as 1 and is written back as 1.
        for (std::uint8_t c : r.cells)
            b.cells.push_back(c != 0 ? 1 : 0);
        blocks.push_back(std::move(b));
    }
    return blocks;
}

std::vector<BlockRecord> blockRecords(const std::vector<Tkloc>& blocks) {
    std::vector<BlockRecord> records;
    records.reserve(blocks.size());
    for (const Tkloc& b : blocks) {
        BlockRecord r{b.sizeX, b.sizeY, b.sizeZ, b.centreX, b.centreY, b.centreZ, b.chance, {}};
        r.cells.reserve(b.cells.size());
        for (std::uint8_t c : b.cells)
            r.cells.push_back(c != 0 ? 1 : 0);
        records.push_back(std::move(r));
    }
    return records;
}

std::vector<std::uint8_t> encodeBlockSet(const std::vector<Tkloc>& blocks) {
    return encodeBlockSetFile(blockRecords(blocks));
}

std::optional<BlockSetFault> checkPlayable(const std::vector<Tkloc>& blocks) {
    return checkPlayableSet(blockRecords(blocks));
}

} // namespace editor

} // namespace kk
