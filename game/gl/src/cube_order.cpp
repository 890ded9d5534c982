#include "kk/gl/cube_order.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kk::gl {

namespace {

using Rows = std::array<std::array<double, 4>, 4>; // [row][column]

// projection * model-view, row by row.
Rows clipMatrix(const ViewMatrices& view) {
    const presentation::Mat4 m = presentation::multiply(view.projection, view.modelView);
    Rows clip{};
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            clip[r][c] = m[c * 4 + r];
    return clip;
}

void sortNearestFirst(const rules::TWell& well, const DepthOrder& order,
                      std::vector<std::uint32_t>& cells) {
    std::vector<std::pair<double, std::uint32_t>> byDepth;
    byDepth.reserve(cells.size());
    for (std::uint32_t index : cells) {
        const rules::TWellCell& c = well.wellCells[index];
        byDepth.emplace_back(order.depth(c.shownX, c.shownY, c.shownZ), index);
    }
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = byDepth[i].second;
}

} // namespace

ViewMatrices asHeldByGl(const ViewMatrices& m) {
    ViewMatrices held;
    for (std::size_t i = 0; i < 16; ++i) {
        held.projection[i] = static_cast<float>(m.projection[i]);
        held.modelView[i] = static_cast<float>(m.modelView[i]);
    }
    return held;
}

// Rows 2 and 3 (z and w) of the clip matrix.
DepthOrder::DepthOrder(const ViewMatrices& view) {
    const Rows clip = clipMatrix(view);
    z_ = clip[2];
    w_ = clip[3];
}

double DepthOrder::depth(double x, double y, double z) const {
    const double cz = z_[0] * x + z_[1] * y + z_[2] * z + z_[3];
    const double cw = w_[0] * x + w_[1] * y + w_[2] * z + w_[3];
    return cw > 0 ? cz / cw : 1e30;
}

// The eye is the point the projection sends to clip x = y = w = 0: the vector
// every one of rows x, y and w sends to 0, found as the cofactors. A parallel
// view sends a direction (w = 0) there; of its two signs, the one towards the
// viewer is where depth falls.
EyePosition::EyePosition(const ViewMatrices& view) {
    const Rows clip = clipMatrix(view);
    const std::array<std::size_t, 3> rows{0, 1, 3};
    for (std::size_t i = 0; i < 4; ++i) {
        std::array<std::array<double, 3>, 3> minor{};
        for (std::size_t r = 0; r < 3; ++r)
            for (std::size_t c = 0, k = 0; c < 4; ++c)
                if (c != i)
                    minor[r][k++] = clip[rows[r]][c];
        const double det = minor[0][0] * (minor[1][1] * minor[2][2] - minor[1][2] * minor[2][1]) -
                           minor[0][1] * (minor[1][0] * minor[2][2] - minor[1][2] * minor[2][0]) +
                           minor[0][2] * (minor[1][0] * minor[2][1] - minor[1][1] * minor[2][0]);
        eye_[i] = (i % 2 == 0 ? det : -det);
    }
    if (std::abs(eye_[3]) > 1e-12) {
        for (double& e : eye_)
            e /= eye_[3];
    } else if (clip[2][0] * eye_[0] + clip[2][1] * eye_[1] + clip[2][2] * eye_[2] > 0) {
        for (double& e : eye_)
            e = -e;
    }
}

int EyePosition::side(int axis, int cell) const {
    const double e = eye_[static_cast<std::size_t>(axis)];
    const double w = eye_[3];
    if (e - w * (cell + 0.5) > 0)
        return 1;
    if (e - w * (cell - 0.5) < 0)
        return -1;
    return 0;
}

bool solidAt(const rules::TWell& well, int x, int y, int z) {
    if (!well.inGrid(x, y, z))
        return false;
    const rules::TWellCell& c = well.cell(x, y, z);
    return c.filled && c.opacity >= 1 && c.shownX == x && c.shownY == y && c.shownZ == z;
}

bool cubeHidden(const rules::TWell& well, int x, int y, int z) {
    return solidAt(well, x, y, z) && solidAt(well, x - 1, y, z) && solidAt(well, x + 1, y, z) &&
           solidAt(well, x, y - 1, z) && solidAt(well, x, y + 1, z) && solidAt(well, x, y, z - 1) &&
           solidAt(well, x, y, z + 1);
}

bool behindNeighbours(const rules::TWell& well, const EyePosition& eye, int x, int y, int z) {
    const std::array<int, 3> at{x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
        const int s = eye.side(axis, at[static_cast<std::size_t>(axis)]);
        if (s == 0)
            continue;
        auto n = at;
        n[static_cast<std::size_t>(axis)] += s;
        if (!solidAt(well, n[0], n[1], n[2]))
            return false;
    }
    return true;
}

// In the small well a cube behind its neighbours is left out too: there the
// gaps between cubes are a pixel or two wide and seen along parallel lines, and
// no pixel was found to change (windows from 320 x 180 to 2560 x 1440, the
// small well turned to many angles), while it halves the cubes the small well
// draws. In the main view the gaps are wide enough to show it.
CubeOrder orderCubes(const rules::Game& game, const ViewMatrices& view, bool mainView,
                     bool skipHidden) {
    const rules::TWell& well = game.well;
    // While the cubes are shown one by one, a neighbour may not be drawn yet.
    skipHidden = skipHidden && game.gamePhase != rules::phaseSlowShow;
    const EyePosition eye(view);
    CubeOrder cubes;
    forEachDrawnCell(game, [&](int x, int y, int z) {
        const rules::TWellCell& cell = well.cell(x, y, z);
        if (!cell.filled || cell.opacity <= 0)
            return;
        if (skipHidden && cubeHidden(well, x, y, z))
            return;
        const bool behind = behindNeighbours(well, eye, x, y, z);
        if (skipHidden && behind && !mainView && solidAt(well, x, y, z))
            return;
        const auto index = static_cast<std::uint32_t>(well.cellIndex(x, y, z));
        cubes.inOrder.push_back(index);
        if (cell.opacity < 1)
            cubes.translucent.push_back(index);
        else
            cubes.byTexture[(behind ? CubeOrder::kTextures : 0u) + blockTexture(game, cell)]
                .push_back(index);
    });
    const DepthOrder order(view);
    for (auto& group : cubes.byTexture)
        sortNearestFirst(well, order, group);
    return cubes;
}

void CubeOrder::appendKey(const rules::TWell& well, std::vector<double>& key) const {
    for (const auto& group : byTexture) {
        key.push_back(static_cast<double>(group.size()));
        for (std::uint32_t index : group) {
            const rules::TWellCell& c = well.wellCells[index];
            key.insert(key.end(),
                       {static_cast<double>(index), static_cast<double>(c.colour), c.opacity,
                        c.shownX, c.shownY, c.shownZ, static_cast<double>(c.angleA),
                        static_cast<double>(c.angleB), static_cast<double>(c.vanishTimer),
                        static_cast<double>(c.vanishAge)});
        }
    }
}

} // namespace kk::gl
