#include "kk/platform/pointer.h"

#include <algorithm>
#include <cmath>

namespace kk::platform {

MenuPoint mapPointer(int x, int y, int width, int height) {
    const double w = std::max(width, 1), h = std::max(height, 1);
    return {std::nearbyint(x * 800.0 / w), 480 - std::nearbyint(y * 480.0 / h)};
}

} // namespace kk::platform
