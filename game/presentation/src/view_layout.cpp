/*
 * Divides a window into fixed fractions of its width and height, with rectangles given as left,
 * bottom, right, top.
 */
#include "kk/presentation/view_layout.h"

namespace kk::presentation {

namespace {

// The cast drops the fraction. Neighbouring rectangles use the same factor for a shared edge, so
// they meet exactly.
std::int32_t part(double factor, int length) {
    return static_cast<std::int32_t>(factor * length);
}

} // namespace

TViewLayout ComputeViewLayout(int width, int height) {
    // Avoids a division by zero in the aspect.
    if (height <= 0)
        height = 1;
    if (width < 0)
        width = 0;
    TViewLayout v;
    v.aspect = static_cast<double>(width) / height;
    v.fullRect = {0, 0, width, height};
    v.mainRect = {part(0.25, width), 0, width, height};
    v.smallWellRect = {0, 0, part(0.23, width), part(0.6, height)};
    v.previewRect = {part(0.03, width), part(0.6, height), part(0.23, width), part(0.75, height)};
    v.gaugeRect = {part(0.23, width), 0, part(0.25, width), part(0.6, height)};
    return v;
}

} // namespace kk::presentation
