/*
 * Places menu items with their click boxes and turns one tick of pointer and keyboard input into a
 * selection plus an activate and a decrease flag. setMenuItem fills the list; menuInput then
 * clears both flags, lets the pointer choose and lets the keys move on from there. The flags hold
 * for one tick, so the caller has to act on them before the next call.
 */
#include "kk/shell/menu_model.h"

namespace kk {

void setMenuItem(MenuState& menu, int index, const std::string& text, MenuAlign align, double x,
                 double y, double size, bool adjustable) {
    if (index < 0)
        return;
    // Items may be set in any order; a gap before the index is filled with default items.
    if (menu.menuItems.size() <= static_cast<std::size_t>(index))
        menu.menuItems.resize(static_cast<std::size_t>(index) + 1);
    // A glyph is 2 * size wide and x is the middle of the first one. Five characters of size 8
    // centred on 100 start at 100 - 4 * 8 = 68, and their box runs from 60 to 140.
    const double n = static_cast<double>(text.size());
    if (align == MenuAlign::Centre)
        x -= (n - 1) * size;
    else if (align == MenuAlign::Right)
        x -= (n - 1) * size * 2;

    TMenuItem& item = menu.menuItems[static_cast<std::size_t>(index)];
    item.text = text;
    item.glyphSize = size;
    item.textX = x;
    item.textY = y;
    item.adjustable = adjustable;
    if (text.empty()) {
        // An inverted box: no point can ever be inside it.
        item.boxLeft = -2;
        item.boxBottom = -2;
        item.boxRight = -3;
        item.boxTop = -3;
    } else {
        item.boxLeft = x - size;
        item.boxBottom = y - size;
        item.boxRight = x - size + n * 2 * size;
        item.boxTop = y + size;
    }
}

namespace {

void followPointer(MenuState& menu, const rules::PlayerInput& input) {
    const std::pair<double, double> pointer{input.pointerX, input.pointerY};
    // A pointer at rest is ignored; otherwise it would pull the selection back to its item after
    // each key press.
    const bool moved = menu.lastPointer != pointer;
    if (!(input.leftClicked || input.rightClicked || moved))
        return;
    menu.lastPointer = pointer;
    // The first box that contains the pointer wins, so where boxes overlap the lower index is
    // chosen.
    for (std::size_t i = 0; i < menu.menuItems.size(); ++i) {
        const TMenuItem& item = menu.menuItems[i];
        if (item.boxLeft <= pointer.first && pointer.first <= item.boxRight &&
            item.boxBottom <= pointer.second && pointer.second <= item.boxTop) {
            menu.menuSelection = static_cast<int>(i);
            menu.menuActivate = input.leftClicked;
            menu.menuDecrease = input.rightClicked;
            return;
        }
    }
}

void followKeys(MenuState& menu, const rules::Controls& keys) {
    using rules::fixedDown, rules::fixedEnter, rules::fixedLeft, rules::fixedRight, rules::fixedUp;
    if (keys.keyNewlyPressed(fixedUp))
        --menu.menuSelection;
    if (keys.keyNewlyPressed(fixedDown))
        ++menu.menuSelection;
    const int count = static_cast<int>(menu.menuItems.size());
    if (count == 0) {
        menu.menuSelection = -1;
        return;
    }
    // Up from the first item gives -1 and lands on the last; a selection of -1 left from before
    // ends there too, even without a key press.
    if (menu.menuSelection < 0)
        menu.menuSelection = count - 1;
    else if (menu.menuSelection >= count)
        menu.menuSelection = 0;
    const bool adjustable = menu.menuItems[static_cast<std::size_t>(menu.menuSelection)].adjustable;
    if (keys.keyNewlyPressed(fixedEnter) || (adjustable && keys.keyNewlyPressed(fixedRight)))
        menu.menuActivate = true;
    if (adjustable && keys.keyNewlyPressed(fixedLeft))
        menu.menuDecrease = true;
}

} // namespace

bool menuInput(MenuState& menu, bool keyboardEnabled, const rules::PlayerInput& input) {
    menu.menuActivate = false;
    menu.menuDecrease = false;
    // Kept to report a change of selection, compared only after pointer and keys have both had
    // their say.
    const int before = menu.menuSelection;
    if (!keyboardEnabled)
        menu.menuSelection = -1;
    if (!menu.menuItems.empty())
        followPointer(menu, input);
    if (keyboardEnabled)
        followKeys(menu, input.controls);
    return menu.menuSelection != before;
}

} // namespace kk
