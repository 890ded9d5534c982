// The view of a program the drawing reads for one frame (frame_view.h of the
// presentation): filled once per frame, it refers into the program and lives
// no longer than the frame.
#pragma once

#include "kk/presentation/frame_view.h"
#include "kk/shell/program.h"
#include "kk/shell/watch.h"

namespace kk::shell {

presentation::FrameView frameView(const Program& program);
// The same with the line of the replay being watched.
presentation::FrameView frameView(const Program& program, const Watch& watch);

} // namespace kk::shell
