// The two screens beside the game's own: the theatre of the kept replays and
// the key help laid over the title, the pause menu or the theatre. Both draw
// in the menu plane with the overlay's state (overlay.h) and leave it so.
#pragma once

#include "kk/gl/frame.h"

namespace kk::gl {

// The whole menu plane shaded from `bottom` (r, g, b, a) at its foot to `top`.
void ShadeMenuPlane(const double (&bottom)[4], const double (&top)[4]);

void DrawTheatreScreen(const FrameContext& frame);
void DrawKeyHelp(const FrameContext& frame);

} // namespace kk::gl
