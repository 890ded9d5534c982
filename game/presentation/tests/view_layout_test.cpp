/*
 * Checks how ComputeViewLayout divides the client area into the main view, small well, preview and
 * gauge, and which projection values it returns. Two window sizes show the proportions and the
 * cutting to whole pixels, and a separate test covers a height of 0.
 */
#include "kk/presentation/view_layout.h"

#include <gtest/gtest.h>

namespace kk::presentation {
namespace {

struct LayoutCase {
    int width, height;
    TScreenRect main, smallWell, preview, gauge;
};

TEST(ViewLayout, RectanglesAreTruncatedProductsOfTheClientSize) {
    const LayoutCase cases[] = {
        {800, 600, {200, 0, 800, 600}, {0, 0, 184, 360}, {24, 360, 184, 450}, {184, 0, 200, 360}},
        {1024, 768, {256, 0, 1024, 768}, {0, 0, 235, 460}, {30, 460, 235, 576}, {235, 0, 256, 460}},
    };
    // At 1024 x 768 products stop being whole: 0.23 x 1024 = 235.52 gives 235 and 0.6 x 768 =
    // 460.8 gives 460, where rounding would give 236 and 461.
    for (const auto& c : cases) {
        const TViewLayout v = ComputeViewLayout(c.width, c.height);
        EXPECT_EQ(v.fullRect, (TScreenRect{0, 0, c.width, c.height})) << c.width;
        EXPECT_EQ(v.mainRect, c.main) << c.width;
        EXPECT_EQ(v.smallWellRect, c.smallWell) << c.width;
        EXPECT_EQ(v.previewRect, c.preview) << c.width;
        EXPECT_EQ(v.gaugeRect, c.gauge) << c.width;
        EXPECT_DOUBLE_EQ(v.aspect, static_cast<double>(c.width) / c.height);
        EXPECT_EQ(v.fovY, 60);
        EXPECT_EQ(v.zNear, 0.2);
        EXPECT_EQ(v.zFar, 1000);
    }
}

// Taking 0 as 1 keeps the aspect ratio from dividing by zero. Shares of a one-pixel height are cut
// to 0, so the small well is empty.
TEST(ViewLayout, HeightZeroIsTakenAsOne) {
    const TViewLayout v = ComputeViewLayout(640, 0);
    EXPECT_EQ(v.fullRect, (TScreenRect{0, 0, 640, 1}));
    EXPECT_DOUBLE_EQ(v.aspect, 640.0);
    EXPECT_EQ(v.smallWellRect.y2, 0);
}

} // namespace
} // namespace kk::presentation
