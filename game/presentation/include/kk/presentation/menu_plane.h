// The menu plane: the overlay's texts, the menus and the pointer are placed in
// these units, x to the right and y upwards from the lower left corner,
// stretched over the whole window whatever its size.
#pragma once

namespace kk::presentation {

inline constexpr double kMenuPlaneWidth = 800, kMenuPlaneHeight = 480;

} // namespace kk::presentation
