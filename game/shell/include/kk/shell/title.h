// The title screen's own parts: the information column (the best players of
// the chosen set, a banner and the credits) and its scroll, the notice line,
// and the per-tick step the title and the game-over screen share.
#pragma once

#include "kk/rules/player_input.h"
#include "kk/shell/program.h"

#include <string>

namespace kk::shell {

// Our own notice for a game that plays silently because no sound device could
// be opened (the font has every glyph of it).
inline constexpr const char* kNoSoundDeviceNotice = "NO SOUND DEVICE - PLAYING SILENTLY";

inline constexpr double kInfoScrollStart = kInfoBottomY - kInfoTopY; // -300
inline constexpr double kInfoScrollStep = 0.6;

void buildInfoLines(Program& program, bool restartScroll);
// The title's notice line shows `notice`, for kTitleNoticeTicks.
void showTitleNotice(Program& program, const std::string& notice);

// One tick of the title and game-over screens: camera step, camera goal,
// information column, letters, notice.
void titleTick(Program& program, const rules::PlayerInput& input);

} // namespace kk::shell
