// Blocks and sets described by their filled cells, for tests and benchmarks
// of the rules. Free of any test framework.
#pragma once

#include "kk/block.h"

#include <array>
#include <vector>

namespace kk::rules::testing {

// A block of the given size; `filled` lists (x, y, z) cells; chance 1.
Tkloc makeShape(int sx, int sy, int sz, const std::vector<std::array<int, 3>>& filled,
                std::array<int, 3> centre = {0, 0, 0});

// A set holding the shapes, each once in the bag.
BlockSetState makeSet(const std::vector<Tkloc>& shapes);

} // namespace kk::rules::testing
