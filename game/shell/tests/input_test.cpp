/*
 * Checks how the raw input of one tick becomes a ResolvedTick. FakeKeys passes a key snapshot
 * through its builder, which tells new presses from held keys, and then through resolveTick() with
 * the current bindings. The last test fills a TickInput by hand instead, to mix keys, pad and
 * ready-made controls in one tick.
 */
#include "fake_keys.h"

#include <gtest/gtest.h>

namespace kk::shell::test {
namespace {

TEST(Keyboard, NewlyPressedOnlyOnTheFirstTickHeld) {
    FakeKeys keys;
    keys.press({57});
    EXPECT_TRUE(keys.tick().keyboard.held(57));
    EXPECT_TRUE(keys.resolved.keyboard.newlyPressed(57));
    EXPECT_TRUE(keys.tick().keyboard.held(57));
    EXPECT_FALSE(keys.resolved.keyboard.newlyPressed(57));
    // A tick with the key up must come between two presses; without it the second press would
    // count as the same hold.
    keys.release({57});
    keys.tick();
    keys.press({57});
    EXPECT_TRUE(keys.tick().keyboard.newlyPressed(57));
    // Codes just outside the snapshot's range, -1 and 256, read as not held.
    EXPECT_FALSE(keys.resolved.keyboard.held(-1));
    EXPECT_FALSE(keys.resolved.keyboard.held(256));
}

TEST(ResolvedTick, ActionsFollowTheBindingsAndOneKeyMayServeTwo) {
    FakeKeys keys;
    keys.bindings[actionSpeedUp] = 57; // speed-up on Space as well as the drop
    keys.press({57, kScanEnter});
    // tick() returns a reference to keys.resolved, so c shows whichever tick ran last and changes
    // with the next call.
    const rules::Controls& c = keys.tick().player.controls;
    EXPECT_TRUE(c.newlyPressed(actionFastDrop));
    EXPECT_TRUE(c.held(actionSpeedUp));
    EXPECT_FALSE(c.held(actionBlockUp));
    EXPECT_FALSE(c.held(kActionCount)); // beyond the 23 actions
    EXPECT_TRUE(c.keyNewlyPressed(rules::fixedEnter));
    EXPECT_FALSE(c.keyHeld(rules::fixedEscape));

    // A tick's input is resolved once: a new binding counts from the next tick.
    keys.bindings[actionFastDrop] = 28;
    // Resolved before the rebinding, so this still comes from Space. After the next tick the drop
    // hangs on Enter (28) alone: Space stays down, yet releasing Enter ends it.
    EXPECT_TRUE(c.held(actionFastDrop));
    EXPECT_TRUE(keys.tick().player.controls.held(actionFastDrop));
    keys.release({kScanEnter});
    EXPECT_FALSE(keys.tick().player.controls.held(actionFastDrop));
}

TEST(ResolvedTick, KeysPadAndAReplayAddUpAndALostFocusLetsOnlyTheKeysGo) {
    TickInput in;
    in.held[57] = in.pressed[57] = true;           // Space: the drop
    // The second mask is the newly pressed buttons; 0 makes the shoulder button held without a new
    // press.
    in.pad = {padBit(padLeftShoulder), 0};         // turn about Z, held
    in.controls.add(actionCameraLeft, true, true); // a replay's
    in.pointerX = 12;
    const PadMapping pad = defaultPadMapping();
    const ResolvedTick both = resolveTick(in, defaultKeyBindings(), pad, true);
    EXPECT_TRUE(both.player.controls.newlyPressed(actionFastDrop));
    EXPECT_TRUE(both.player.controls.held(actionRotateZLeft));
    EXPECT_TRUE(both.player.controls.newlyPressed(actionCameraLeft));
    EXPECT_EQ(both.player.pointerX, 12);
    EXPECT_FALSE(both.player.away);

    in.focusLost = true;
    // The same input with only focusLost added: what came from the keyboard goes, while the pad's
    // turn and the replay's camera action stay held.
    const ResolvedTick away = resolveTick(in, defaultKeyBindings(), pad, true);
    EXPECT_FALSE(away.player.controls.held(actionFastDrop));
    EXPECT_FALSE(away.keyboard.held(57));
    EXPECT_TRUE(away.player.controls.held(actionRotateZLeft));
    EXPECT_TRUE(away.player.controls.held(actionCameraLeft));
    EXPECT_TRUE(away.player.away);

    // Taken from the tick before the focus was lost, so the drop is still held and only its new
    // press is cleared; the pointer stays as it was.
    const ResolvedTick rest = both.withoutPresses();
    EXPECT_FALSE(rest.player.controls.newlyPressed(actionFastDrop));
    EXPECT_FALSE(rest.keyboard.newlyPressed(57));
    EXPECT_TRUE(rest.player.controls.held(actionFastDrop));
    EXPECT_EQ(rest.player.pointerX, 12);
}

} // namespace
} // namespace kk::shell::test
