/*
 * Checks how key snapshots become held and newly pressed keys, and how these reach actions through
 * the bindings. Changes to FakeKeys take effect only when tick() runs, so a release needs its own
 * tick before the key can be newly pressed again.
 */
#include "fake_keys.h"

#include <gtest/gtest.h>

namespace kk {
namespace {

TEST(Keyboard, NewlyPressedOnlyOnTheFirstTickHeld) {
    test::FakeKeys keys;
    keys.press({57});
    keys.tick();
    EXPECT_TRUE(keys.keyboard.held(57));
    EXPECT_TRUE(keys.keyboard.newlyPressed(57));
    keys.tick();
    EXPECT_TRUE(keys.keyboard.held(57));
    EXPECT_FALSE(keys.keyboard.newlyPressed(57));
    keys.release({57});
    keys.tick();
    keys.press({57});
    keys.tick();
    EXPECT_TRUE(keys.keyboard.newlyPressed(57));
    // The codes just outside 0 to 255 must read as not held.
    EXPECT_FALSE(keys.keyboard.held(-1));
    EXPECT_FALSE(keys.keyboard.held(256));
}

TEST(Keyboard, ActionsFollowTheBindingsAndOneKeyMayServeTwo) {
    test::FakeKeys keys;
    KeyBindings bindings = defaultKeyBindings();
    bindings[actionSpeedUp] = 57; // speed-up on Space as well as the drop
    InputActions actions(keys.keyboard, bindings, keys.devices);
    keys.press({57});
    keys.tick();
    EXPECT_TRUE(actions.newlyPressed(actionFastDrop));
    EXPECT_TRUE(actions.held(actionSpeedUp));
    EXPECT_FALSE(actions.held(actionBlockUp));
    EXPECT_FALSE(actions.held(kActionCount)); // beyond the 23 actions
    EXPECT_TRUE(actions.keyHeld(57));

    // No tick runs in between: the actions look at this same bindings array whenever they are
    // asked.
    bindings[actionFastDrop] = 28; // rebinding takes effect at once
    EXPECT_FALSE(actions.held(actionFastDrop));
}

} // namespace
} // namespace kk
