/*
 * Builds blocks from lists of filled cells and wraps shapes into a set with a filled bag, so a
 * test plays with known pieces.
 */
#include "kk/rules/testing/block_fixtures.h"

namespace kk::rules::testing {

Tkloc makeShape(int sx, int sy, int sz, const std::vector<std::array<int, 3>>& filled,
                std::array<int, 3> centre) {
    Tkloc b;
    b.sizeX = sx;
    b.sizeY = sy;
    b.sizeZ = sz;
    b.centreX = centre[0];
    b.centreY = centre[1];
    b.centreZ = centre[2];
    b.chance = 1;
    b.resetCells();
    for (const auto& c : filled)
        b.cell(c[0], c[1], c[2]).filled = 1;
    return b;
}

BlockSetState makeSet(const std::vector<Tkloc>& shapes) {
    BlockSetState s;
    s.blockSet = shapes;
    // The bag holds indices into blockSet: three shapes give 0, 1, 2.
    for (std::size_t i = 0; i < shapes.size(); ++i)
        s.blockBag.push_back(static_cast<std::int32_t>(i));
    return s;
}

} // namespace kk::rules::testing
