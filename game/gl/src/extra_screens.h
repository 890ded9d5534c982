// The two screens beside the game's own: the theatre of the kept replays and
// the key help laid over the title, the pause menu or the theatre. Both draw
// in the menu plane with the overlay's state (overlay.h) and leave it so.
#pragma once

#include "kk/gl/frame.h"

namespace kk::gl {

void DrawTheatreScreen(const FrameContext& frame);
void DrawKeyHelp(const FrameContext& frame);

} // namespace kk::gl
