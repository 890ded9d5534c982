#include "icon.h"

#include <algorithm>
#include <cmath>

namespace kk::assets {

namespace {

constexpr float kView = 256;
constexpr float kPi = 3.14159265358979f;

// The well: kCells x kCells cells and kLayers deep, its opening a square of
// kOpening units around the view's centre, seen by a camera kFocal cells
// above the opening and a little to the south of the well's axis, so the far
// wall shows more than the near one.
constexpr int kCells = 5;
constexpr int kLayers = 6;
constexpr float kOpening = 200;
constexpr float kCellUnits = kOpening / kCells;
constexpr float kFocal = 4.9f;
constexpr Point kCentre{128, 128};
constexpr Point kCamera{0, 0.7f}; // cells off the axis

Pixel rgb(int hex, float alpha = 1) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, alpha};
}

// The scale of things at depth z (cells below the opening, negative above
// it): 1 at the opening, smaller further down.
float perspective(float z) {
    return kFocal / (kFocal + z);
}

// Well coordinates in cells, the axis at x = y = 0, to view units.
Point project(float x, float y, float z) {
    const float s = perspective(z);
    return {kCentre.x + ((x - kCamera.x) * s + kCamera.x) * kCellUnits,
            kCentre.y + ((y - kCamera.y) * s + kCamera.y) * kCellUnits};
}

Point lerp(Point a, Point b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Shape polygon(std::vector<Point> points, Paint paint) {
    return {{std::move(points)}, paint};
}

// The outline of the square of half-size h around the well's axis at depth z.
std::vector<Point> square(float h, float z) {
    return {project(-h, -h, z), project(h, -h, z), project(h, h, z), project(-h, h, z)};
}

// A line from a to b as a thin quad, its width tapering from wa to wb.
Shape line(Point a, Point b, float wa, float wb, Paint paint) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::hypot(dx, dy);
    const float nx = -dy / length / 2, ny = dx / length / 2;
    return polygon({{a.x + nx * wa, a.y + ny * wa},
                    {b.x + nx * wb, b.y + ny * wb},
                    {b.x - nx * wb, b.y - ny * wb},
                    {a.x - nx * wa, a.y - ny * wa}},
                   paint);
}

std::vector<Point> roundedSquare(float from, float to, float radius) {
    std::vector<Point> points;
    const Point centres[] = {
        {to - radius, from + radius},
        {to - radius, to - radius},
        {from + radius, to - radius},
        {from + radius, from + radius},
    };
    constexpr int kSteps = 8;
    for (int corner = 0; corner < 4; ++corner)
        for (int step = 0; step <= kSteps; ++step) {
            const float angle = (-0.5f + corner * 0.5f + 0.5f * step / kSteps) * kPi;
            points.push_back({centres[corner].x + radius * std::cos(angle),
                              centres[corner].y + radius * std::sin(angle)});
        }
    return points;
}

struct Detail {
    bool grid;        // ruled walls and floor
    bool columnLines; // the lines running down the walls
    bool landed;      // the cubes on the floor
    bool bevel;       // the falling cubes' bevelled rims
    bool landedBevel; // the same on the small landed cubes
    float lineUnits;  // width of a grid line at the opening
};

Detail detailFor(int pixels) {
    const float pixel = kView / static_cast<float>(pixels);
    if (pixels < 32)
        return {false, false, false, false, false, 0};
    if (pixels < 48)
        return {true, false, true, true, false, pixel};
    return {true, true, true, true, true, std::max(2.4f, 0.9f * pixel)};
}

// The tile, with a light edge that keeps it apart from a dark panel.
void addTile(std::vector<Shape>& shapes, int pixels) {
    shapes.push_back(
        polygon(roundedSquare(8, 248, 36), linear(rgb(0x2b4b8c), {0, 8}, rgb(0x101d3f), {0, 248})));
    const float edge = std::max(2.5f, 0.6f * kView / static_cast<float>(pixels));
    shapes.push_back({{roundedSquare(8, 248, 36), roundedSquare(8 + edge, 248 - edge, 36 - edge)},
                      linear(rgb(0x7fa8f0, 0.9f), {0, 8}, rgb(0x4a6fb8, 0.7f), {0, 248})});
}

void addWalls(std::vector<Shape>& shapes, const Detail& detail) {
    const float h = kCells / 2.0f;
    const auto rim = square(h, 0);
    const auto floor = square(h, kLayers);
    // North, east, south, west, lit from the upper left: the walls facing
    // south and east catch the light.
    const int near[] = {0x3f6fd0, 0x1c367a, 0x16295f, 0x2f58b0};
    const int far[] = {0x142654, 0x0b1533, 0x0a1430, 0x122350};
    for (int side = 0; side < 4; ++side) {
        const Point a = rim[side], b = rim[(side + 1) % 4];
        const Point c = floor[(side + 1) % 4], d = floor[side];
        shapes.push_back(polygon({a, b, c, d}, linear(rgb(near[side]), lerp(a, b, 0.5f),
                                                      rgb(far[side]), lerp(d, c, 0.5f))));
    }
    shapes.push_back(polygon(floor, solid(rgb(0x08102a))));
    if (!detail.grid)
        return;

    const Paint ink = solid(rgb(0x6fb6ff, 0.75f));
    const float w = detail.lineUnits;
    // The rings where the layers meet the walls; perspective thins the deeper ones.
    const float half = w / 2 / kCellUnits;
    for (int layer = 0; layer <= kLayers; ++layer) {
        const auto z = static_cast<float>(layer);
        shapes.push_back({{square(h + half, z), square(h - half, z)}, ink});
    }
    if (!detail.columnLines)
        return;
    // Down the walls at every cell boundary (the corners once), and across the floor.
    const float wr = w, wf = w * perspective(kLayers);
    for (int k = 0; k <= kCells; ++k) {
        const float x = -h + static_cast<float>(k);
        std::vector<std::pair<float, float>> tops{{x, -h}, {x, h}};
        if (k > 0 && k < kCells) {
            tops.insert(tops.end(), {{-h, x}, {h, x}});
            shapes.push_back(line(project(x, -h, kLayers), project(x, h, kLayers), wf, wf, ink));
            shapes.push_back(line(project(-h, x, kLayers), project(h, x, kLayers), wf, wf, ink));
        }
        for (const auto& [ax, ay] : tops)
            shapes.push_back(line(project(ax, ay, 0), project(ax, ay, kLayers), wr, wf, ink));
    }
}

struct Cube {
    int i, j; // cell, 0 on the axis
    float z;  // depth of its top face
};

// A cube of a block: its sides facing the camera (where no other cube of the
// block covers them), then its top, bevelled when the detail allows.
void addCube(std::vector<Shape>& shapes, const Cube& cube, const std::vector<Cube>& block, int hex,
             bool bevel) {
    const float x0 = cube.i - 0.5f, x1 = cube.i + 0.5f, y0 = cube.j - 0.5f, y1 = cube.j + 0.5f;
    const float top = cube.z, bottom = cube.z + 1;
    const Pixel base = rgb(hex);
    auto taken = [&](int di, int dj) {
        return std::any_of(block.begin(), block.end(), [&](const Cube& c) {
            return c.i == cube.i + di && c.j == cube.j + dj && c.z == cube.z;
        });
    };
    auto side = [&](Point a, Point b, Point c, Point d, float light) {
        shapes.push_back(
            polygon({a, b, c, d}, linear(scaled(base, light), lerp(a, b, 0.5f),
                                         scaled(base, light * 0.55f), lerp(d, c, 0.5f))));
    };
    if (x0 > kCamera.x && !taken(-1, 0))
        side(project(x0, y0, top), project(x0, y1, top), project(x0, y1, bottom),
             project(x0, y0, bottom), 0.75f);
    if (x1 < kCamera.x && !taken(1, 0))
        side(project(x1, y0, top), project(x1, y1, top), project(x1, y1, bottom),
             project(x1, y0, bottom), 0.5f);
    if (y0 > kCamera.y && !taken(0, -1))
        side(project(x0, y0, top), project(x1, y0, top), project(x1, y0, bottom),
             project(x0, y0, bottom), 0.85f);
    if (y1 < kCamera.y && !taken(0, 1))
        side(project(x0, y1, top), project(x1, y1, top), project(x1, y1, bottom),
             project(x0, y1, bottom), 0.45f);

    const Point p00 = project(x0, y0, top), p10 = project(x1, y0, top);
    const Point p11 = project(x1, y1, top), p01 = project(x0, y1, top);
    if (!bevel) {
        // Too small for a rim: a dark seam keeps the cubes apart.
        shapes.push_back(polygon({p00, p10, p11, p01}, solid(scaled(base, 0.4f))));
        const float seam = 0.1f;
        shapes.push_back(polygon({lerp(p00, p11, seam), lerp(p10, p01, seam), lerp(p11, p00, seam),
                                  lerp(p01, p10, seam)},
                                 linear(mix(base, rgb(0xffffff), 0.35f), p00, base, p11)));
        return;
    }
    const float inset = 0.16f;
    const Point i00 = lerp(p00, p11, inset), i11 = lerp(p11, p00, inset);
    const Point i10 = lerp(p10, p01, inset), i01 = lerp(p01, p10, inset);
    const Pixel white = rgb(0xffffff);
    shapes.push_back(polygon({p00, p10, i10, i00}, solid(mix(base, white, 0.55f))));
    shapes.push_back(polygon({p00, i00, i01, p01}, solid(mix(base, white, 0.3f))));
    shapes.push_back(polygon({p10, p11, i11, i10}, solid(scaled(base, 0.62f))));
    shapes.push_back(polygon({p01, i01, i11, p11}, solid(scaled(base, 0.48f))));
    shapes.push_back(
        polygon({i00, i10, i11, i01}, linear(mix(base, white, 0.18f), i00, base, i11)));
}

// Cubes farther from the camera's axis first: a nearer cube's top hides
// their sides.
void addBlock(std::vector<Shape>& shapes, std::vector<Cube> block, int hex, bool bevel) {
    auto off = [](const Cube& c) {
        return std::max(std::abs(c.i - kCamera.x), std::abs(c.j - kCamera.y));
    };
    std::stable_sort(block.begin(), block.end(),
                     [&](const Cube& a, const Cube& b) { return off(a) > off(b); });
    for (const Cube& cube : block)
        addCube(shapes, cube, block, hex, bevel);
}

} // namespace

std::vector<Shape> iconShapes(int pixels) {
    const Detail detail = detailFor(pixels);
    std::vector<Shape> shapes;
    addTile(shapes, pixels);
    addWalls(shapes, detail);
    if (detail.landed) {
        // A bottom layer nearly full and a few cubes on it, a colour per layer
        // as in the game.
        const float bottom = kLayers - 1;
        std::vector<Cube> layer;
        for (int j = -2; j <= 2; ++j)
            for (int i = -2; i <= 2; ++i)
                if (!(i == -1 && j == 1) && !(i == 1 && j == 2))
                    layer.push_back({i, j, bottom});
        addBlock(shapes, layer, 0x25b8a8, detail.landedBevel);
        addBlock(shapes,
                 {{-2, 2, bottom - 1},
                  {-2, 1, bottom - 1},
                  {2, 2, bottom - 1},
                  {2, 1, bottom - 1},
                  {2, 0, bottom - 1}},
                 0xc04ad8, detail.landedBevel);
        addBlock(shapes, {{2, 2, bottom - 2}}, 0x4cd04a, detail.landedBevel);
    }
    const float falling = -0.6f;
    addBlock(shapes, {{-1, -1, falling}, {0, -1, falling}, {1, -1, falling}, {1, 0, falling}},
             0xffa020, detail.bevel);
    return shapes;
}

std::string iconSizeName(int pixels) {
    return std::to_string(pixels) + "x" + std::to_string(pixels);
}

Canvas paintIcon(int pixels) {
    // Small pictures take more samples per pixel, so their few edges land right.
    return rasterise(iconShapes(pixels), kView, pixels, std::max(4, 64 / pixels));
}

std::string iconSvg() {
    return svgDocument(iconShapes(kIconSizes[std::size(kIconSizes) - 1]), kView);
}

} // namespace kk::assets
