// The editing operations on one block (kk::editor::Tkloc) that do not depend on
// any widget: the empty block, the random block, resizing, the rotation centre
// and the mapping of a level-grid click to a cell. The window runs these and
// then refreshes its controls.
//
// Every routine keeps the block's invariants: cells hold exactly
// sizeX*sizeY*sizeZ entries, sizes stay in 1..5 and the centre lies inside the
// box (the game marks that cell and relies on it).
#pragma once

#include "kk/editor/editor_block.h"

#include <functional>
#include <optional>

namespace kk::editor {

enum class Axis { X = 0, Y = 1, Z = 2 };

// Random(n): a uniform integer in 0..n-1.
using RandomInt = std::function<int(int)>;

int sizeOf(const Tkloc& block, Axis axis);
int centreOf(const Tkloc& block, Axis axis);
void setCentre(Tkloc& block, Axis axis, int value);

// 1 x 1 x 1, the single cell empty, centre (0, 0, 0), chance 1.
void makeEmptyBlock(Tkloc& block);

// Grows a 1 x 1 x 1 box by 3 to 5 random steps (a step on an axis already at 5
// is lost), fills the middle cell and then k = 1..8 cells that touch a filled
// one by a face, so the block is connected and holds 2 to 9 cubes. Chance 1.
void makeRandomBlock(Tkloc& block, const RandomInt& random);

// Sets one size (clamped to 1..5). Cells that exist in both boxes keep their
// value; growing adds empty cells at the high end, shrinking drops the cells
// there. The centre is then limited to the new box.
void resizeBlock(Tkloc& block, Axis axis, int newSize);

// Limits each centre coordinate to 0..size-1.
void clampCentre(Tkloc& block);

// Centre = size div 2 on each axis.
void centreBlock(Tkloc& block);

// The level grid shows one level from above in squares of kGridCell pixels, X to
// the right and Z downwards, aligned to the grid's bottom edge (the front layer
// z = sizeZ-1 is the bottom row).
inline constexpr int kGridCell = 50;

struct GridCell {
    int x = 0;
    int z = 0;
};

// The cell under a click at (px, py) in a grid gridHeight pixels high, or
// nothing when the click lies outside the block.
std::optional<GridCell> levelGridCellAt(const Tkloc& block, int px, int py, int gridHeight);

} // namespace kk::editor
