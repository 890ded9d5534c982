/*
 * Decodes TGA images, uncompressed (type 2) or run-length coded (type 10), into pixels in R, G, B
 * (, A) order. LoadTGA reads the file and passes its bytes to DecodeTGA, which checks the headers
 * and the size limit before it creates pixel storage. Run-length data is walked twice, once to
 * check it and once to store it. Failures come back as a LoadError with a message and a caption.
 */
#include "kk/presentation/tga_image.h"

#include "kk/safe_file.h"

#include <string>

namespace kk::presentation {

namespace {

constexpr std::size_t kFileHeaderBytes = 12;
constexpr std::size_t kInfoHeaderBytes = 6;

// Callers without a caption of their own get the general one; the type check is the one place that
// passes another.
Unexpected<LoadError> fail(std::string message, const char* caption = kTGACaption) {
    return unexpected(LoadError{std::move(message), caption});
}

// Walks the run-length packets of `bytes` (the data after the header). With
// `out` null it only checks that decoding would succeed, so the pixel buffer is
// allocated for well-formed data only; with `out` it stores the pixels as
// R, G, B (, A). Every packet consumes at least one byte, so the walk ends.
std::optional<std::string> walkRunLength(std::span<const std::uint8_t> bytes, std::size_t bpp,
                                         std::size_t total, std::uint8_t* out) {
    std::size_t pos = 0;
    std::size_t counter = 0;
    // Refuses a pixel beyond `total`, which happens when a packet runs past the end of the image.
    // The counter advances even when `out` is null, so both passes stop at the same point.
    auto store = [&](const std::uint8_t* pixel) -> bool {
        if (counter == total)
            return false;
        if (out) {
            std::uint8_t* dst = out + counter * bpp;
            dst[0] = pixel[2];
            dst[1] = pixel[1];
            dst[2] = pixel[0];
            if (bpp == 4)
                dst[3] = pixel[3];
        }
        ++counter;
        return true;
    };
    while (counter < total) {
        if (pos >= bytes.size())
            return "Could not read RLE header";
        const std::uint8_t header = bytes[pos++];
        // A header below 128 announces header + 1 separate pixels: 5 means six pixels follow.
        if (header < 128) {
            for (int i = 0; i <= header; ++i) {
                // `pos` never passes the end of `bytes`, so this unsigned subtraction cannot wrap.
                if (bytes.size() - pos < bpp)
                    return "Could not read image data";
                const std::uint8_t* pixel = bytes.data() + pos;
                pos += bpp;
                if (!store(pixel))
                    return "Too many pixels read";
            }
        } else {
            if (bytes.size() - pos < bpp)
                return "Could not read from file";
            const std::uint8_t* pixel = bytes.data() + pos;
            pos += bpp;
            // One stored pixel is repeated header - 127 times: 128 gives one copy, 255 gives 128.
            for (int i = 0; i < header - 127; ++i)
                if (!store(pixel))
                    return "Too many pixels read";
        }
    }
    return std::nullopt;
}

} // namespace

Expected<TTGAImage, LoadError> DecodeTGA(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kFileHeaderBytes)
        return fail("Could not read file header");
    const std::uint8_t type = bytes[2];
    // Tested before the info header's length, so a short file of another type is reported by its
    // type.
    if (type != 2 && type != 10)
        return fail("TGA file be type 2 or type 10\r\nJest=" + std::to_string(type),
                    kTGATypeCaption);
    if (bytes.size() < kFileHeaderBytes + kInfoHeaderBytes)
        return fail("Could not read info header");

    const std::uint8_t* info = bytes.data() + kFileHeaderBytes;
    TTGAImage image;
    // Sizes are stored low byte first: the bytes 0 and 2 give 0 + 2 * 256 = 512.
    image.width = info[0] | (info[1] << 8);
    image.height = info[2] | (info[3] << 8);
    image.bitsPerPixel = info[4];
    if (image.width == 0 || image.height == 0 ||
        (image.bitsPerPixel != 24 && image.bitsPerPixel != 32))
        return fail("Invalid texture information");
    image.format = image.bitsPerPixel == 24 ? kFormatRGB : kFormatRGBA;

    const std::size_t bpp = image.bytesPerPixel();
    const std::size_t total = static_cast<std::size_t>(image.width) * image.height;
    const std::size_t size = total * bpp;
    // Checked while nothing has been allocated, so a few header bytes cannot demand a huge buffer.
    if (size > kMaxTGAImageBytes)
        return fail("Could not allocate memory for image");

    const auto pixels = bytes.subspan(kFileHeaderBytes + kInfoHeaderBytes);
    if (type == 2) {
        // Only too little data is an error; bytes after the last pixel are ignored.
        if (pixels.size() < size)
            return fail("Could not read image data");
        image.data.assign(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(size));
        // `size` is a multiple of `bpp`, which is 3 or 4, so i + 2 stays inside the data.
        for (std::size_t i = 0; i < size; i += bpp)
            std::swap(image.data[i], image.data[i + 2]); // stored B, G, R (, A)
        return image;
    }

    if (auto error = walkRunLength(pixels, bpp, total, nullptr))
        return fail(*error);
    image.data.resize(size);
    // The result can be dropped: the same input has just passed the same walk, and the buffer now
    // holds `total` pixels.
    walkRunLength(pixels, bpp, total, image.data.data());
    return image;
}

Expected<TTGAImage, LoadError> LoadTGA(const std::filesystem::path& path) {
    auto bytes = readWholeFile(path);
    if (!bytes)
        return fail("Nie mozna otworzyc tekstury! " + path.string());
    return DecodeTGA(*bytes);
}

} // namespace kk::presentation
