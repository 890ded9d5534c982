/*
 * Turns a list of shapes into either pixels or SVG text. For pixels, each shape is scan-converted
 * row by row into an oversampled buffer of premultiplied colour, and blocks of samples are then
 * averaged into a canvas of ordinary, unmultiplied colour. For SVG, each shape becomes one path
 * element, with its gradient, where it has one, collected into a block of definitions ahead of the
 * paths. Both routes keep the list's order, later shapes over earlier ones, and must agree on fill
 * rule and gradient coordinates for the two pictures to match.
 */
#include "vector_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kk::assets {

Paint solid(const Pixel& c) {
    return {c, c, {}, {}, false};
}

Paint linear(const Pixel& from, Point start, const Pixel& to, Point end) {
    return {from, to, start, end, true};
}

namespace {

Pixel paintAt(const Paint& paint, float x, float y) {
    if (!paint.gradient)
        return paint.from;
    const float dx = paint.end.x - paint.start.x, dy = paint.end.y - paint.start.y;
    const float length2 = dx * dx + dy * dy;
    // Projects the point onto the gradient line as a fraction of its length: from (0, 0) to (10,
    // 0), x = 2.5 gives 25 / 100 = 0.25. When start and end coincide, t stays 0 instead of
    // dividing by zero.
    const float t =
        length2 > 0 ? ((x - paint.start.x) * dx + (y - paint.start.y) * dy) / length2 : 0;
    return mix(paint.from, paint.to, clamp01(t));
}

// Where the shape's edges cross the horizontal line at y, in increasing x.
void crossings(const Shape& shape, float y, std::vector<float>& xs) {
    xs.clear();
    for (const auto& contour : shape.contours) {
        const std::size_t n = contour.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Point& a = contour[i];
            // The wrap to point 0 supplies the closing edge. Closed contours cross a line an even
            // number of times, which the pairing in paintShape relies on.
            const Point& b = contour[(i + 1) % n];
            // Half-open in y, so a vertex on the line counts once.
            if ((a.y <= y) != (b.y <= y))
                xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
    }
    // Crossings of all contours are sorted together, so a hole falls out of the pairing: an outer
    // square from 0 to 10 around an inner one from 3 to 7 gives 0, 3, 7, 10, filling 0 to 3 and 7
    // to 10.
    std::sort(xs.begin(), xs.end());
}

// Samples hold premultiplied colour, so averaging them is plain addition.
void paintShape(const Shape& shape, float unitsPerSample, int side, std::vector<Pixel>& samples) {
    float top = 1e30f, bottom = -1e30f;
    for (const auto& contour : shape.contours)
        for (const Point& p : contour) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    const int firstRow = std::max(0, static_cast<int>(std::floor(top / unitsPerSample)));
    const int lastRow = std::min(side - 1, static_cast<int>(std::ceil(bottom / unitsPerSample)));
    std::vector<float> xs;
    for (int row = firstRow; row <= lastRow; ++row) {
        const float y = (row + 0.5f) * unitsPerSample;
        crossings(shape, y, xs);
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Sample centres inside [xs[i], xs[i+1]).
            const int from =
                std::max(0, static_cast<int>(std::ceil(xs[i] / unitsPerSample - 0.5f)));
            // With one unit per sample, a span from 1.2 to 3.5 gives columns 1 and 2. The centre
            // at 3.5 is left to a neighbour starting there, so a shared edge is neither painted
            // twice nor skipped.
            const int to =
                std::min(side, static_cast<int>(std::ceil(xs[i + 1] / unitsPerSample - 0.5f)));
            for (int col = from; col < to; ++col) {
                const Pixel c = paintAt(shape.paint, (col + 0.5f) * unitsPerSample, y);
                Pixel& d = samples[static_cast<std::size_t>(row) * side + col];
                // The new colour is multiplied by its alpha here; what lies beneath is already
                // premultiplied and only needs scaling by the remainder.
                const float keep = 1 - c.a;
                d = {c.r * c.a + d.r * keep, c.g * c.a + d.g * keep, c.b * c.a + d.b * keep,
                     c.a + d.a * keep};
            }
        }
    }
}

} // namespace

Canvas rasterise(const std::vector<Shape>& shapes, float viewSize, int pixels, int samplesPerSide) {
    const int side = pixels * samplesPerSide;
    std::vector<Pixel> samples(static_cast<std::size_t>(side) * side, Pixel{0, 0, 0, 0});
    for (const Shape& shape : shapes)
        paintShape(shape, viewSize / static_cast<float>(side), side, samples);

    Canvas canvas(pixels, pixels, Pixel{0, 0, 0, 0});
    const float perPixel = static_cast<float>(samplesPerSide * samplesPerSide);
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            Pixel sum{0, 0, 0, 0};
            for (int sy = 0; sy < samplesPerSide; ++sy)
                for (int sx = 0; sx < samplesPerSide; ++sx) {
                    const Pixel& s =
                        samples[static_cast<std::size_t>(y * samplesPerSide + sy) * side +
                                x * samplesPerSide + sx];
                    sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b, sum.a + s.a};
                }
            // Nothing was painted here, so the pixel stays transparent and the division by alpha
            // is avoided.
            if (sum.a <= 0)
                continue;
            // Colour is divided by summed alpha, but alpha by the sample count. With 4 of 16
            // samples opaque red, the result is full red at alpha 0.25, not a darkened red.
            canvas.at(x, y) = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / perPixel};
        }
    return canvas;
}

namespace {

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    // Trailing zeros only lengthen the file.
    std::string s = text;
    // Two decimals are always printed, so stripping stops at the decimal point at the latest:
    // 100.00 becomes 100, not 1.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    // A tiny negative such as -0.001 rounds to -0.00 and is stripped to -0.
    return s == "-0" ? "0" : s;
}

std::string hex(const Pixel& c) {
    // Clamping keeps each channel to two hex digits, which the eight-character buffer depends on.
    auto byte = [](float v) { return static_cast<int>(std::lround(clamp01(v) * 255)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

std::string opacity(const char* attribute, float a) {
    // Full opacity is SVG's default, so the attribute is left out. The leading space lets callers
    // append the result directly.
    return a >= 1 ? std::string() : " " + std::string(attribute) + "=\"" + number(a) + "\"";
}

// All contours go into one path, because the even-odd rule cuts holes only between contours of the
// same path.
std::string pathData(const Shape& shape) {
    std::string d;
    for (const auto& contour : shape.contours) {
        for (std::size_t i = 0; i < contour.size(); ++i)
            d += (i == 0 ? (d.empty() ? "M" : " M") : " L") + number(contour[i].x) + " " +
                 number(contour[i].y);
        d += " Z";
    }
    return d;
}

std::string gradientElement(const Paint& p, const std::string& id) {
    auto stop = [](const char* offset, const Pixel& c) {
        return std::string("<stop offset=\"") + offset + "\" stop-color=\"" + hex(c) + "\"" +
               opacity("stop-opacity", c.a) + "/>";
    };
    // User space units make the end points view coordinates, as in paintAt; SVG would otherwise
    // read them as fractions of the shape's bounding box.
    return "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" +
           number(p.start.x) + "\" y1=\"" + number(p.start.y) + "\" x2=\"" + number(p.end.x) +
           "\" y2=\"" + number(p.end.y) + "\">" + stop("0", p.from) + stop("1", p.to) +
           "</linearGradient>";
}

} // namespace

std::string svgDocument(const std::vector<Shape>& shapes, float viewSize) {
    const std::string size = number(viewSize);
    std::string defs, body;
    int gradients = 0;
    for (const Shape& shape : shapes) {
        std::string fill;
        if (shape.paint.gradient) {
            // The counter advances only for gradients, keeping each id unique within the document.
            const std::string id = "g" + std::to_string(gradients++);
            defs += "    " + gradientElement(shape.paint, id) + "\n";
            fill = "fill=\"url(#" + id + ")\"";
        } else {
            fill = "fill=\"" + hex(shape.paint.from) + "\"" +
                   opacity("fill-opacity", shape.paint.from.a);
        }
        body += "  <path " + fill + " fill-rule=\"evenodd\" d=\"" + pathData(shape) + "\"/>\n";
    }
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " + size +
                      "\">\n";
    if (!defs.empty())
        svg += "  <defs>\n" + defs + "  </defs>\n";
    return svg + body + "</svg>\n";
}

} // namespace kk::assets
