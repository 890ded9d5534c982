/*
 * Holds the pixel arithmetic, TGA encoder and repeatable pseudo-random sources behind the painted
 * pictures. Colours stay in floating point with alpha not premultiplied, and are clamped and
 * rounded to bytes only when encodeTGA copies them row by row into its output. Random carries
 * state from call to call, so the order of draws affects the result; the noise functions keep none
 * and depend on their arguments alone. tiledFbm sums tiledNoise, which interpolates hashed values
 * at wrapped grid corners.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace kk::assets {

// t is not clamped, so values outside 0..1 extrapolate beyond a or b.
Pixel mix(const Pixel& a, const Pixel& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Pixel scaled(const Pixel& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The edges must differ, since their difference is the divisor; edge0 above edge1 gives a falling
// ramp.
float smoothstep(float edge0, float edge1, float x) {
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

Canvas::Canvas(int width, int height, Pixel fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

// Points outside the canvas are ignored here, whereas at() does no bounds check. Colours are
// weighted by alpha and divided by the resulting alpha: opaque red at t = 0.5 over a clear pixel
// gives pure red with alpha 0.5, not a darkened red.
void Canvas::blend(int x, int y, const Pixel& c, float t) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || t <= 0)
        return;
    Pixel& d = at(x, y);
    const float srcA = c.a * clamp01(t);
    const float outA = srcA + d.a * (1 - srcA);
    if (outA <= 0) {
        d = {0, 0, 0, 0};
        return;
    }
    auto channel = [&](float s, float dst) { return (s * srcA + dst * d.a * (1 - srcA)) / outA; };
    d = {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), outA};
}

namespace {

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

// One pixel as stored: B, G, R (, A).
void storedPixel(const Pixel& c, int bytes, std::uint8_t* out) {
    out[0] = toByte(c.b);
    out[1] = toByte(c.g);
    out[2] = toByte(c.r);
    if (bytes == 4)
        out[3] = toByte(c.a);
}

} // namespace

std::vector<std::uint8_t> encodeTGA(const Canvas& canvas, int bitsPerPixel, TgaPacking packing) {
    const int bytes = bitsPerPixel / 8;
    std::vector<std::uint8_t> out(18, 0);
    out[2] = packing == TgaPacking::Raw ? 2 : 10;
    // Width and height are 16-bit fields, low byte first.
    out[12] = static_cast<std::uint8_t>(canvas.width());
    out[13] = static_cast<std::uint8_t>(canvas.width() >> 8);
    out[14] = static_cast<std::uint8_t>(canvas.height());
    out[15] = static_cast<std::uint8_t>(canvas.height() >> 8);
    out[16] = static_cast<std::uint8_t>(bitsPerPixel);
    out[17] = bytes == 4 ? 8 : 0; // alpha bits; origin at the lower left

    std::vector<std::uint8_t> row(static_cast<std::size_t>(canvas.width()) * bytes);
    for (int y = canvas.height() - 1; y >= 0; --y) {
        for (int x = 0; x < canvas.width(); ++x)
            storedPixel(canvas.at(x, y), bytes, &row[static_cast<std::size_t>(x) * bytes]);
        if (packing == TgaPacking::Raw) {
            out.insert(out.end(), row.begin(), row.end());
            continue;
        }
        // Packets stay within a row, as most readers expect.
        auto same = [&](int a, int b) {
            return std::equal(row.begin() + a * bytes, row.begin() + (a + 1) * bytes,
                              row.begin() + b * bytes);
        };
        int x = 0;
        const int w = canvas.width();
        while (x < w) {
            int run = 1;
            while (x + run < w && run < 128 && same(x, x + run))
                ++run;
            if (run >= 2) {
                // A run header has the top bit set and holds the length minus one: 2 pixels give
                // 129, 128 give 255.
                out.push_back(static_cast<std::uint8_t>(127 + run));
                out.insert(out.end(), row.begin() + x * bytes, row.begin() + (x + 1) * bytes);
                x += run;
                continue;
            }
            int raw = 1;
            // A literal packet stops before a pixel that equals its successor, so A B B becomes
            // literal A and then a run of two B.
            while (x + raw < w && raw < 128 && !(x + raw + 1 < w && same(x + raw, x + raw + 1)))
                ++raw;
            out.push_back(static_cast<std::uint8_t>(raw - 1));
            out.insert(out.end(), row.begin() + x * bytes, row.begin() + (x + raw) * bytes);
            x += raw;
        }
    }
    return out;
}

std::uint32_t Random::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Random::uniform() {
    // 24 bits fit a float exactly, so the largest result stays below 1; converting all 32 could
    // round up to 1.
    return static_cast<float>(next() >> 8) / 16777216.0f;
}

float Random::range(float low, float high) {
    return low + (high - low) * uniform();
}

// n must be positive, as zero would divide by zero.
int Random::below(int n) {
    return static_cast<int>(next() % static_cast<std::uint32_t>(n));
}

namespace {

float lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}

int wrap(int v, int period) {
    // The remainder of a negative v is negative, hence the second step: -1 with period 4 gives -1,
    // then 3.
    return ((v % period) + period) % period;
}

} // namespace

float tiledNoise(float x, float y, int periodX, int periodY, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const float sx = fx * fx * (3 - 2 * fx);
    const float sy = fy * fy * (3 - 2 * fy);
    auto v = [&](int dx, int dy) {
        // Wrapping the corners makes the last cell blend into column or row 0, which closes the
        // seam.
        return lattice(wrap(x0 + dx, periodX), wrap(y0 + dy, periodY), seed);
    };
    const float top = v(0, 0) + (v(1, 0) - v(0, 0)) * sx;
    const float bottom = v(0, 1) + (v(1, 1) - v(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

float tiledFbm(float x, float y, int periodX, int periodY, int octaves, std::uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * tiledNoise(x, y, periodX, periodY, seed + 101u * o);
        weight += amplitude;
        amplitude *= 0.5f;
        x *= 2;
        y *= 2;
        // Periods double along with the coordinates: a shift of 4 at period 4 becomes 8 at period
        // 8, so each octave still repeats.
        periodX *= 2;
        periodY *= 2;
    }
    // Dividing by the summed amplitudes, 1.75 for three octaves, keeps the result in 0..1; octaves
    // must be at least 1.
    return sum / weight;
}

} // namespace kk::assets
