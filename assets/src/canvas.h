// A picture being painted by the generator: floating-point RGBA pixels, row 0
// at the top, and its encoding as a TGA file the game's reader accepts (type 2
// or 10, 24 or 32 bits, no identification field, no colour map, rows stored
// bottom-up so the picture shows upright as a texture).
//
// Also the small deterministic helpers every painter uses: a seeded random
// generator and tileable value noise, so every build writes the same bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace kk::assets {

// A pixel being painted: red, green, blue and alpha in single precision. Not
// the game's kk::Colour: the painters compute in float, and the data files'
// bytes are the rounding of that arithmetic (done in double, the wall texture
// and the icons come out different).
struct Pixel {
    float r = 0, g = 0, b = 0, a = 1;
};

Pixel mix(const Pixel& a, const Pixel& b, float t);
Pixel scaled(const Pixel& c, float k); // RGB times k, alpha kept

float clamp01(float v);
float smoothstep(float edge0, float edge1, float x);

class Canvas {
public:
    Canvas(int width, int height, Pixel fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Pixel& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Pixel& at(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * width_ + x];
    }
    // Lays `c` over the pixel with coverage `t` (0..1), alpha included.
    void blend(int x, int y, const Pixel& c, float t);

private:
    int width_, height_;
    std::vector<Pixel> pixels_;
};

enum class TgaPacking { Raw, RunLength };

// bitsPerPixel 24 (alpha dropped) or 32.
std::vector<std::uint8_t> encodeTGA(const Canvas& canvas, int bitsPerPixel, TgaPacking packing);

// xorshift32: small, fast and the same everywhere.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next();
    float uniform();                    // [0, 1)
    float range(float low, float high); // [low, high)
    int below(int n);                   // 0..n-1

private:
    std::uint32_t state_;
};

// Smooth value noise in [0, 1] that repeats every periodX along x and periodY
// along y (lattice units), so textures tile without seams.
float tiledNoise(float x, float y, int periodX, int periodY, std::uint32_t seed);
// Several octaves of tiledNoise; each octave doubles the frequency and the periods.
float tiledFbm(float x, float y, int periodX, int periodY, int octaves, std::uint32_t seed);

} // namespace kk::assets
