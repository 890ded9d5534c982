#include "png_file.h"

#include <cmath>
#include <png.h>

namespace kk::assets {

std::vector<std::uint8_t> encodePNG(const Canvas& canvas) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(canvas.width()) * canvas.height() * 4);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const Colour& c = canvas.at(x, y);
            for (float v : {c.r, c.g, c.b, c.a})
                pixels.push_back(static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)));
        }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.width());
    image.height = static_cast<png_uint_32>(canvas.height());
    image.format = PNG_FORMAT_RGBA;
    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
        return {};
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr))
        return {};
    out.resize(size);
    return out;
}

} // namespace kk::assets
