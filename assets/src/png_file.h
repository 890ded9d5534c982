// A painted picture as a PNG file's bytes: 8-bit RGBA, straight alpha, through
// the project's PNG writer.
#pragma once

#include "canvas.h"

#include <cstdint>
#include <vector>

namespace kk::assets {

// Empty when the library fails (it cannot for a picture of sane size).
std::vector<std::uint8_t> encodePNG(const Canvas& canvas);

} // namespace kk::assets
