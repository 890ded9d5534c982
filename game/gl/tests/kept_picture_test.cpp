// The well's kept background (cubes, sky and walls): after every kind of
// change a frame drawn with the picture kept must be the frame drawn afresh,
// pixel for pixel. A change a key misses would show the old cubes, walls or
// sky; the sky and walls drawn again over the picture on the wrong pixels
// would show them over the cubes, or the old sky beside them.
#include "gl_suite.h"
#include "kk/gl/gl_objects.h"
#include "kk/presentation/camera.h"
#include "kk/rules/well.h"
#include "offscreen_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace kk::gl {
namespace {

constexpr int kWidth = 400, kHeight = 300;

std::vector<std::uint8_t> readAll() {
    return testing::OffscreenContext::readBackBuffer(kWidth, kHeight);
}

// Two frames of one state drawn directly may differ in a few pixels where the
// well's floor meets the bottom cubes (up to 16 seen here, by one level of a
// channel). Cubes copied from a stale picture differ in thousands, and cubes
// drawn into the picture the other way up in about a hundred.
constexpr std::size_t kNoise = 24;

std::size_t differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
}

struct Change {
    const char* name;
    std::function<void(testing::SceneFixture&)> apply;
};

// The window's depth buffer: 24 bits with stencil as here, or 32 bits as an X
// server may give; the picture must match either.
class KeptCubes : public testing::GlTest, public ::testing::WithParamInterface<int> {
protected:
    KeptCubes()
        : GlTest({.width = kWidth, .height = kHeight, .depthBits = GetParam(), .loaded = true}) {}
};

TEST_P(KeptCubes, AfterEachChangeAFrameEqualsOneDrawnAfresh) {
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    ASSERT_EQ(depthBits, GetParam());
    auto cell = [](testing::SceneFixture& s, int x, int y, int z) -> rules::TWellCell& {
        return s.program.game().well.cell(x, y, z);
    };
    const std::vector<Change> changes{
        {"a cube lands on top",
         [](testing::SceneFixture& s) {
             s.fillCell(2, 4, 2, 6);
             rules::updateProjections(s.program.game());
         }},
        {"a top cube changes colour", [&](auto& s) { cell(s, 0, 3, 4).colour ^= 1; }},
        {"a layer vanishes",
         [&](auto& s) {
             for (int z = 0; z < 5; ++z)
                 for (int x = 0; x < 5; ++x)
                     cell(s, x, 3, z).filled = 0;
             rules::updateProjections(s.program.game());
         }},
        {"a cube slides down its cell", [&](auto& s) { cell(s, 4, 3, 4).shownY -= 0.25; }},
        {"the view turns", [](auto& s) { s.program.settings.viewAdjust[0] += 15; }},
        {"another view",
         [](auto& s) {
             s.program.settings.viewIndex = 2;
             s.settle();
         }},
        {"the sky turns a step", [](auto& s) { s.program.game().effects.levelPhase += 2; }},
        {"the tint",
         [](auto& s) {
             s.program.game().effects.tint = {0.4, 0.9, 0.6};
         }},
        {"the brightness", [](auto& s) { s.program.settings.brightness = 8; }},
        {"level colouring", [](auto& s) { s.program.settings.optLevelColouring ^= 1; }},
        {"the blocks' look",
         [](auto& s) {
             s.program.settings.blocksLook = 1;
             BuildBlockLists(s.gl, 1);
         }},
        // Drawn directly: the cubes keep their order, or move every frame.
        {"a translucent cube", [&](auto& s) { cell(s, 1, 3, 1).opacity = 0.5; }},
        {"the well shakes",
         [](auto& s) {
             s.program.game().effects.shakeTimer = 5;
             s.program.game().effects.shakeAmount = 3;
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        ASSERT_NO_FATAL_FAILURE(restart()); // each change from the loaded state
        testing::SceneFixture& scene = this->scene();
        scene.startWell(5, 5, 12, 4);
        auto& game = scene.program.game();
        game.gamePhase = rules::phaseCheckLayers; // no falling block over the cubes
        game.effects.tint = {1, 1, 1};
        game.messageTimer = 0;
        // Drawn directly, drawn into the picture, copied from it.
        for (int i = 0; i < 3; ++i)
            scene.renderKept();
        ASSERT_EQ(scene.keptBackground.reuses(), 1) << "an unchanged frame copies the picture";
        const auto before = readAll();

        change.apply(scene);
        std::vector<std::vector<std::uint8_t>> kept;
        for (int i = 0; i < 3; ++i) {
            scene.renderKept();
            kept.push_back(readAll());
        }
        scene.render();
        const auto fresh = readAll();
        EXPECT_GT(differing(before, fresh), kNoise) << "the change shows";
        for (std::size_t i = 0; i < kept.size(); ++i)
            EXPECT_LE(differing(kept[i], fresh), kNoise) << "frame " << i;
    }
}

// The sky turning through several steps and the tint fading, in a view from
// inside the sky and in one that sees its sphere from outside: each step
// draws the sky and the walls again over the kept picture, and every frame is
// still the fresh one (a step is under a pixel, so a picture one step old
// would pass too: what this catches is the sky or the walls drawn over the
// cubes, or left where the new sky does not reach).
TEST_P(KeptCubes, TheSkysStepsDrawnOverThePictureAreTheFreshFrames) {
    for (int view : {0, static_cast<int>(presentation::viewOrthoTilted)}) {
        SCOPED_TRACE(view);
        ASSERT_NO_FATAL_FAILURE(restart());
        testing::SceneFixture& scene = this->scene();
        scene.startWell(5, 5, 12, 4, view);
        auto& game = scene.program.game();
        game.gamePhase = rules::phaseCheckLayers;
        game.messageTimer = 0;
        game.effects.levelPhaseStep = 1.0 / 512;
        game.effects.tint = {0.5, 0.5, 0.5};
        for (int frame = 0; frame < 120; ++frame) {
            SCOPED_TRACE(frame);
            game.effects.levelPhase += game.effects.levelPhaseStep;
            if (frame >= 100) // the tint's fade towards a new level's
                game.effects.tint.green += 0.004;
            scene.renderKept();
            if (frame % 4 != 0)
                continue;
            const auto kept = readAll();
            scene.render();
            EXPECT_EQ(differing(kept, readAll()), 0u);
        }
        EXPECT_GE(scene.keptBackground.repaints(), 20) << "steps and the fade drawn over it";
        EXPECT_EQ(scene.keptBackground.rebuilds(), 1) << "only the first picture drawn whole";
    }
}

// A landed block's cubes fade in over a dozen ticks: they are drawn over the
// kept picture of the cubes before them, whose walls are drawn again for the
// new counts, and once they are opaque they are drawn into it: the picture is
// not drawn whole again. Every frame is the fresh one.
TEST_P(KeptCubes, ALandedBlockFadesInOverTheKeptPicture) {
    testing::SceneFixture& scene = this->scene();
    scene.startWell(5, 5, 12, 4);
    auto& game = scene.program.game();
    game.gamePhase = rules::phaseCheckLayers;
    game.messageTimer = 0;
    for (int i = 0; i < 3; ++i)
        scene.renderKept();
    const KeptPicture& picture = scene.keptBackground;
    const long made = picture.rebuilds(), shown = picture.reuses() + picture.repaints();
    // Against a wall, so that no cube under them becomes hidden (one that
    // does asks for the whole picture: it may have shown through the gaps).
    scene.fillCell(0, 4, 2, 6);
    scene.fillCell(0, 4, 3, 6);
    rules::updateProjections(game);
    for (int tick = 0; tick < 14; ++tick) {
        SCOPED_TRACE(tick);
        for (int z : {2, 3})
            game.well.cell(0, 4, z).opacity = std::min(1.0, 0.04 + 0.08 * tick);
        scene.renderKept();
        const auto kept = readAll();
        scene.render();
        EXPECT_LE(differing(kept, readAll()), kNoise);
        EXPECT_EQ(picture.rebuilds(), made) << "drawn over the picture";
    }
    EXPECT_GE(picture.reuses() + picture.repaints(), shown + 12) << "the fade's frames";
    EXPECT_GE(picture.repaints(), 1) << "the walls' new counts";
}

// The small well's cubes kept as a list while the small well turns (made
// again when a cube changes, or the turn changes which cubes are drawn): every
// frame is the fresh one.
TEST_P(KeptCubes, TheSmallWellsKeptCubesAreTheFreshOnes) {
    testing::SceneFixture& scene = this->scene();
    scene.startWell(5, 5, 12, 4);
    scene.program.settings.optSmallWell = 1;
    scene.program.settings.optLevelColouring = 0; // the cubes' own colours
    auto& game = scene.program.game();
    game.gamePhase = rules::phaseCheckLayers;
    game.messageTimer = 0;
    const auto made = [&scene] { return scene.renderer.smallWellCubes().made(); };
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        if (frame == 5)
            game.well.cell(2, 3, 4).colour ^= 3;
        scene.renderGame();
        const auto kept = readAll();
        scene.render();
        EXPECT_EQ(differing(kept, readAll()), 0u);
        ++game.tickCount; // the small well turns a degree
    }
    EXPECT_LE(made(), 4) << "kept while nothing changes";
}

INSTANTIATE_TEST_SUITE_P(DepthBits, KeptCubes, ::testing::Values(24, 32));

} // namespace
} // namespace kk::gl
