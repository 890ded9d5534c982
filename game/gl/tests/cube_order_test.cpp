// The cubes' order and visibility from the view's matrices alone, with no GL
// context: a full 3 x 3 x 3 well seen from each side.
#include "kk/gl/cube_order.h"
#include "quiet_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace kk::gl {
namespace {

namespace pr = presentation;

// A game whose size x size x size well is full of opaque cubes in place, all
// of colour 0.
struct FullWell : testing::QuietGame {
    explicit FullWell(int size);
};

FullWell::FullWell(int size) {
    rules::TWell& well = game.well;
    well.wellWidth = well.wellHeight = well.wellDepth = size;
    well.wellCells.resize(static_cast<std::size_t>(size * size * size));
    for (int z = 0; z < size; ++z)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                rules::TWellCell& c = well.cell(x, y, z);
                c.filled = 1;
                c.shownX = x;
                c.shownY = y;
                c.shownZ = z;
            }
}

std::array<int, 3> cellOf(const rules::TWell& well, std::uint32_t index) {
    const int x = static_cast<int>(index % static_cast<std::uint32_t>(well.wellWidth));
    const int rest = static_cast<int>(index / static_cast<std::uint32_t>(well.wellWidth));
    return {x, rest % well.wellHeight, rest / well.wellHeight};
}

ViewMatrices perspectiveFrom(const pr::Vec3& eye) {
    return {pr::perspectiveMatrix(45, 1, 0.1, 100), pr::lookAtMatrix(eye, {1, 1, 1}, {0, 1, 0})};
}

ViewMatrices parallelFrom(const pr::Vec3& eye) {
    return {pr::orthoMatrix(-4, 4, -4, 4, 0.1, 100), pr::lookAtMatrix(eye, {1, 1, 1}, {0, 1, 0})};
}

struct Camera {
    const char* name;
    ViewMatrices view;
    int axis;      // the axis the eye lies along, from the well's middle
    int direction; // +1 the eye on the axis's far side, -1 on its near side
};

const Camera kCameras[] = {
    {"perspective from +z", perspectiveFrom({1, 1, 20}), 2, 1},
    {"perspective from -z", perspectiveFrom({1, 1, -20}), 2, -1},
    {"perspective from +x", perspectiveFrom({20, 1, 1}), 0, 1},
    {"parallel from -x", parallelFrom({-20, 1, 1}), 0, -1},
    // A mirrored box turns the sign of the direction the eye's equations give.
    {"parallel from +z, mirrored",
     {pr::orthoMatrix(4, -4, -4, 4, 0.1, 100), pr::lookAtMatrix({1, 1, 20}, {1, 1, 1}, {0, 1, 0})},
     2,
     1},
    {"parallel from +y",
     {pr::orthoMatrix(-4, 4, -4, 4, 0.1, 100), pr::lookAtMatrix({1, 20, 1}, {1, 1, 1}, {0, 0, -1})},
     1,
     1},
};

// Seen along an axis, the cubes of the face towards the eye are drawn first,
// then those behind their neighbours; within each, nearest first, so the
// coordinate along the axis never moves away from the eye. The middle cube,
// covered on all sides, is not drawn at all.
TEST(CubeOrder, FacingCubesFirstThenBehindNearestFirstAndTheBuriedOneLeftOut) {
    const FullWell full(3);
    const rules::Game& game = full.game;
    for (const Camera& camera : kCameras) {
        SCOPED_TRACE(camera.name);
        const CubeOrder cubes = orderCubes(game, asHeldByGl(camera.view), true, true);
        ASSERT_TRUE(cubes.translucent.empty());
        EXPECT_EQ(cubes.inOrder.size(), 26u);
        EXPECT_EQ(
            std::count(cubes.inOrder.begin(), cubes.inOrder.end(), game.well.cellIndex(1, 1, 1)),
            0);
        const auto& facing = cubes.byTexture[0];
        const auto& behind = cubes.byTexture[CubeOrder::kTextures];
        ASSERT_EQ(facing.size(), 9u);
        EXPECT_EQ(behind.size(), 17u);
        const int face = camera.direction > 0 ? 2 : 0;
        for (std::uint32_t index : facing)
            EXPECT_EQ(cellOf(game.well, index)[static_cast<std::size_t>(camera.axis)], face);
        for (const auto* group : {&facing, &behind})
            for (std::size_t i = 1; i < group->size(); ++i) {
                const auto a = static_cast<std::size_t>(camera.axis);
                const int before = cellOf(game.well, (*group)[i - 1])[a];
                const int after = cellOf(game.well, (*group)[i])[a];
                EXPECT_GE(camera.direction * (before - after), 0) << "at " << i;
            }
    }
}

TEST(CubeOrder, EyeSideOfACellForAPointAndForADirection) {
    const EyePosition point(asHeldByGl(perspectiveFrom({1, 1, 20})));
    EXPECT_EQ(point.side(2, 2), 1);
    EXPECT_EQ(point.side(2, 25), -1);
    EXPECT_EQ(point.side(0, 0), 1);
    EXPECT_EQ(point.side(0, 1), 0);
    EXPECT_EQ(point.side(0, 2), -1);
    const EyePosition direction(asHeldByGl(parallelFrom({-20, 1, 1})));
    EXPECT_EQ(direction.side(0, -100), -1);
    EXPECT_EQ(direction.side(0, 100), -1);
    EXPECT_EQ(direction.side(1, 0), 0);
    EXPECT_EQ(direction.side(2, 2), 0);
}

// The small well leaves out the cubes behind their neighbours too; without
// skipping, every cube is drawn.
TEST(CubeOrder, SmallWellDrawsOnlyTheFacingCubesAndNoSkippingDrawsAll) {
    const FullWell full(3);
    const rules::Game& game = full.game;
    const ViewMatrices view = asHeldByGl(kCameras[0].view);
    EXPECT_EQ(orderCubes(game, view, false, true).inOrder.size(), 9u);
    EXPECT_EQ(orderCubes(game, view, false, false).inOrder.size(), 27u);
    EXPECT_EQ(orderCubes(game, view, true, false).inOrder.size(), 27u);
}

// Translucent cubes keep the well's own order among themselves (they write no
// depth) and stay out of the opaque groups; the cube one lies beside is no
// longer buried.
TEST(CubeOrder, TranslucentCubesKeepTheWellsOrderAndUncoverTheirNeighbours) {
    FullWell full(3);
    rules::Game& game = full.game;
    for (const auto& [x, y, z] : {std::array{2, 2, 0}, std::array{1, 1, 2}, std::array{0, 0, 1}})
        game.well.cell(x, y, z).opacity = 0.5;
    const CubeOrder cubes = orderCubes(game, asHeldByGl(kCameras[0].view), true, true);
    ASSERT_EQ(cubes.inOrder.size(), 27u);
    std::vector<std::uint32_t> wellOrder, translucent;
    forEachDrawnCell(game, [&](int x, int y, int z) {
        const auto index = static_cast<std::uint32_t>(game.well.cellIndex(x, y, z));
        wellOrder.push_back(index);
        if (game.well.cell(x, y, z).opacity < 1)
            translucent.push_back(index);
    });
    EXPECT_EQ(cubes.inOrder, wellOrder);
    EXPECT_EQ(cubes.translucent, translucent);
    std::size_t opaque = 0;
    for (const auto& group : cubes.byTexture)
        opaque += group.size();
    EXPECT_EQ(opaque, 24u);
}

TEST(CubeOrder, ACubeIsHiddenOnlyWhileSixSettledOpaqueNeighboursCoverIt) {
    struct Case {
        const char* name;
        void (*change)(rules::TWell&);
        bool hidden;
    };
    const Case cases[] = {
        {"all neighbours settled", [](rules::TWell&) {}, true},
        {"a neighbour empty", [](rules::TWell& w) { w.cell(1, 0, 1).filled = 0; }, false},
        {"a neighbour translucent", [](rules::TWell& w) { w.cell(0, 1, 1).opacity = 0.9; }, false},
        {"a neighbour still falling", [](rules::TWell& w) { w.cell(1, 2, 1).shownY = 2.5; }, false},
        {"the cube itself translucent", [](rules::TWell& w) { w.cell(1, 1, 1).opacity = 0.5; },
         false},
    };
    for (const Case& c : cases) {
        FullWell full(3);
        rules::Game& game = full.game;
        c.change(game.well);
        EXPECT_EQ(cubeHidden(game.well, 1, 1, 1), c.hidden) << c.name;
    }
    // The top layer lies open; a cube at the wall shows through the wall.
    const FullWell full(3);
    const rules::Game& game = full.game;
    EXPECT_FALSE(cubeHidden(game.well, 1, 2, 1));
    EXPECT_FALSE(cubeHidden(game.well, 0, 1, 1));
}

} // namespace
} // namespace kk::gl
