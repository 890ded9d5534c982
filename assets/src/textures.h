// The game's 18 pictures, painted in code: the font sheet, eight block tiles
// that differ in pattern (the game tints them with each block's colour, so they
// are light and neutral), the wall grid cell, the sky around the well, the fire
// and light sprites (alpha fading to nothing at the edge), the logo tile and
// the two bomb skins. Between them they use both TGA types and both depths.
#pragma once

#include "canvas.h"

#include <string>
#include <vector>

namespace kk::assets {

struct TextureFile {
    std::string name; // file name inside dane/
    Canvas canvas;
    int bitsPerPixel;
    TgaPacking packing;
};

std::vector<TextureFile> paintTextures();

} // namespace kk::assets
