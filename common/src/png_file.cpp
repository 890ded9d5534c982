/*
 * Encodes raw RGB or RGBA pixels as a PNG in memory with libpng's simplified API, and can put the
 * result in a file. The encoding is finished before the file is touched, so a picture that cannot
 * be encoded leaves an existing file as it was.
 */
#include "kk/png_file.h"

#include "kk/safe_file.h"

#include <png.h>

namespace kk {

std::vector<std::uint8_t> encodePng(const PngPicture& picture) {
    const auto width = static_cast<std::size_t>(picture.width);
    const auto height = static_cast<std::size_t>(picture.height);
    // libpng cannot know how long the buffer is, so it must hold width * height * channels bytes:
    // a 2 by 3 RGB picture needs 18. The signed sizes are tested first, so a negative one never
    // enters the product.
    if (picture.width < 1 || picture.height < 1 ||
        (picture.channels != 3 && picture.channels != 4) ||
        picture.pixels.size() < width * height * static_cast<std::size_t>(picture.channels))
        return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = picture.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // A negative stride tells libpng the rows run bottom-up.
    const auto stride = static_cast<png_int_32>(width * static_cast<std::size_t>(picture.channels));
    const png_int_32 rowStride = picture.bottomUp ? -stride : stride;
    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), rowStride,
                                   nullptr))
        return {};
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, picture.pixels.data(), rowStride,
                                   nullptr))
        return {};
    // The second call sets size to the number of bytes it wrote.
    out.resize(size);
    return out;
}

Expected<void, std::string> writePngFile(const std::filesystem::path& file,
                                         const PngPicture& picture) {
    const std::vector<std::uint8_t> bytes = encodePng(picture);
    // An empty vector is how encodePng reports each of its failures, libpng errors included.
    if (bytes.empty())
        return unexpected(std::string("no picture of that size"));
    if (!replaceFileSafely(file, bytes))
        return unexpected(std::string("the file could not be written"));
    return {};
}

} // namespace kk
