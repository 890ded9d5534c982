// The session runner's screenshot: draws one frame of the program's final
// state with the game's own drawing code in an offscreen OpenGL context and
// writes it as a PNG file.
#pragma once

#include "kk/expected.h"
#include "kk/shell/program.h"

#include <string>

namespace kk::session {

// Nothing when the file was written; otherwise the message saying why (no
// context could be made, a data file could not be loaded, the file could not
// be written).
Expected<void, std::string> writeShot(const shell::Program& program, const std::string& file,
                                      int width, int height);

} // namespace kk::session
