/*
 * Tests the menu model without a program around it. Keys go through FakeKeys into the controls of
 * a PlayerInput, to which a test adds pointer and clicks, and menuInput() applies them to a
 * MenuState. Its result tells whether the selection changed; activating or decreasing is reported
 * apart from that, in menuActivate and menuDecrease, which hold for one call.
 */
#include "fake_keys.h"
#include "kk/shell/menu_model.h"

#include <gtest/gtest.h>

namespace kk::shell::test {
namespace {

class Menu : public ::testing::Test {
protected:
    // Item i has its centre line at 400 - 30 * i and a box 10 above and below it, so neighbouring
    // boxes leave a gap of 10 and a pointer hits one item at most.
    void addItems(int n, bool adjustable = false) {
        for (int i = 0; i < n; ++i)
            setMenuItem(menu, i, "ITEM" + std::to_string(i), MenuAlign::Centre, 400, 400 - 30.0 * i,
                        10, adjustable);
    }
    // One tick with these keys newly pressed (and released again afterwards).
    bool tap(std::initializer_list<int> codes, bool keyboardEnabled = true) {
        // The release is resolved but not given to menuInput(), so the flags set by the press
        // remain for the test to read and the same key counts as new in the next tap.
        keys.press(codes);
        input.controls = keys.tick().player.controls;
        bool changed = menuInput(menu, keyboardEnabled, input);
        keys.release(codes);
        input.controls = keys.tick().player.controls; // up again before the next tap
        return changed;
    }

    FakeKeys keys;
    // The tick's pointer and clicks, with the keys of the last tap.
    rules::PlayerInput input;
    MenuState menu;
};

// With size 10 each letter takes 20, and the text runs from the middle of its first letter to that
// of its last: (3 - 1) * 20 = 40. Centred on 100 it starts at 80, and the box reaches 10 beyond
// both ends, from 70 to 130. Setting index 2 first also grows the empty list to three items.
TEST_F(Menu, SetMenuItemAlignsTextAndBox) {
    setMenuItem(menu, 2, "ABC", MenuAlign::Centre, 100, 50, 10, true);
    ASSERT_EQ(menu.menuItems.size(), 3u);
    const TMenuItem& c = menu.menuItems[2];
    EXPECT_DOUBLE_EQ(c.textX, 80);
    EXPECT_DOUBLE_EQ(c.boxLeft, 70);
    EXPECT_DOUBLE_EQ(c.boxRight, 130);
    EXPECT_DOUBLE_EQ(c.boxBottom, 40);
    EXPECT_DOUBLE_EQ(c.boxTop, 60);
    EXPECT_TRUE(c.adjustable);

    // Right alignment puts the end of the text at 100, so it starts at 100 - 40 = 60; left
    // alignment starts it at 100 itself.
    setMenuItem(menu, 0, "ABC", MenuAlign::Right, 100, 50, 10, false);
    EXPECT_DOUBLE_EQ(menu.menuItems[0].textX, 60);
    setMenuItem(menu, 1, "ABC", MenuAlign::Left, 100, 50, 10, false);
    EXPECT_DOUBLE_EQ(menu.menuItems[1].textX, 100);
}

TEST_F(Menu, CursorKeysWrapAndHoldingMovesOnce) {
    addItems(11);
    // Makes the pointer count as unmoved, so that only the keys steer the selection.
    menu.lastPointer = std::pair{input.pointerX, input.pointerY};
    menu.menuSelection = 10;
    EXPECT_TRUE(tap({kScanDown}));
    EXPECT_EQ(menu.menuSelection, 0);
    EXPECT_TRUE(tap({kScanUp}));
    EXPECT_EQ(menu.menuSelection, 10);

    keys.press({kScanDown});
    input.controls = keys.tick().player.controls;
    menuInput(menu, true, input);
    // Down is still held but no longer new, so this second call leaves the selection at 0.
    input.controls = keys.tick().player.controls;
    EXPECT_FALSE(menuInput(menu, true, input));
    EXPECT_EQ(menu.menuSelection, 0);
    keys.release({kScanDown});

    menu.menuSelection = -1;
    tap({});
    EXPECT_EQ(menu.menuSelection, 10); // -1 wraps to the last item
}

TEST_F(Menu, EnterActivatesRightAndLeftOnlyAdjustableItems) {
    addItems(2);
    setMenuItem(menu, 1, "VOLUME", MenuAlign::Left, 100, 100, 10, true);
    menu.lastPointer = std::pair{input.pointerX, input.pointerY};
    menu.menuSelection = 0;
    // Item 0 is not adjustable, so Right does nothing there and only Enter activates it. On the
    // adjustable item, Right acts like Enter and Left sets menuDecrease instead.
    tap({kScanRight});
    EXPECT_FALSE(menu.menuActivate);
    tap({kScanEnter});
    EXPECT_TRUE(menu.menuActivate);
    tap({});
    EXPECT_FALSE(menu.menuActivate); // valid for one tick only

    menu.menuSelection = 1;
    tap({kScanRight});
    EXPECT_TRUE(menu.menuActivate);
    tap({kScanLeft});
    EXPECT_TRUE(menu.menuDecrease);
    EXPECT_FALSE(menu.menuActivate);
}

TEST_F(Menu, PointerSelectsAndClicksButNotOutsideOrOnEmptyItems) {
    addItems(3);
    // The empty item lies exactly where the pointer goes later, so missing it is due to its empty
    // text and not to its position.
    setMenuItem(menu, 3, "", MenuAlign::Left, -2.5, -2.5, 10, false);
    menu.menuSelection = 0;
    input.pointerX = 400;
    input.pointerY = 370; // inside item 1 (centre line 370, half height 10)
    EXPECT_TRUE(menuInput(menu, true, input));
    EXPECT_EQ(menu.menuSelection, 1);
    EXPECT_FALSE(menu.menuActivate);

    input.leftClicked = true;
    // The item is already selected, so the result is false although the click activates it.
    EXPECT_FALSE(menuInput(menu, true, input));
    EXPECT_TRUE(menu.menuActivate);
    input.leftClicked = false;

    // A click outside every item changes nothing; nor can the empty item be hit.
    input.pointerX = -2.5;
    input.pointerY = -2.5;
    input.leftClicked = true;
    // With the keyboard enabled, a pointer that leaves the items does not clear the selection.
    EXPECT_FALSE(menuInput(menu, true, input));
    EXPECT_EQ(menu.menuSelection, 1);
    EXPECT_FALSE(menu.menuActivate);
    input.leftClicked = false;

    // The cursor keys still reach it.
    tap({kScanUp});
    // Up from item 1 goes to 0 and then wraps to 3, the empty item.
    tap({kScanUp});
    EXPECT_EQ(menu.menuSelection, 3);

    input.pointerX = 400;
    input.pointerY = 400;
    // A right click selects and decreases in one call, even though this item is not adjustable.
    input.rightClicked = true;
    menuInput(menu, true, input);
    EXPECT_EQ(menu.menuSelection, 0);
    EXPECT_TRUE(menu.menuDecrease);
}

TEST_F(Menu, WithoutKeyboardTheSelectionFollowsOnlyThePointer) {
    addItems(2);
    menu.lastPointer = std::pair{input.pointerX, input.pointerY};
    menu.menuSelection = 1;
    // The pointer is on no item, so the selection becomes -1 even though it has not moved, and
    // neither key has an effect.
    EXPECT_TRUE(tap({kScanDown, kScanEnter}, false));
    EXPECT_EQ(menu.menuSelection, -1);
    EXPECT_FALSE(menu.menuActivate);

    // With no items there is nothing to wrap to, so the selection stays at -1.
    MenuState empty;
    EXPECT_FALSE(menuInput(empty, true, input));
    EXPECT_EQ(empty.menuSelection, -1);
}

} // namespace
} // namespace kk::shell::test
