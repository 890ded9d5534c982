// What the menus' items do when chosen: the per-tick action steps of the
// title's two menus and of the pause menu. They act on menuActivate and
// menuDecrease as menuInput left them at the end of the previous tick.
#pragma once

#include "kk/shell/program.h"

namespace kk::shell {

void titleMenus(Program& program);
// The next (delta +1) or previous (-1) block set, wrapping round, with its
// records read and the title's information column showing them.
void chooseBlockSet(Program& program, int delta);
void pauseActions(Program& program);

} // namespace kk::shell
