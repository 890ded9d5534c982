// The game's texture numbers: the index of each picture in the table of
// texture objects. The rules name the particle textures by them and the
// drawing binds by them, so both use this one enumeration.
#pragma once

#include <cstdint>

namespace kk {

enum TextureNumber : std::uint8_t {
    textureFont = 0,    // the bitmap font's glyph sheet
    textureBlock0 = 1,  // block texture slot 0; default of the block and logo models
    textureUnused2 = 2, // loaded, not drawn
    textureUnused3 = 3, // loaded, not drawn
    textureSky = 4,     // the sky sphere around the well
    textureBlock1 = 5,  // block texture slots 1..5
    textureBlock2 = 6,
    textureBlock3 = 7,
    textureBlock4 = 8,
    textureBlock5 = 9,
    textureFire = 10,   // fire particles of explosions
    textureDebris = 11, // debris particles of vanishing cubes
    textureLogo = 12,   // the title logo's letters
    textureBlock6 = 13, // block texture slots 6 and 7
    textureBlock7 = 14,
    textureWall = 15, // one grid cell of the well's walls and floor
    textureBomb = 16,
    textureBigBomb = 17,
};

inline constexpr int kTextureCount = 18;

} // namespace kk
