/*
 * Flattens a canvas row by row into interleaved RGBA bytes for the project's encoder.
 */
#include "png_file.h"

#include "kk/png_file.h"

#include <cmath>

namespace kk::assets {

std::vector<std::uint8_t> encodePNG(const Canvas& canvas) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(canvas.width()) * canvas.height() * 4);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const Pixel& c = canvas.at(x, y);
            // Clamping before scaling makes a channel outside 0 to 1 saturate instead of wrapping
            // in the byte; 0.5 gives 127.5, rounded to 128.
            for (float v : {c.r, c.g, c.b, c.a})
                pixels.push_back(static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)));
        }
    return encodePng({pixels, canvas.width(), canvas.height(), 4});
}

} // namespace kk::assets
