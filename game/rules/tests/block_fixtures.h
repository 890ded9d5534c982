// Building blocks for tests and benchmarks of the rules: keys a caller sets
// tick by tick, and blocks and sets described by their filled cells. Free of
// any test framework, so the benchmark shares them.
#pragma once

#include "kk/block.h"
#include "kk/rules/action_queries.h"
#include "kk/settings.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kk::rules::testing {

// Keys as the caller sets them: `now` held in this tick, `previous` in the last.
class FakeActions : public ActionQueries {
public:
    std::array<bool, kActionCount> now{}, previous{};
    bool held(int a) const override { return a >= 0 && a < kActionCount && now[a]; }
    bool newlyPressed(int a) const override { return held(a) && !previous[a]; }
    bool keyHeld(int) const override { return false; }
    bool keyNewlyPressed(int) const override { return false; }
    // The next tick: what was held is now the previous state.
    void nextTick(std::initializer_list<Action> heldNow = {}) {
        previous = now;
        now.fill(false);
        for (Action a : heldNow)
            now[a] = true;
    }
    void releaseAll() {
        now.fill(false);
        previous.fill(false);
    }
};

// A block of the given size; `filled` lists (x, y, z) cells; centre given.
inline Tkloc makeShape(int sx, int sy, int sz, std::vector<std::array<int, 3>> filled,
                       std::array<int, 3> centre = {0, 0, 0}) {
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

// A set holding the shapes with chance 1 each.
inline BlockSetState makeSet(const std::vector<Tkloc>& shapes) {
    BlockSetState s;
    s.blockSet = shapes;
    for (std::size_t i = 0; i < shapes.size(); ++i)
        s.blockBag.push_back(static_cast<std::int32_t>(i));
    return s;
}

} // namespace kk::rules::testing
