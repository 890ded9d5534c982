#include "gl_suite.h"
#include "kk/rules/falling_block.h"
#include "offscreen_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace kk::gl {
namespace {

constexpr int kWidth = 800, kHeight = 600;

class NextBlockPreview : public testing::GlTest {
protected:
    NextBlockPreview() : GlTest({.width = kWidth, .height = kHeight, .loaded = true}) {}
};

// A bomb coming next is one small ball in the preview, turning over black,
// lit by the scene's light that multiplies its skin: a dark skin or a small
// ball makes it a blot the player does not notice. In each of several turns
// the ball must cover some 250 pixels of an 800 x 600 window, and a good part
// of it must be bright.
TEST_F(NextBlockPreview, AComingBombStandsOutFromTheBlack) {
    for (const BlockKind kind : {kindBomb, kindBigBomb}) {
        restart();
        scene().program.settings.brightness = 0; // the configuration's default, the darkest
        scene().startWell(5, 5, 15, 0);
        rules::Game& game = scene().program.game();
        rules::advanceBlocks(game, kind);
        ASSERT_EQ(game.nextBlock.kind, kind);
        game.messageTimer = 0;
        game.pointsTimer = 0;
        const auto& r = scene().layout.previewRect;
        int seen = 0, bright = 0;
        for (const int tick : {0, 45, 90, 135}) {
            game.tickCount = tick;
            scene().render();
            const auto pixels = testing::OffscreenContext::readBackBuffer(kWidth, kHeight);
            for (int y = r.y1; y < r.y2; ++y)
                for (int x = r.x1; x < r.x2; ++x) {
                    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
                    const int most = std::max({pixels[i], pixels[i + 1], pixels[i + 2]});
                    seen += most > 10;
                    bright += most > 80;
                }
        }
        EXPECT_GT(seen, 4 * 250) << "kind " << kind;
        EXPECT_GT(bright, 0.4 * seen) << "kind " << kind << ": " << seen << " seen";
    }
}

} // namespace
} // namespace kk::gl
