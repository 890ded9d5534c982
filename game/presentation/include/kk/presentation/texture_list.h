// The game's 18 textures, by texture number (kk::TextureNumber, shared with the
// rules' particles): the number is the index into the table of texture objects
// that every drawing step binds by, and the filter each is minified with.
#pragma once

#include "kk/program_files.h"
#include "kk/texture_numbers.h"

#include <array>

namespace kk::presentation {

using kk::kDataFolder;

// How a texture is minified: through a full mipmap chain, or plainly linear
// (the font, whose glyphs must stay crisp).
enum TextureFilter : int { filterMipmapped = 0, filterLinear = 1 };

struct TTextureFile {
    const char* file; // inside kDataFolder
    TextureFilter mode;
};

inline constexpr std::array<TTextureFile, kTextureCount> kTextureFiles{{
    {"font.tga", filterLinear},          // 0: the bitmap font's glyph sheet
    {"kratka1.tga", filterMipmapped},    // 1: block texture 0; default of the block and logo models
    {"syf.tga", filterMipmapped},        // 2: loaded, not drawn
    {"kratka0.tga", filterMipmapped},    // 3: loaded, not drawn
    {"scianatex.tga", filterMipmapped},  // 4: the sky sphere around the well
    {"kratka2.tga", filterMipmapped},    // 5: block texture 1
    {"kratka3.tga", filterMipmapped},    // 6: block texture 2
    {"kratka4.tga", filterMipmapped},    // 7: block texture 3
    {"kratka5.tga", filterMipmapped},    // 8: block texture 4
    {"kratka6.tga", filterMipmapped},    // 9: block texture 5
    {"ogien.tga", filterMipmapped},      // 10: fire particles
    {"swiatlo.tga", filterMipmapped},    // 11: debris particles of vanishing cubes
    {"kratkalogo.tga", filterMipmapped}, // 12: the title logo's letters
    {"kratka7.tga", filterMipmapped},    // 13: block texture 6
    {"kratka8.tga", filterMipmapped},    // 14: block texture 7
    {"kratka.tga", filterMipmapped},     // 15: one grid cell of the well's walls and floor
    {"texbomba.tga", filterMipmapped},   // 16: the bomb
    {"texbomba2.tga", filterMipmapped},  // 17: the big bomb
}};

// The block textures: a cube's colour picks one of them through the palette.
inline constexpr unsigned kBlockTextureCount = 8;

// Texture numbers of the block textures, by block-texture slot.
inline constexpr std::array<TextureNumber, kBlockTextureCount> kBlockTextureNumbers{
    textureBlock0, textureBlock1, textureBlock2, textureBlock3,
    textureBlock4, textureBlock5, textureBlock6, textureBlock7};

} // namespace kk::presentation
