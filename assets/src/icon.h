// The application icon: the well seen from above in perspective, its walls
// ruled into cells, a few cubes landed on the floor, and a bevelled block of
// four cubes falling in, on a dark rounded tile. Drawn as vector shapes, so
// the PNG sizes and the SVG show one design; the smallest sizes leave out the
// fine lines and the landed cubes, which would only blur there.
#pragma once

#include "canvas.h"
#include "vector_art.h"

#include <string>
#include <vector>

namespace kk::assets {

// The name desktops look the icon up by: the game's application id.
inline constexpr const char* kIconName = "org.kostkarka.Kostkarka";
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};
// The picture the programs give their windows.
inline constexpr int kWindowIconSize = 64;

// The design in a 256-unit view with the detail suited to `pixels` pixels
// (the SVG takes the full detail of the largest size).
std::vector<Shape> iconShapes(int pixels);

// The folder name of a size in an icon theme: "16x16".
std::string iconSizeName(int pixels);

Canvas paintIcon(int pixels);
std::string iconSvg();

} // namespace kk::assets
