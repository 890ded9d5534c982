/*
 * Turns decoded block records into a list of blocks and a bag of their indices, and works on the
 * shapes afterwards: whether they fit a well and which cube edges get an outline. Loading runs one
 * way, from file bytes through records to buildBlockSet, and the first failure ends it with its
 * error. The outline flags are not worked out while loading; markBlockEdges does that from cells
 * that are already filled.
 */
#include "kk/block.h"

#include "kk/safe_file.h"

#include <algorithm>

namespace kk {

// Needs the three sizes set beforehand and discards any earlier cells. The cast comes first so
// that the whole product is computed in std::size_t.
void Tkloc::resetCells() {
    cells.assign(static_cast<std::size_t>(sizeX) * sizeY * sizeZ, TBlockCell{});
}

Expected<BlockSetState, BlockSetError> buildBlockSet(const std::vector<BlockRecord>& records) {
    // Checked whole before anything is built: a bag of 2^31 entries or a
    // million cells would cost far more memory than the file.
    if (const auto fault = checkPlayableSet(records))
        return unexpected(fault->error);
    BlockSetState state;
    state.blockSet.reserve(records.size());
    std::size_t bagSize = 0;
    for (const BlockRecord& r : records) {
        Tkloc b;
        copyBlockShape(r, b);
        b.chance = r.chance;
        // The shape has to be copied before this, because the sizes decide how many cells there
        // are. The record must hold that many cell bytes, in the same order; decodeRecord reads
        // exactly sizeX * sizeY * sizeZ of them.
        b.resetCells();
        for (std::size_t i = 0; i < b.cells.size(); ++i)
            b.cells[i].filled = r.cells[i];
        bagSize += static_cast<std::size_t>(r.chance);
        state.blockSet.push_back(std::move(b));
    }
    // Each block's index goes in as often as its chance says: chances 3, 0, 1 give the bag 0, 0,
    // 0, 2, so an even draw yields block 0 three times in four and block 1 never.
    state.blockBag.reserve(bagSize);
    for (std::size_t i = 0; i < state.blockSet.size(); ++i)
        state.blockBag.insert(state.blockBag.end(),
                              static_cast<std::size_t>(state.blockSet[i].chance),
                              static_cast<std::int32_t>(i));
    return state;
}

Expected<BlockSetState, BlockSetError> blockSetFromBytes(std::span<const std::uint8_t> bytes,
                                                         const BlockSizeCheck& takes) {
    const auto records = decodeBlockSetFile(bytes, takes);
    if (!records)
        return unexpected(records.error());
    return buildBlockSet(*records);
}

Expected<BlockSetState, BlockSetError>
loadBlockSet(const std::string& name, const std::string& folder, const BlockSizeCheck& takes) {
    auto bytes = readWholeFile(std::filesystem::path(folder) / blockSetPath(name));
    if (!bytes)
        return unexpected(BlockSetError::CannotOpen);
    auto records = decodeBlockSetFile(*bytes, takes);
    bytes.reset(); // the records hold all that is kept of the file
    if (!records)
        return unexpected(records.error());
    return buildBlockSet(*records);
}

// Gives the width, then the depth, the first unused size that fits, looking in the order X, Z, Y.
// With X 3, Z 1, Y 2 in a well 2 wide and 3 deep, the width passes over 3 and takes 1, then the
// depth takes 3. An empty set fits.
bool blockSetFitsWell(const std::vector<Tkloc>& blockSet, int width, int depth) {
    for (const Tkloc& b : blockSet) {
        int sizes[3] = {b.sizeX, b.sizeZ, b.sizeY};
        bool used[3] = {false, false, false};
        auto take = [&](int room) {
            for (int i = 0; i < 3; ++i)
                if (!used[i] && sizes[i] <= room) {
                    used[i] = true;
                    return true;
                }
            return false;
        };
        if (!take(width) || !take(depth))
            return false;
    }
    return true;
}

namespace {

struct Offset {
    int x, y, z;
};

// The two outward face directions that meet at each of the 12 edges, in the
// order the flags are stored.
constexpr Offset kDown{0, -1, 0}, kUp{0, 1, 0}, kFront{0, 0, 1}, kBack{0, 0, -1}, kRight{1, 0, 0},
    kLeft{-1, 0, 0};
constexpr Offset kEdgeFaces[12][2] = {
    {kDown, kFront}, {kDown, kRight},  {kDown, kBack},  {kDown, kLeft},
    {kUp, kFront},   {kUp, kRight},    {kUp, kBack},    {kUp, kLeft},
    {kFront, kLeft}, {kFront, kRight}, {kBack, kRight}, {kBack, kLeft},
};

// Places outside the box count as empty, and the box test must come first because it guards the
// cell access.
bool filledAt(const Tkloc& b, int x, int y, int z) {
    return b.inBox(x, y, z) && b.cell(x, y, z).filled != 0;
}

} // namespace

void markBlockEdges(Tkloc& block) {
    for (int z = 0; z < block.sizeZ; ++z)
        for (int y = 0; y < block.sizeY; ++y)
            for (int x = 0; x < block.sizeX; ++x) {
                TBlockCell& c = block.cell(x, y, z);
                c.edges.fill(0);
                if (!c.filled)
                    continue;
                for (int e = 0; e < 12; ++e) {
                    const Offset d1 = kEdgeFaces[e][0], d2 = kEdgeFaces[e][1];
                    // A lone cube has none of the three neighbours, so all 12 edges show. With a
                    // second cube to its right, the lower right edge has only that neighbour and
                    // is hidden. Both neighbours without the diagonal form an inner corner, which
                    // stays outlined.
                    bool first = filledAt(block, x + d1.x, y + d1.y, z + d1.z);
                    bool second = filledAt(block, x + d2.x, y + d2.y, z + d2.z);
                    bool diagonal =
                        filledAt(block, x + d1.x + d2.x, y + d1.y + d2.y, z + d1.z + d2.z);
                    // Inside a flat face (one neighbour, nothing across) or inside
                    // the solid (all three): no outline.
                    bool hidden = (!first && !diagonal && second) ||
                                  (first && !diagonal && !second) || (first && diagonal && second);
                    c.edges[static_cast<std::size_t>(e)] = hidden ? 0 : 1;
                }
            }
}

void copyBlock(const Tkloc& source, Tkloc& target) {
    target = source;
}

} // namespace kk
