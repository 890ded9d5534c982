// The game-over screen's name entry, once per tick: the letters typed into
// the player's name (those of nameKeys, by the modifiers each needs), and the
// screen finished with Escape, Enter (the gamepad's B, Start and A too) or
// "BACK TO TITLE". Finishing it with an entry commits the entry
// (block_set_records.h); without one it writes nothing.
#pragma once

#include "kk/shell/program.h"
#include "kk/shell/resolved_tick.h"

namespace kk::shell {

// True when the screen was finished in this tick (the title is then shown,
// and the key that finished it must act on nothing else in the tick).
bool nameEntry(Program& program, const ResolvedTick& tick);

} // namespace kk::shell
