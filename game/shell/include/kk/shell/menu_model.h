// The menu model every menu of the game shares. Menus live in a plane of
// 800 x 480 menu units (x to the right, y upwards) stretched over the window;
// the pointer is mapped into the same plane. Each item has a hit box; the
// selection moves with the pointer and, when the keyboard is enabled, with the
// cursor keys (wrapping round); Enter, or Right on an adjustable item,
// activates it, and Left on an adjustable item decreases it. Activation and
// decrease are valid for the tick they are set in only.
#pragma once

#include "kk/presentation/menu_screen.h"
#include "kk/presentation/text_align.h"
#include "kk/rules/player_input.h"

#include <optional>
#include <string>
#include <vector>

namespace kk {

using presentation::TMenuItem;

using MenuAlign = presentation::TextAlign;

struct MenuState {
    std::vector<TMenuItem> menuItems;
    int menuSelection = -1;
    bool menuActivate = false;
    bool menuDecrease = false;
    // Where the pointer was when the menu last looked at it.
    std::optional<std::pair<double, double>> lastPointer;
};

// Fixed scan codes of the menus.
inline constexpr int kScanEscape = 1;
inline constexpr int kScanBackspace = 14;
inline constexpr int kScanEnter = 28;
inline constexpr int kScanUp = 200;
inline constexpr int kScanLeft = 203;
inline constexpr int kScanRight = 205;
inline constexpr int kScanDown = 208;

// Fills item `index` (growing the list as needed).
void setMenuItem(MenuState& menu, int index, const std::string& text, MenuAlign align, double x,
                 double y, double size, bool adjustable);

// One tick of menu input: the tick's pointer and clicks, and its fixed keys
// when the keyboard is enabled. Returns true when the selection changed,
// which is when the menu sound plays.
bool menuInput(MenuState& menu, bool keyboardEnabled, const rules::PlayerInput& input);

} // namespace kk
