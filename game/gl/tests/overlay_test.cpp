#include "gl_suite.h"
#include "kk/gl/frame.h"
#include "kk/gl/overlay.h"
#include "kk/gl/text.h"
#include "kk/presentation/glyphs.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <tuple>
#include <vector>

namespace kk::gl {
namespace {

// An 800 x 480 window, so one menu unit is one pixel, and a font sheet of
// 8-texel cells made here: either every cell solid white, or each cell with
// its glyph number coded in red (4 per glyph) so a pixel tells which glyph
// landed on it.
class OverlayTest : public testing::GlTest {
protected:
    OverlayTest() : GlTest({.width = 800, .height = 480}) {}

    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure())
            return;
        layout = presentation::ComputeViewLayout(800, 480);
        glGenTextures(1, &gl.textureIds[textureFont]);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        BeginOverlay(layout);
    }

    void useFont(bool coded) {
        constexpr int cell = 8, side = 8 * cell;
        std::vector<std::uint8_t> texels(side * side * 4);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // Texture rows run upwards; sheet rows are counted from the top.
                const int glyph = (7 - y / cell) * 8 + x / cell;
                std::uint8_t* t = &texels[(y * side + x) * 4];
                t[0] = coded ? static_cast<std::uint8_t>(4 * glyph) : 255;
                t[1] = t[2] = t[3] = 255;
            }
        glBindTexture(GL_TEXTURE_2D, gl.textureIds[textureFont]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texels.data());
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }

    // The glyph drawn at (x, y), or kNoGlyph where nothing was drawn.
    int glyphAt(int x, int y) const {
        const auto p = context().readPixel(x, y);
        if (p[1] == 0)
            return presentation::kNoGlyph;
        return static_cast<int>(std::lround(p[0] / 4.0));
    }

    presentation::TViewLayout layout;
    GlObjects gl;
};

TEST_F(OverlayTest, TextPlacesEachGlyphInItsCell) {
    useFont(true);
    const int A = 10, B = 11;
    const struct {
        const char* text;
        TextAlign align;
        double x;
        std::vector<std::pair<int, int>> expected; // (x, glyph) along y = 240
    } cases[] = {
        {"AB", TextAlign::Centre, 95, {{82, -1}, {89, A}, {101, B}, {108, -1}}},
        {"ab", TextAlign::Centre, 95, {{89, A}, {101, B}}},
        {"AB", TextAlign::Right, 300, {{288, A}, {300, B}, {307, -1}}},
        {"A B", TextAlign::Left, 100, {{100, A}, {112, -1}, {124, B}}},
        {"A\xC9"
         "B",
         TextAlign::Left,
         100,
         {{100, A}, {112, -1}, {124, B}}},
    };
    for (const auto& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1, 1, 1, 1);
        DrawText(gl, c.text, c.align, 6, 240, c.x);
        for (const auto& [x, glyph] : c.expected)
            EXPECT_EQ(glyphAt(x, 240), glyph) << "\"" << c.text << "\" at x " << x;
    }
}

TEST_F(OverlayTest, CarriageReturnStartsALineTwoSizesLowerAtTheFirstColumn) {
    useFont(true);
    glColor4f(1, 1, 1, 1);
    DrawText(gl, "AB\r\nC", TextAlign::Left, 6, 240, 100);
    EXPECT_EQ(glyphAt(100, 240), 10);
    EXPECT_EQ(glyphAt(112, 240), 11);
    EXPECT_EQ(glyphAt(100, 228), 12);
    EXPECT_EQ(glyphAt(112, 228), presentation::kNoGlyph);
    EXPECT_EQ(glyphAt(136, 228), presentation::kNoGlyph);
    // A line feed alone neither moves nor breaks the line.
    glClear(GL_COLOR_BUFFER_BIT);
    DrawText(gl, "A\nB", TextAlign::Left, 6, 240, 100);
    EXPECT_EQ(glyphAt(100, 240), 10);
    EXPECT_EQ(glyphAt(112, 240), 11);
    EXPECT_EQ(glyphAt(100, 228), presentation::kNoGlyph);
}

TEST_F(OverlayTest, MenuItemsTakeTheSelectedAndTheHeightColours) {
    useFont(false);
    const std::vector<presentation::TMenuItem> items{
        {.text = "X", .glyphSize = 10, .textX = 100, .textY = 100},
        {.text = "X", .glyphSize = 10, .textX = 100, .textY = 300}};
    DrawMenuItems(gl, items, 0, 0);
    // Over black: the colour times its alpha.
    const auto selected = context().readPixel(100, 100);
    EXPECT_NEAR(selected[0], 255 * 0.85, 2);
    EXPECT_NEAR(selected[1], 255 * 0.5 * 0.85, 2);
    EXPECT_NEAR(selected[2], 255 * 0.5 * 0.85, 2);
    const double p = 300.0 / 480;
    const auto other = context().readPixel(100, 300);
    EXPECT_NEAR(other[0], 255 * (0.1 + 0.9 * p) * 0.9, 2);
    EXPECT_NEAR(other[1], 255 * 0.9, 2);
    EXPECT_NEAR(other[2], 255 * (0.7 - 0.6 * p) * 0.9, 2);
}

TEST_F(OverlayTest, SideBandsDarkenTheMiddleWithoutASeamAndFadeToTheEdges) {
    useFont(true);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // No text, so only the band shows; at t = 100 its alpha is 0.4 at the middle.
    DrawMessageLine(gl, "", 100, MessageBand::side);
    for (const int x : {398, 400, 401})
        EXPECT_NEAR(context().readPixel(x, 192)[0], 255 * 0.6, 3) << "x " << x;
    EXPECT_NEAR(context().readPixel(1, 192)[0], 255, 3);
    EXPECT_NEAR(context().readPixel(798, 192)[0], 255, 3);
    EXPECT_NEAR(context().readPixel(400, 215)[0], 255, 1);
}

// A replay shown: its line lights the bottom right corner on every screen,
// and its game-over screen shows the record's name alone, with no cursor
// after it, even when the tick is one where the cursor shows.
TEST_F(OverlayTest, AReplaySaysSoAndItsEndTakesNoName) {
    useFont(false);
    testing::SceneFixture scene;
    ASSERT_LT(scene.program.tickCount() % 20, 10) << "a tick where the cursor shows";
    const auto lit = [this](int x, int y) { return context().readPixel(x, y)[0] > 60; };
    for (const presentation::Screen shown :
         {presentation::Screen::playing, presentation::Screen::paused,
          presentation::Screen::gameOver}) {
        for (const bool watched : {false, true}) {
            presentation::FrameView view = shell::frameView(scene.program);
            view.screen = shown;
            view.replayLine = watched ? "REPLAY" : "";
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            DrawOverlay(FrameContext{view, gl, layout});
            EXPECT_EQ(lit(static_cast<int>(kReplayLineX), static_cast<int>(kReplayLineY)), watched)
                << static_cast<int>(shown);
        }
    }
    // "AB" at size 11 centred on 400 fills 378..422; "AB_" would reach 367.
    presentation::FrameView view = shell::frameView(scene.program);
    view.screen = presentation::Screen::gameOver;
    view.nameEntryAllowed = true;
    view.replayShown = true;
    view.replayRecordPlace = 2;
    view.replayRecordName = "AB";
    glClear(GL_COLOR_BUFFER_BIT);
    DrawOverlay(FrameContext{view, gl, layout});
    EXPECT_TRUE(lit(380, 210));
    EXPECT_TRUE(lit(420, 210));
    EXPECT_FALSE(lit(372, 210));
    EXPECT_FALSE(lit(428, 210));
}

// Each screen over a white frame: the backdrop's colour at the top-left and
// bottom-right corners (nothing else is drawn there), and afterwards the state
// the next frame's scene expects.
TEST_F(OverlayTest, EachScreenShadesItsBackdropAndLeavesTheSceneState) {
    useFont(true);
    testing::SceneFixture scene;
    shell::Program& program = scene.program;
    // A colour of alpha a over white.
    auto over = [](Colour c, double a) {
        return Colour{c.red * a + 1 - a, c.green * a + 1 - a, c.blue * a + 1 - a};
    };
    const struct {
        const char* screen;
        presentation::Screen shown;
        Colour topLeft, bottomRight;
    } cases[] = {
        {"pause", presentation::Screen::paused, over({0, 0, 0}, 0.94), over({0.4, 0.1, 0.1}, 0.6)},
        {"play", presentation::Screen::playing, {1, 1, 1}, {1, 1, 1}},
        {"game over", presentation::Screen::gameOver, over({0.1, 0.6, 0.9}, 0.3),
         over({0, 0, 0.6}, 0.3)},
        {"title", presentation::Screen::title, over({0.6, 0.4, 0.1}, 0.7),
         over({0.3, 0.3, 0.3}, 0.6)},
    };
    for (const auto& c : cases) {
        presentation::FrameView view = shell::frameView(program);
        view.screen = c.shown;
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawOverlay(FrameContext{view, gl, layout});
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.screen;
        for (const auto& [x, y, expected] :
             {std::tuple{1, 478, c.topLeft}, std::tuple{798, 1, c.bottomRight}}) {
            const auto p = context().readPixel(x, y);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(p[k], 255 * expected[k], 3) << c.screen << " at " << x << "," << y;
        }
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << c.screen;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << c.screen;
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << c.screen;
        GLboolean depthWrites = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        EXPECT_TRUE(depthWrites) << c.screen;
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW) << c.screen;
        GLdouble modelView[16], projection[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        for (int i = 0; i < 16; ++i)
            EXPECT_DOUBLE_EQ(modelView[i], i % 5 == 0 ? 1 : 0) << c.screen;
        // The default perspective: 60 degrees, the window's aspect.
        EXPECT_NEAR(projection[5], 1.7320508, 1e-6) << c.screen;
        EXPECT_NEAR(projection[0], 1.7320508 * 480 / 800, 1e-6) << c.screen;
        EXPECT_DOUBLE_EQ(projection[11], -1) << c.screen;
    }
}

} // namespace
} // namespace kk::gl
