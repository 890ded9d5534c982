// A frame as a picture: the current GL context's back buffer read back and
// written as an RGB PNG file through the project's PNG writer. The real game's
// KK_SHOT hook and the session runner's screenshot write their pictures
// through it, so the two can be compared byte for byte where their pixels
// agree.
#pragma once

#include "kk/expected.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kk::platform {

// The back buffer's pixels of a width x height window, rows bottom-up as GL
// gives them, three bytes a pixel. Needs a current context.
std::vector<std::uint8_t> readBackBufferRgb(int width, int height);

// The back buffer of a width x height window as a PNG file, or why it cannot
// be written. Needs a current context.
Expected<void, std::string> writeBackBufferPng(int width, int height, const std::string& file);

} // namespace kk::platform
