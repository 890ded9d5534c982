/*
 * Implements the block operations on two helpers that turn an axis into a reference to its size or
 * centre field. Operations that change a size keep one order: set the sizes, let allocateEmpty()
 * make the matching number of cells, then place or limit the centre, whose range depends on the
 * new sizes. No state is kept between calls.
 */
#include "block_edit.h"

#include <algorithm>

namespace kk::editor {

namespace {

std::int32_t& sizeRef(Tkloc& b, Axis axis) {
    switch (axis) {
    case Axis::X:
        return b.sizeX;
    case Axis::Y:
        return b.sizeY;
    case Axis::Z:
        break;
    }
    return b.sizeZ;
}

std::int32_t& centreRef(Tkloc& b, Axis axis) {
    switch (axis) {
    case Axis::X:
        return b.centreX;
    case Axis::Y:
        return b.centreY;
    case Axis::Z:
        break;
    }
    return b.centreZ;
}

void allocateEmpty(Tkloc& b) {
    b.cells.assign(static_cast<std::size_t>(b.sizeX) * b.sizeY * b.sizeZ, 0);
}

// The bounds come first, because cell() does not check them; neighbours beyond the box count as
// empty.
bool filledInside(const Tkloc& b, int x, int y, int z) {
    return x >= 0 && y >= 0 && z >= 0 && x < b.sizeX && y < b.sizeY && z < b.sizeZ &&
           b.cell(x, y, z);
}

bool touchesFilled(const Tkloc& b, int x, int y, int z) {
    // The order of the six tests does not change the result; it follows the
    // axes for readability.
    return filledInside(b, x - 1, y, z) || filledInside(b, x + 1, y, z) ||
           filledInside(b, x, y - 1, z) || filledInside(b, x, y + 1, z) ||
           filledInside(b, x, y, z - 1) || filledInside(b, x, y, z + 1);
}

} // namespace

int sizeOf(const Tkloc& block, Axis axis) {
    // The cast only lets the const reader share sizeRef(); nothing is written through it.
    return sizeRef(const_cast<Tkloc&>(block), axis);
}
int centreOf(const Tkloc& block, Axis axis) {
    return centreRef(const_cast<Tkloc&>(block), axis);
}
void setCentre(Tkloc& block, Axis axis, int value) {
    centreRef(block, axis) = value;
}

void makeEmptyBlock(Tkloc& block) {
    block.sizeX = block.sizeY = block.sizeZ = 1;
    allocateEmpty(block);
    centreBlock(block);
    block.chance = 1;
}

void makeRandomBlock(Tkloc& block, const RandomInt& random) {
    block.sizeX = block.sizeY = block.sizeZ = 1;
    // random(3) gives 0 to 2, so 5, 4 or 3 steps. Even three steps on one axis leave a box of at
    // least 4 cells, so the middle cell has a neighbour for the loop below to fill.
    const int steps = 5 - random(3);
    for (int i = 0; i < steps; ++i) {
        std::int32_t& size = sizeRef(block, static_cast<Axis>(random(3)));
        if (size < kMaxBlockSize)
            ++size;
    }
    allocateEmpty(block);
    centreBlock(block);
    block.setCell(block.centreX, block.centreY, block.centreZ, true);

    const int placements = random(8) + 1;
    // Only successful placements count; a cell that touches nothing is drawn again. The middle
    // cell does not touch itself, so the first placement adds a second cube.
    for (int made = 0; made < placements;) {
        const int x = random(block.sizeX);
        const int y = random(block.sizeY);
        const int z = random(block.sizeZ);
        if (!touchesFilled(block, x, y, z))
            continue;
        // A cell that was filled already still counts, so the block may end
        // with fewer than k + 1 cubes.
        block.setCell(x, y, z, true);
        ++made;
    }
    block.chance = 1;
}

void resizeBlock(Tkloc& block, Axis axis, int newSize) {
    // The copy is needed because allocateEmpty() clears the cells and the index of a cell changes
    // with the sizes.
    const Tkloc old = block;
    sizeRef(block, axis) = std::clamp(newSize, 1, kMaxBlockSize);
    allocateEmpty(block);
    const int sx = std::min(old.sizeX, block.sizeX);
    const int sy = std::min(old.sizeY, block.sizeY);
    const int sz = std::min(old.sizeZ, block.sizeZ);
    for (int z = 0; z < sz; ++z)
        for (int y = 0; y < sy; ++y)
            for (int x = 0; x < sx; ++x)
                block.setCell(x, y, z, old.cell(x, y, z));
    clampCentre(block);
}

void clampCentre(Tkloc& block) {
    for (Axis axis : {Axis::X, Axis::Y, Axis::Z})
        centreRef(block, axis) = std::clamp(centreOf(block, axis), 0, sizeOf(block, axis) - 1);
}

void centreBlock(Tkloc& block) {
    // Integer division: sizes 1 to 5 give 0, 1, 1, 2, 2, each inside the box.
    for (Axis axis : {Axis::X, Axis::Y, Axis::Z})
        centreRef(block, axis) = sizeOf(block, axis) / 2;
}

std::optional<GridCell> levelGridCellAt(const Tkloc& block, int px, int py, int gridHeight) {
    // Negative positions are refused here because division rounds towards zero: -10 / 50 would be
    // column 0.
    if (block.cells.empty() || px < 0 || py < 0)
        return std::nullopt;
    const int x = px / kGridCell;
    const int row = py / kGridCell;
    // Rows above the block are skipped. In a grid 250 pixels high with sizeZ 2, the block starts
    // at row 5 - 2 = 3, so a click at py = 210 is in row 4 and gives z = 1.
    const int z = row - (gridHeight / kGridCell - block.sizeZ);
    if (x >= block.sizeX || z < 0 || z >= block.sizeZ)
        return std::nullopt;
    return GridCell{x, z};
}

} // namespace kk::editor
