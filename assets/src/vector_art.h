// Flat vector pictures: filled shapes (straight-edged contours under the
// even-odd rule) painted in order with a solid colour or a linear gradient.
// One list of shapes gives both a raster picture and an SVG document, so a
// picture drawn both ways shows the same design.
//
// Coordinates are in view units, x to the right and y down, with the view a
// square of `viewSize` units whose upper-left corner is at the origin.
#pragma once

#include "canvas.h"

#include <string>
#include <vector>

namespace kk::assets {

struct Point {
    float x = 0, y = 0;
};

// A solid colour when `gradient` is false; otherwise `from` at `start` blending
// into `to` at `end` along the line between them, held constant beyond.
struct Paint {
    Pixel from;
    Pixel to;
    Point start, end;
    bool gradient = false;
};

Paint solid(const Pixel& c);
Paint linear(const Pixel& from, Point start, const Pixel& to, Point end);

struct Shape {
    std::vector<std::vector<Point>> contours; // each closed implicitly
    Paint paint;
};

// The shapes painted over a transparent picture of `pixels` x `pixels`, each
// pixel averaged from samplesPerSide x samplesPerSide samples so edges are
// smooth and shapes that share an edge leave no seam.
Canvas rasterise(const std::vector<Shape>& shapes, float viewSize, int pixels, int samplesPerSide);

// A standalone SVG document of the shapes, `viewSize` units square.
std::string svgDocument(const std::vector<Shape>& shapes, float viewSize);

} // namespace kk::assets
