// The game's four models as OBJ text: kl.obj a cube with bevelled edges and
// corners (44 triangles: every settled cube is drawn with it), klp.obj a plain
// cube, bomba.obj a round bomb with a brass cap and fuse, and logo.obj the
// title's letters built from cubes, one group per letter named as the title
// expects. All are unit-sized around the origin; the game scales them.
//
// The files suit the game's reader: the first line is a comment (the reader
// drops it), each group starts with a "g" line, and every face corner carries
// its vertex, texture coordinate and normal.
#pragma once

#include <string>
#include <vector>

namespace kk::assets {

struct ModelFile {
    std::string name; // file name inside dane/
    std::string text;
};

// The letters of the title logo.
inline constexpr const char* kLogoWord = "KOSTKARKA";

std::vector<ModelFile> buildModels();

} // namespace kk::assets
