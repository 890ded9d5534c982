#include "gl_suite.h"
#include "kk/gl/frame.h"
#include "kk/presentation/texture_list.h"
#include "offscreen_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace kk::gl {
namespace {

constexpr int kWidth = 400, kHeight = 300;

struct Region {
    int x1, y1, x2, y2;
};

std::vector<std::uint8_t> readAll() {
    return testing::OffscreenContext::readBackBuffer(kWidth, kHeight);
}

// Pixels of the region whose colour is not black, and their mean brightness.
struct RegionStats {
    int lit = 0;
    double mean = 0;
};
RegionStats stats(const Region& r) {
    const auto pixels = readAll();
    RegionStats s;
    int count = 0;
    for (int y = r.y1; y < r.y2; ++y)
        for (int x = r.x1; x < r.x2; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
            const int sum = pixels[i] + pixels[i + 1] + pixels[i + 2];
            s.lit += sum > 0;
            s.mean += sum / 3.0;
            ++count;
        }
    s.mean /= count;
    return s;
}

class Scene : public testing::GlTest {
protected:
    Scene() : GlTest({.width = kWidth, .height = kHeight, .loaded = true}) {}

    rules::Game& game() { return scene().program.game(); }
    // Nothing of the falling block (a phase other than falling) and no
    // message lines over the picture.
    void stillWell() {
        game().gamePhase = rules::phaseCheckLayers;
        game().effects.tint = {1, 1, 1};
        game().messageTimer = 0;
        game().pointsTimer = 0;
    }
    // Window position of a scene point under the current camera.
    std::array<double, 2> project(double x, double y, double z) {
        const auto& well = game().well;
        const auto m = presentation::cameraMatrices(
            scene().program.camera, true, scene().program.settings, well.wellWidth, well.wellHeight,
            well.wellDepth, scene().layout);
        const auto pm = presentation::multiply(m.projection, m.modelView);
        const double p[4] = {x, y, z, 1};
        double c[4] = {};
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                c[row] += pm[static_cast<std::size_t>(k * 4 + row)] * p[k];
        return {m.viewport.x1 + (c[0] / c[3] + 1) / 2 * m.viewport.width(),
                m.viewport.y1 + (c[1] / c[3] + 1) / 2 * m.viewport.height()};
    }

    // A black sky, so what shows around the well is the walls and cubes alone.
    void blackSky() {
        const std::uint8_t black[3] = {0, 0, 0};
        replaceTexture(textureSky, 1, 1, black);
    }

    // The mean brightness of the pixels inside the picture of a convex quad
    // of scene points, leaving out near-white ones (the falling block's
    // outline, where it crosses the quad).
    double quadMean(const std::array<std::array<double, 3>, 4>& corners) {
        std::array<std::array<double, 2>, 4> p{};
        for (std::size_t i = 0; i < 4; ++i)
            p[i] = project(corners[i][0], corners[i][1], corners[i][2]);
        const auto pixels = readAll();
        double sum = 0;
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                int positive = 0, negative = 0;
                for (std::size_t i = 0; i < 4; ++i) {
                    const auto& a = p[i];
                    const auto& b = p[(i + 1) % 4];
                    const double side =
                        (b[0] - a[0]) * (y + 0.5 - a[1]) - (b[1] - a[1]) * (x + 0.5 - a[0]);
                    positive += side > 0;
                    negative += side < 0;
                }
                if (positive > 0 && negative > 0)
                    continue;
                const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
                if (std::min({pixels[i], pixels[i + 1], pixels[i + 2]}) > 200)
                    continue;
                sum += (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3.0;
                ++count;
            }
        return count > 0 ? sum / count : -1;
    }
};

TEST(GlWindow, ResizeToHeightZeroLaysOutAsHeightOne) {
    testing::OffscreenContext context(64, 64);
    ASSERT_TRUE(context.ok()) << context.error();
    presentation::TViewLayout layout;
    InitGL(layout, 800, 600);
    EXPECT_EQ(layout.mainRect, (presentation::TScreenRect{200, 0, 800, 600}));
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LEQUAL);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));

    ResizeGL(layout, 800, 0);
    EXPECT_EQ(layout.fullRect, (presentation::TScreenRect{0, 0, 800, 1}));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[3], 1);
    GLdouble projection[16] = {};
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // gluPerspective with aspect 800 / 1: x scale = cot(30 degrees) / 800.
    EXPECT_NEAR(projection[0], 1.7320508 / 800, 1e-6);
}

TEST_F(Scene, TheWellStaysInMainRectAndTheSmallWellOnlyWhenAsked) {
    scene().startWell(5, 5, 15, 5);
    stillWell();
    const auto& l = scene().layout;
    // Above the HUD's MENU label, below the next-block preview.
    const Region smallWell{l.smallWellRect.x1, l.smallWellRect.y1 + kHeight / 10,
                           l.smallWellRect.x2, l.smallWellRect.y2};
    const Region main{l.mainRect.x1, l.mainRect.y1, l.mainRect.x2, l.mainRect.y2};
    const Region gauge{l.gaugeRect.x1, l.gaugeRect.y1, l.gaugeRect.x2, l.gaugeRect.y2};

    scene().program.settings.optSmallWell = 0;
    scene().render();
    EXPECT_EQ(stats(smallWell).lit, 0);
    EXPECT_GT(stats(main).lit, (main.x2 - main.x1) * (main.y2 - main.y1) / 10);
    EXPECT_GT(stats(gauge).lit, 0);

    scene().program.settings.optSmallWell = 1;
    scene().render();
    EXPECT_GT(stats(smallWell).lit, 100);
}

// In the orthographic views the eye lies outside the shrunken sky sphere; its
// near side must not hide the well, also in the very first frame (no frame
// before it has left culling on).
TEST_F(Scene, TheFirstFrameOfAnOrthographicViewShowsTheWell) {
    scene().startWell(5, 5, 15, 5, 4);
    stillWell();
    game().effects.tint = {0, 0, 0}; // sky and walls black: only the cubes show
    const auto& m = scene().layout.mainRect;
    scene().render();
    EXPECT_GT(stats({m.x1, m.y1, m.x2, m.y2}).lit, (m.x2 - m.x1) * (m.y2 - m.y1) / 20);
}

TEST_F(Scene, ACubeWithoutOpacityIsNotDrawn) {
    scene().startWell(5, 5, 7, 0);
    stillWell();
    game().effects.tint = {0, 0, 0}; // walls and sky black: only the cube shows
    const auto& m = scene().layout.mainRect;
    const Region main{m.x1, m.y1, m.x2, m.y2};
    struct Case {
        double opacity;
        bool drawn;
    };
    for (const Case c : {Case{1, true}, Case{0.5, true}, Case{0, false}, Case{-0.4, false}}) {
        scene().fillCell(2, 0, 2, 3, c.opacity);
        rules::updateProjections(game());
        scene().render();
        EXPECT_EQ(stats(main).lit > 50, c.drawn) << "opacity " << c.opacity;
    }
}

TEST_F(Scene, WallRowsAboveTheWellFadeOut) {
    // A wide, low well: the 3-D side view then frames the rows above it too.
    const int height = 7;
    scene().startWell(15, 3, height, 0);
    stillWell();
    game().effects.tint = {1, 1, 1};
    blackSky(); // what shows of a row is its wall square alone
    scene().render();
    // The back wall's middle column, from the top row inside the well up
    // through the five rows above it: each row fainter than the one below.
    double previous = 1e9;
    for (int row = height - 1; row <= height + 4; ++row) {
        const auto low = project(7 - 0.3, row - 0.3, -0.5);
        const auto high = project(7 + 0.3, row + 0.3, -0.5);
        const Region r{static_cast<int>(low[0]), static_cast<int>(low[1]),
                       static_cast<int>(high[0]) + 1, static_cast<int>(high[1]) + 1};
        ASSERT_GT(r.x2 - r.x1, 2);
        ASSERT_GT(r.y2 - r.y1, 2);
        ASSERT_TRUE(r.x1 >= 0 && r.y1 >= 0 && r.x2 <= kWidth && r.y2 <= kHeight) << "row " << row;
        const double mean = stats(r).mean;
        EXPECT_LT(mean, previous) << "row " << row;
        previous = mean;
    }
}

// A wall square is darker where its row of the well holds cubes; its
// neighbours in the row, and the squares of the next row up, are not.
TEST_F(Scene, WallSquaresDarkenOnlyWhereTheirRowHoldsCubes) {
    scene().startWell(5, 5, 7, 0);
    scene().fillCell(2, 0, 4, 0); // front row: the back wall behind it shows
    scene().settle();
    stillWell();
    blackSky();
    scene().render();
    // The mean brightness of the back wall's square at this row and column.
    const auto square = [&](int row, int column) {
        const auto low = project(column - 0.4, row - 0.4, -0.5);
        const auto high = project(column + 0.4, row + 0.4, -0.5);
        return stats({static_cast<int>(low[0]), static_cast<int>(low[1]),
                      static_cast<int>(high[0]) + 1, static_cast<int>(high[1]) + 1})
            .mean;
    };
    const double holding = square(0, 2);
    for (const auto& [row, column] : {std::pair{0, 1}, {0, 3}, {1, 1}, {1, 2}, {1, 3}})
        EXPECT_LT(holding, 0.6 * square(row, column)) << "row " << row << " column " << column;
}

// Over an empty floor nothing marks where the falling block will land but the
// shade of the floor squares under it. Seen over the game's own sky, the inside
// of such a square must be plainly darker than the other squares, in every
// view; the flat side view sees the floor edge-on and shows the same shade on
// the back wall behind the block.
TEST_F(Scene, TheSquaresUnderTheFallingBlockStandOutOverTheSky) {
    for (int view = 0; view < presentation::viewCount; ++view) {
        restart();
        scene().program.settings.optRotateAxis = 0; // no axis lines over the squares
        scene().startWell(5, 5, 15, 0, view);
        Tkloc& block = game().currentBlock;
        block.fallCountdown = 0; // its outline on the edges of its layer's squares
        game().effects.tint = {1, 1, 1};
        game().messageTimer = 0;
        const int bx = block.posX, by = block.posY, bz = block.posZ;
        const double k = 0.3; // inside the square's lines and their glow
        const auto square = [&](int a, int b) {
            if (view == presentation::viewOrthoFront)
                return quadMean({{{a - k, b - k, -0.5},
                                  {a + k, b - k, -0.5},
                                  {a + k, b + k, -0.5},
                                  {a - k, b + k, -0.5}}});
            return quadMean({{{a - k, -0.5, b - k},
                              {a + k, -0.5, b - k},
                              {a + k, -0.5, b + k},
                              {a - k, -0.5, b + k}}});
        };
        scene().render();
        const int columns = 5, rows = view == presentation::viewOrthoFront ? 15 : 5;
        const int underA = bx, underB = view == presentation::viewOrthoFront ? by : bz;
        double others = 0;
        int counted = 0;
        for (int a = 0; a < columns; ++a)
            for (int b = 0; b < rows; ++b)
                if (a != underA || b != underB) {
                    others += square(a, b);
                    ++counted;
                }
        others /= counted;
        const double under = square(underA, underB);
        ASSERT_GE(under, 0) << "view " << view;
        EXPECT_GT(others - under, 20)
            << "view " << view << ": under the block " << under << ", the others " << others;
    }
}

// A cube whose six neighbours are settled opaque cubes is covered on every
// side. The bevelled cubes leave thin gaps between them, though, and where the
// eye looks along a gap it meets the bevel of a covered cube at a grazing
// angle: those slivers are the only pixels that may change.
TEST_F(Scene, LeavingOutHiddenCubesChangesAtMostSliversInTheGaps) {
    struct Case {
        int view;
        double maxShare; // of the window's pixels
    };
    for (const Case c : {Case{4, 0.0}, Case{2, 0.0}, Case{0, 0.01}}) {
        scene().startWell(15, 15, 20, 10, c.view);
        scene().render(false);
        const auto every = readAll();
        scene().render(true);
        const auto seen = readAll();
        std::size_t differing = 0;
        for (std::size_t i = 0; i < every.size(); i += 4)
            differing +=
                every[i] != seen[i] || every[i + 1] != seen[i + 1] || every[i + 2] != seen[i + 2];
        EXPECT_LE(differing, c.maxShare * kWidth * kHeight) << "view " << c.view;
    }
}

} // namespace
} // namespace kk::gl
