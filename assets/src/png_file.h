// The PNG encoding of a picture: 8-bit RGBA, straight alpha, written through
// libpng so the files are compressed as any desktop expects an icon to be.
#pragma once

#include "canvas.h"

#include <cstdint>
#include <vector>

namespace kk::assets {

// Empty when the library fails (it cannot for a picture of sane size).
std::vector<std::uint8_t> encodePNG(const Canvas& canvas);

} // namespace kk::assets
