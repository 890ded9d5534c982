// The key help: one key (or a pad button) lays over the title, the paused
// game or the theatre every action with the key and pad button it is bound to
// now, then the keys no binding changes. Any key, button or click closes it,
// and the tick that does so, like every tick while it is up, reaches the
// screen below with nothing pressed. It never opens by itself.
#pragma once

#include "kk/shell/program.h"
#include "kk/shell/resolved_tick.h"

#include <string>
#include <vector>

namespace kk::shell {

// F8 and the pad's Back: no action is bound to F8 by default, and outside
// play Back does nothing (in play it changes the view, and the help does not
// open there).
inline constexpr int kKeyHelpKey = 66;
inline constexpr int kKeyHelpPadButton = padBack;

// A key's name as the font can draw it (a name with a sign the font lacks
// spells it out).
std::string keyHelpKeyName(int scanCode);
std::vector<presentation::TKeyHelpLine> keyHelpLines(const KeyBindings& bindings,
                                                     const PadMapping& padMapping);

// Opens or closes the help for the tick and returns what the screen below
// sees of it.
ResolvedTick keyHelpStep(Program& program, const ResolvedTick& tick);

} // namespace kk::shell
