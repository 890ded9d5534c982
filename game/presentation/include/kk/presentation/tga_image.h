// Reading the game's pictures: Truevision TGA, true colour only (type 2
// uncompressed, type 10 run-length encoded), 24 or 32 bits per pixel, with no
// identification field and no colour map (the pixels are taken right after the
// 18-byte header). Rows keep the file's order, so the first stored row becomes
// texture row 0; pixels come out as R, G, B (and A).
//
// A failure is a LoadError with the message the game shows before it stops.
// Malformed bytes never crash the reader nor make it allocate more than the
// file can describe: the pixel data is checked against the header's claims, and
// a picture larger than kMaxTGAImageBytes is refused as if memory ran out.
#pragma once

#include "kk/expected.h"
#include "kk/presentation/load_error.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace kk::presentation {

// The OpenGL pixel formats, spelled out so this reader needs no GL header.
inline constexpr std::uint32_t kFormatRGB = 0x1907;  // GL_RGB
inline constexpr std::uint32_t kFormatRGBA = 0x1908; // GL_RGBA

// 4096 x 4096 at 32 bits; the game's pictures are far smaller.
inline constexpr std::size_t kMaxTGAImageBytes = 64u * 1024u * 1024u;

struct TTGAImage {
    std::vector<std::uint8_t> data; // width*height pixels, rows in file order
    std::uint32_t bitsPerPixel = 0; // 24 or 32
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t format = 0; // kFormatRGB or kFormatRGBA

    std::uint32_t bytesPerPixel() const { return bitsPerPixel / 8; }
};

inline constexpr const char* kTGACaption = "ERROR";
inline constexpr const char* kTGATypeCaption = "Invalid Image";

// Decodes a whole file held in memory.
Expected<TTGAImage, LoadError> DecodeTGA(std::span<const std::uint8_t> bytes);

// Reads and decodes one file; an unreadable file gives
// "Nie mozna otworzyc tekstury! " + the path.
Expected<TTGAImage, LoadError> LoadTGA(const std::filesystem::path& path);

} // namespace kk::presentation
