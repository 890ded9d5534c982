// The project's one PNG writer: 8-bit RGB or RGBA pictures (straight alpha),
// compressed by libpng as any desktop expects. The generated icons, the
// game's and the session runner's screenshots and the draw benchmark's
// pictures all go through it, so their files are made the same way.
#pragma once

#include "kk/expected.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace kk {

struct PngPicture {
    std::span<const std::uint8_t> pixels; // rows of width x channels bytes
    int width = 0, height = 0;
    int channels = 4;      // 3: RGB, 4: RGBA
    bool bottomUp = false; // rows from the bottom, as OpenGL reads them back
};

// The PNG file's bytes; empty when the picture is not one (no size, too few
// pixels, another channel count) or the library fails.
std::vector<std::uint8_t> encodePng(const PngPicture& picture);

// Writes the encoding to `file` (replacing it whole), or says why it cannot.
Expected<void, std::string> writePngFile(const std::filesystem::path& file,
                                         const PngPicture& picture);

} // namespace kk
