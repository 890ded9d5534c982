// The editor's block (kk::editor::Tkloc) and its reading and writing of the
// block set file: the editor opens only blocks that fit its 5 x 5 x 5 box
// with the rotation centre inside, and keeps a set the game would refuse for
// its chances or contents, so that it can be mended; it saves only a set that
// passes the game's own check (checkPlayable).
#pragma once

#include "kk/block_set_file.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kk {
namespace editor {

inline constexpr int kMaxBlockSize = 5;

// The editor's block: cells as 0/1 in [z][y][x] order, x fastest.
struct Tkloc {
    std::vector<std::uint8_t> cells;
    std::int32_t sizeX = 1, sizeY = 1, sizeZ = 1;
    std::int32_t centreX = 0, centreY = 0, centreZ = 0;
    std::int32_t chance = 1;

    bool cell(int x, int y, int z) const { return cells[index(x, y, z)] != 0; }
    void setCell(int x, int y, int z, bool filled) { cells[index(x, y, z)] = filled ? 1 : 0; }
    std::size_t index(int x, int y, int z) const {
        return (static_cast<std::size_t>(z) * sizeY + y) * sizeX + x;
    }
};

// Rejects a short file, sizes outside 1..5 and centres outside the box; a
// nonzero cell byte reads as a cube. The chance is kept as stored.
Expected<std::vector<Tkloc>, BlockSetError> decodeBlockSet(std::span<const std::uint8_t> bytes);
// The blocks as the file holds them, cells as 0 or 1.
std::vector<BlockRecord> blockRecords(const std::vector<Tkloc>& blocks);
std::vector<std::uint8_t> encodeBlockSet(const std::vector<Tkloc>& blocks);
// Why the game would refuse the set, or nothing when it would play it.
std::optional<BlockSetFault> checkPlayable(const std::vector<Tkloc>& blocks);

} // namespace editor
} // namespace kk
