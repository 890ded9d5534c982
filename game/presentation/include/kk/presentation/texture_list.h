// The game's 18 textures, by texture number (kk::TextureNumber, shared with the
// rules' particles): the number is the index into the table of texture objects
// that every drawing step binds by. Mode 0 builds a
// full mipmap chain; mode 1 keeps plain linear minification (the font, whose
// glyphs must stay crisp).
#pragma once

#include "kk/program_files.h"
#include "kk/texture_numbers.h"

#include <array>

namespace kk::presentation {

using kk::kDataFolder;

struct TTextureFile {
    const char* file; // inside kDataFolder
    int mode;
};

inline constexpr std::array<TTextureFile, kTextureCount> kTextureFiles{{
    {"font.tga", 1},       // 0: the bitmap font's glyph sheet
    {"kratka1.tga", 0},    // 1: block texture 0; default of the block and logo models
    {"syf.tga", 0},        // 2: loaded, not drawn
    {"kratka0.tga", 0},    // 3: loaded, not drawn
    {"scianatex.tga", 0},  // 4: the sky sphere around the well
    {"kratka2.tga", 0},    // 5: block texture 1
    {"kratka3.tga", 0},    // 6: block texture 2
    {"kratka4.tga", 0},    // 7: block texture 3
    {"kratka5.tga", 0},    // 8: block texture 4
    {"kratka6.tga", 0},    // 9: block texture 5
    {"ogien.tga", 0},      // 10: fire particles
    {"swiatlo.tga", 0},    // 11: debris particles of vanishing cubes
    {"kratkalogo.tga", 0}, // 12: the title logo's letters
    {"kratka7.tga", 0},    // 13: block texture 6
    {"kratka8.tga", 0},    // 14: block texture 7
    {"kratka.tga", 0},     // 15: one grid cell of the well's walls and floor
    {"texbomba.tga", 0},   // 16: the bomb
    {"texbomba2.tga", 0},  // 17: the big bomb
}};

// Texture numbers of the eight block looks, by block-texture slot 0..7.
inline constexpr std::array<TextureNumber, 8> kBlockTextureNumbers{
    textureBlock0, textureBlock1, textureBlock2, textureBlock3,
    textureBlock4, textureBlock5, textureBlock6, textureBlock7};

} // namespace kk::presentation
