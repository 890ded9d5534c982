// The sky's stepped turn: a step moves no point of the sky by a pixel, and it
// is not needlessly small (the kept background holds for that many ticks).
#include "kk/presentation/matrix.h"
#include "sky_turn.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kk::gl {
namespace {

using namespace presentation;

// The well's view at 960 x 720 (the main view of a 1280 x 720 window).
ViewMatrices sideView() {
    return {perspectiveMatrix(60, 960.0 / 720, 0.2, 1000),
            lookAtMatrix({7, 28, 38}, {7, 5, 7}, {0, 1, 0})};
}

std::array<double, 2> pixel(const ViewMatrices& v, const std::array<int, 4>& port,
                            const SkyPlacement& sky, double phase, double theta, double phi) {
    const Mat4 m = multiply(
        multiply(v.projection, v.modelView),
        multiply(translationMatrix(sky.centre[0], sky.centre[1], sky.centre[2]),
                 multiply(rotationMatrix(phase, 1, 0, 0), rotationMatrix(0.9 * phase, 0, 1, 0))));
    const double p[4] = {sky.radius * std::sin(theta) * std::cos(phi), sky.radius * std::cos(theta),
                         sky.radius * std::sin(theta) * std::sin(phi), 1};
    double c[4] = {};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            c[r] += m[static_cast<std::size_t>(k * 4 + r)] * p[k];
    if (c[3] <= 0 || std::abs(c[0] / c[3]) > 1 || std::abs(c[1] / c[3]) > 1)
        return {-1e9, -1e9};
    return {port[0] + (c[0] / c[3] + 1) / 2 * port[2], port[1] + (c[1] / c[3] + 1) / 2 * port[3]};
}

// The most any point of a grid far finer than the step's own moves on the
// screen when the sky turns from `phase` by `step`.
double mostMoved(const ViewMatrices& v, const std::array<int, 4>& port, const SkyPlacement& sky,
                 double phase, double step) {
    const double pi = std::acos(-1.0);
    double most = 0;
    for (int i = 1; i < 120; ++i)
        for (int j = 0; j < 240; ++j) {
            const auto a = pixel(v, port, sky, phase, pi * i / 120, 2 * pi * j / 240);
            const auto b = pixel(v, port, sky, phase + step, pi * i / 120, 2 * pi * j / 240);
            if (a[0] > -1e8 && b[0] > -1e8)
                most = std::max(most, std::hypot(b[0] - a[0], b[1] - a[1]));
        }
    return most;
}

TEST(SkyTurn, AStepMovesNoPointOfTheSkyByAPixelAndTwoStepsMoveSomePointByHalfOne) {
    const std::array<int, 4> port{320, 0, 960, 720};
    struct Case {
        const char* name;
        SkyPlacement sky;
        double phase;
    };
    for (const Case& c : {Case{"the game's sky", {{7, 9.5, 7}, 300}, -9999.0},
                          Case{"later in the game", {{7, 9.5, 7}, 300}, -9930.5},
                          Case{"an orthographic view's sky", {{2, 7, 2}, 30}, -9990.0}}) {
        SCOPED_TRACE(c.name);
        const double step = skyPhaseStep(sideView(), port, c.sky, c.phase);
        ASSERT_GT(step, 0);
        EXPECT_EQ(std::exp2(std::round(std::log2(step))), step) << "a power of two";
        EXPECT_LT(mostMoved(sideView(), port, c.sky, c.phase, step), 1.0);
        EXPECT_GE(mostMoved(sideView(), port, c.sky, c.phase, 2 * step), 0.45);
    }
}

TEST(SkyTurn, ThePhaseDrawnIsThePhaseRoundedDownToAWholeStep) {
    EXPECT_EQ(steppedSkyPhase(-9999, 0.25), -9999);
    EXPECT_EQ(steppedSkyPhase(-9998.9, 0.25), -9999);
    EXPECT_EQ(steppedSkyPhase(3.74, 0.25), 3.5);
    EXPECT_EQ(steppedSkyPhase(3.74, 0), 3.74) << "no step: the phase itself";
}

} // namespace
} // namespace kk::gl
