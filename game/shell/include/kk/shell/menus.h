// The menus' items: the new-game, options and pause menus, built and placed,
// and an item's text rewritten after its value changed. What an item does
// when it is chosen is in menu_actions.h.
//
// A changed value rewrites only its item's text: hit boxes stay those
// computed when the menu was built.
#pragma once

#include "kk/shell/program.h"

#include <array>

namespace kk::shell {

struct TWellPreset {
    const char* name;
    int width, depth, height;
};
// Entry 0, "USER", stands for sizes that match no preset.
inline constexpr std::array<TWellPreset, 6> wellPresets{{
    {"USER", 0, 0, 0},
    {"CLASSIC ROWFALL", 10, 1, 20},
    {"VORTA", 6, 6, 12},
    {"CUBISTO: FLAT FUN", 5, 5, 12},
    {"CUBISTO: 3-D MANIA", 3, 3, 10},
    {"CUBISTO: OUT OF CONTROL", 5, 5, 10},
}};

// The items of each menu, in their order on the screen: an item's value is
// its index in the menu, and so its menuSelection.
enum class NewGameItem : int {
    newGame,
    blockSet,
    wellPreset,
    wellWidth,
    wellDepth,
    wellHeight,
    startLevel,
    wellFilling,
    bonuses,
    options,
    exit,
};
enum class OptionsItem : int {
    blocksLook,
    brightness,
    volume,
    smallWell,
    rotateAxis,
    slowShow,
    blockGrid,
    levelColouring,
    backToMenu,
};
enum class PauseItem : int {
    resume,
    brightness,
    volume,
    quitGame,
    exitToSystem,
};

void buildNewGameMenu(Program& program, bool resetSelection);
void buildOptionsMenu(Program& program, bool resetSelection);
void buildPauseMenu(Program& program, bool resetSelection);
void closeMenu(Program& program);
// The new-game item's text from the settings as they are now.
void rewriteItem(Program& program, NewGameItem item);
// The preset whose sizes the settings hold (0 for none), and its item's text.
void detectWellPreset(Program& program);

} // namespace kk::shell
