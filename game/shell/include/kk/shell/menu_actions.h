// What the menus' items do when chosen: the per-tick action steps of the
// title's two menus and of the pause menu. They act on menuActivate and
// menuDecrease as menuInput left them at the end of the previous tick.
#pragma once

#include "kk/shell/program.h"

namespace kk::shell {

void titleMenus(Program& program);
void pauseActions(Program& program);

} // namespace kk::shell
