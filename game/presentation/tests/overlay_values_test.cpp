/*
 * Checks the pure functions that compute what the overlay shows: sizes and opacities of message
 * and points lines, the bands behind them, counter texts, menu colours, the name cursor and the
 * fading of info lines. Timed lines count down, so t equals the line's length when it appears and
 * 0 when it ends. Expected values sit at the ends and midpoints of the fades, where a shifted
 * boundary shows at once.
 */
#include "kk/presentation/overlay_values.h"

#include <gtest/gtest.h>

namespace kk::presentation {
namespace {

// With t falling from 150, the first 20 ticks shrink the size from 8 to 6 and raise alpha to 1, so
// t = 140 gives 7 and 0.5. Over the last 40 the size grows to 9 while alpha falls, so t = 20 gives
// 7.5 and 0.5.
TEST(MessageLine, FadesInHoldsAndGrowsOut) {
    const struct {
        std::int32_t t;
        double size, alpha;
    } cases[] = {{150, 8, 0}, {140, 7, 0.5},  {130, 6, 1}, {100, 6, 1},
                 {40, 6, 1},  {20, 7.5, 0.5}, {0, 9, 0}};
    for (const auto& c : cases) {
        const TextLook look = MessageLineText(c.t);
        EXPECT_DOUBLE_EQ(look.size, c.size) << "t " << c.t;
        EXPECT_DOUBLE_EQ(look.alpha, c.alpha) << "t " << c.t;
    }
}

// At t = 140, 10 of the 25 ticks have passed: the lower band has 0.5 x 10 / 25 = 0.2 and the upper
// 0.4 x 10 / 25 = 0.16.
TEST(MessageLine, BandsFadeInOverTheFirst25Ticks) {
    EXPECT_DOUBLE_EQ(SideBandAlpha(150), 0);
    EXPECT_DOUBLE_EQ(SideBandAlpha(125), 0.4);
    EXPECT_DOUBLE_EQ(SideBandAlpha(10), 0.4);
    EXPECT_DOUBLE_EQ(FullBandAlphas(150).lower, 0);
    EXPECT_DOUBLE_EQ(FullBandAlphas(140).lower, 0.2);
    EXPECT_DOUBLE_EQ(FullBandAlphas(140).upper, 0.16);
    EXPECT_DOUBLE_EQ(FullBandAlphas(124).lower, 0.5);
    EXPECT_DOUBLE_EQ(FullBandAlphas(124).upper, 0.4);
}

// A line of another length comes in over the same first ticks and goes out
// over the same last ones: the fades are measured from its ends, not from 150.
TEST(MessageLine, FadesFollowTheLinesLength) {
    for (std::int32_t length : {90, 300}) {
        SCOPED_TRACE(length);
        // shown is the number of ticks since the line appeared, so both lengths are compared at
        // the same age. Even the 90-tick line is still at t = 60 after 30 ticks, before its
        // closing fade begins.
        for (std::int32_t shown : {0, 10, 20, 25, 30}) {
            const std::int32_t t = length - shown, t150 = 150 - shown;
            EXPECT_DOUBLE_EQ(MessageLineText(t, length).size, MessageLineText(t150).size);
            EXPECT_DOUBLE_EQ(MessageLineText(t, length).alpha, MessageLineText(t150).alpha);
            EXPECT_DOUBLE_EQ(SideBandAlpha(t, length), SideBandAlpha(t150));
            EXPECT_DOUBLE_EQ(FullBandAlphas(t, length).lower, FullBandAlphas(t150).lower);
            EXPECT_DOUBLE_EQ(PointsLineText(t, length).size, PointsLineText(t150).size);
        }
        // Near the end t itself is compared, since the closing fade depends on the ticks left and
        // not on the length.
        for (std::int32_t t : {0, 20, 39}) {
            EXPECT_DOUBLE_EQ(MessageLineText(t, length).alpha, MessageLineText(t).alpha);
            EXPECT_DOUBLE_EQ(PointsLineText(t, length).alpha, PointsLineText(t).alpha);
        }
    }
}

TEST(PointsLine, StartsLargeAndFadesAtTheEnd) {
    EXPECT_DOUBLE_EQ(PointsLineText(150).size, 10);
    EXPECT_DOUBLE_EQ(PointsLineText(150).alpha, 1);
    EXPECT_DOUBLE_EQ(PointsLineText(129).size, 6);
    EXPECT_DOUBLE_EQ(PointsLineText(50).alpha, 0.5);
}

// The widths of 7, 2 and 3 digits are minimums: a nine-digit score is printed whole.
TEST(Hud, CountersCarryLeadingZeros) {
    EXPECT_EQ(ScoreText(1234), "0001234");
    EXPECT_EQ(ScoreText(123456789), "123456789");
    EXPECT_EQ(LevelText(3), "LEVEL:03");
    EXPECT_EQ(LinesText(7), "LINES:007");
}

// The corners (5, 10) and (60, 20) belong to the box, so its limits are inclusive.
TEST(Hud, MenuLabelReactsOnlyInsideItsBox) {
    EXPECT_TRUE(PointerOverMenuLabel(5, 10));
    EXPECT_TRUE(PointerOverMenuLabel(60, 20));
    EXPECT_FALSE(PointerOverMenuLabel(61, 15));
    EXPECT_FALSE(PointerOverMenuLabel(30, 9.9));
    EXPECT_EQ(MenuLabelColour(false, 7), (Colour{0.6, 1, 0.3, 0.5}));
    EXPECT_DOUBLE_EQ(MenuLabelColour(true, 0).alpha, 0.7);
}

TEST(MenuItems, SelectedPulsesOthersShadeByHeight) {
    EXPECT_EQ(MenuItemColour(true, 100, 0), (Colour{1, 0.5, 0.5, 0.85}));
    const Colour middle = MenuItemColour(false, 240, 0);
    EXPECT_DOUBLE_EQ(middle.red, 0.55);
    EXPECT_DOUBLE_EQ(middle.blue, 0.4);
    EXPECT_EQ(MenuItemColour(false, 0, 99), (Colour{0.1, 1, 0.7, 0.9}));
}

// The hidden half of the 20-tick cycle puts a space in place of the underscore, which keeps the
// text's length constant.
TEST(NameEntry, CursorShowsTenTicksAndHidesTen) {
    for (int t = 0; t < 40; ++t)
        EXPECT_EQ(NameEntryText("ALA", t), (t % 20 < 10) ? "ALA_" : "ALA ") << "tick " << t;
}

// Both fades are 60 units long: 70 lies 30 inside the limit 40 and 310 lies 30 inside 340, so each
// gives 0.5. A line exactly on a limit still counts as shown although its alpha at 40 is 0.
TEST(InfoColumn, LinesFadeAtBothEnds) {
    EXPECT_DOUBLE_EQ(InfoLineAlpha(70, 40, 340), 0.5);
    EXPECT_DOUBLE_EQ(InfoLineAlpha(310, 40, 340), 0.5);
    EXPECT_DOUBLE_EQ(InfoLineAlpha(200, 40, 340), 1);
    EXPECT_DOUBLE_EQ(InfoLineAlpha(40, 40, 340), 0);
    EXPECT_TRUE(InfoLineShown(40, 40, 340));
    EXPECT_TRUE(InfoLineShown(340, 40, 340));
    EXPECT_FALSE(InfoLineShown(39.9, 40, 340));
    EXPECT_FALSE(InfoLineShown(340.1, 40, 340));
}

} // namespace
} // namespace kk::presentation
