/*
 * Scales a window position to whole menu plane units and flips y, so the window's top row maps to
 * kMenuPlaneHeight.
 */
#include "kk/platform/pointer.h"

#include "kk/presentation/menu_plane.h"

#include <algorithm>
#include <cmath>

namespace kk::platform {

MenuPoint mapPointer(int x, int y, int width, int height) {
    // A zero size counts as 1, avoiding division by zero.
    const double w = std::max(width, 1), h = std::max(height, 1);
    using presentation::kMenuPlaneHeight, presentation::kMenuPlaneWidth;
    return {std::nearbyint(x * kMenuPlaneWidth / w),
            kMenuPlaneHeight - std::nearbyint(y * kMenuPlaneHeight / h)};
}

} // namespace kk::platform
