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
    EXPECT_FALSE(keys.keyboard.held(-1));
    EXPECT_FALSE(keys.keyboard.held(256));
}

TEST(Keyboard, ActionsFollowTheBindingsAndOneKeyMayServeTwo) {
    test::FakeKeys keys;
    KeyBindings bindings = defaultKeyBindings();
    bindings[11] = 57; // speed-up on Space as well as the drop
    InputActions actions(keys.keyboard, bindings);
    keys.press({57});
    keys.tick();
    EXPECT_TRUE(actions.newlyPressed(10));
    EXPECT_TRUE(actions.held(11));
    EXPECT_FALSE(actions.held(0));
    EXPECT_FALSE(actions.held(23)); // beyond the 23 actions
    EXPECT_TRUE(actions.keyHeld(57));

    bindings[10] = 28; // rebinding takes effect at once
    EXPECT_FALSE(actions.held(10));
}

} // namespace
} // namespace kk
