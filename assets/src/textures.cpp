#include "textures.h"

#include "font_sheet.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kk::assets {

namespace {

constexpr float kPi = 3.14159265358979f;

// Block tiles: a dark seam at the very edge, a raised rim lit from the upper
// left (it lands on the bevel of the block model), and a pattern inside.
// `pattern` gives a brightness 0..1 for (u, v) in 0..1 over the tile.
Canvas blockTile(int size, const std::function<float(float, float)>& pattern) {
    Canvas c(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            const float edge = std::min(std::min(u, v), std::min(1 - u, 1 - v)) * size;
            float value;
            if (edge < 1.5f) {
                value = 0.42f;
            } else if (edge < 10.0f) {
                // Which side of the rim: top and left catch the light.
                const bool lit = (v < u && v < 1 - u) || (u < v && u < 1 - v);
                const float t = (edge - 1.5f) / 8.5f;
                value = lit ? 1.0f - 0.1f * t : 0.62f + 0.2f * t;
            } else {
                value = 0.72f + 0.28f * clamp01(pattern(u, v));
                // A soft inner shadow under the rim.
                value *= 0.9f + 0.1f * smoothstep(10.0f, 16.0f, edge);
            }
            c.at(x, y) = {value, value, value, 1};
        }
    }
    return c;
}

Canvas tileSmooth() {
    return blockTile(128, [](float u, float v) {
        const float d = std::hypot(u - 0.38f, v - 0.36f);
        return 1.0f - 0.55f * d + 0.08f * tiledFbm(u * 8, v * 8, 8, 8, 3, 11);
    });
}

Canvas tileStripes() {
    return blockTile(128, [](float u, float v) {
        const float s = std::sin((u + v) * kPi * 8);
        return 0.55f + 0.45f * smoothstep(-0.25f, 0.25f, s);
    });
}

Canvas tileChecker() {
    return blockTile(128, [](float u, float v) {
        const int cx = static_cast<int>(u * 4), cy = static_cast<int>(v * 4);
        const float fu = u * 4 - cx, fv = v * 4 - cy;
        // Each square slightly domed, so the checker reads as cut stone.
        const float dome = 1.0f - 0.25f * (std::abs(fu - 0.5f) + std::abs(fv - 0.5f));
        return ((cx + cy) % 2 == 0 ? 1.0f : 0.45f) * dome;
    });
}

Canvas tileRings() {
    return blockTile(128, [](float u, float v) {
        const float d = std::max(std::abs(u - 0.5f), std::abs(v - 0.5f));
        const float ring = std::cos(d * kPi * 12);
        return 0.6f + 0.4f * ring;
    });
}

Canvas tileStuds() {
    return blockTile(128, [](float u, float v) {
        // A 3 x 3 grid of round studs lit from the upper left.
        const float fu = u * 3 - std::floor(u * 3) - 0.5f;
        const float fv = v * 3 - std::floor(v * 3) - 0.5f;
        const float r = std::hypot(fu, fv);
        if (r > 0.33f)
            return 0.62f;
        const float light = 0.8f - 0.9f * (fu + fv);
        return std::clamp(light, 0.35f, 1.0f);
    });
}

Canvas tileBrushed() {
    return blockTile(128, [](float u, float v) {
        const float streak = tiledFbm(u * 2, v * 48, 2, 48, 3, 23);
        const float sheen = 0.5f + 0.5f * std::cos((u - v) * kPi * 1.5f);
        return 0.25f + 0.45f * streak + 0.3f * sheen;
    });
}

Canvas tileDiamond() {
    return blockTile(128, [](float u, float v) {
        const float du = u - 0.5f, dv = v - 0.5f;
        const float d = std::abs(du) + std::abs(dv);
        if (d < 0.3f)
            return 1.0f;
        if (d < 0.4f) // the diamond's bevel, lit from the upper left
            return (du < 0 || dv < 0) && !(du > 0 && dv > 0) ? 0.95f : 0.4f;
        return 0.62f;
    });
}

Canvas tileMarble() {
    return blockTile(128, [](float u, float v) {
        const float n = tiledFbm(u * 4, v * 4, 4, 4, 5, 37);
        const float vein = std::abs(std::sin((u * 3 + v * 2 + n * 4) * kPi));
        return 0.35f + 0.65f * std::pow(vein, 0.35f);
    });
}

// The well's walls and floor repeat this cell: a translucent grid. The lines
// are light and nearly opaque; the inside of the cell is a faint fill, enough
// to carry the game's shading: a square whose row or column of the well holds
// cubes (or the falling block) is drawn at 0.3 of its colour against 0.8, and
// that is where the player sees the block will land. A fill much fainter shows
// that difference only as a tinge; the sky behind still shows through it.
Canvas wallCell() {
    const int size = 128;
    Canvas c(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            const float edge = std::min(std::min(u, v), std::min(1 - u, 1 - v)) * size;
            // A crisp line three texels wide with a soft glow inwards.
            const float line = 1.0f - smoothstep(2.0f, 3.5f, edge);
            const float glow = std::exp(-edge / 6.0f) * 0.35f;
            const float shade = 0.9f + 0.1f * tiledFbm(u * 4, v * 4, 4, 4, 3, 51);
            const Pixel inside = {0.5f * shade, 0.68f * shade, 1.0f * shade, 0.35f};
            const Pixel lineColour = {0.85f, 0.95f, 1.0f, 0.95f};
            Pixel col = mix(inside, lineColour, std::max(line, glow));
            c.at(x, y) = col;
        }
    }
    return c;
}

Canvas plainGrid() {
    const int size = 64;
    Canvas c(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool line = x < 2 || y < 2 || x >= size - 2 || y >= size - 2;
            const float v = line ? 0.3f : 0.85f - 0.1f * (y / 64.0f);
            c.at(x, y) = {v, v, v, 1};
        }
    return c;
}

Canvas grime() {
    const int size = 64;
    Canvas c(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float n = tiledFbm(x / 8.0f, y / 8.0f, 8, 8, 4, 71);
            c.at(x, y) = mix({0.22f, 0.18f, 0.12f, 1}, {0.55f, 0.48f, 0.36f, 1}, n);
        }
    return c;
}

// The sky sphere: drawn under a material of 0.2, so painted bright to read as
// a deep blue night with coloured clouds. Wraps around in u, pinches to a point at both poles (v =
// 0 and 1), so the nebula settles into an even colour there.
Canvas sky() {
    const int w = 512, h = 256;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        const float lat = (y + 0.5f) / h;
        const float ring = std::sin(lat * kPi);
        const float poleFade = smoothstep(0.0f, 0.45f, ring);
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w;
            const float n1 = tiledFbm(u * 8, lat * 4, 8, 1 << 20, 5, 101);
            const float n2 = tiledFbm(u * 6 + 3.3f, lat * 3, 6, 1 << 20, 5, 202);
            Pixel col = mix({0.12f, 0.16f, 0.42f, 1}, {0.26f, 0.18f, 0.6f, 1}, lat);
            const float cloudA = smoothstep(0.45f, 0.8f, n1) * poleFade;
            const float cloudB = smoothstep(0.5f, 0.85f, n2) * poleFade;
            col = mix(col, {0.3f, 0.95f, 1.0f, 1}, cloudA * 0.85f);
            col = mix(col, {1.0f, 0.35f, 0.85f, 1}, cloudB * 0.75f);
            c.at(x, y) = col;
        }
    }
    // Stars, fewer towards the poles where a row of texels covers less sky.
    Random rng(4242);
    for (int i = 0; i < 900; ++i) {
        const float sx = rng.range(0, w), sy = rng.range(4, h - 4);
        const float ring = std::sin(sy / h * kPi);
        const float bright = std::pow(rng.uniform(), 3.0f);
        if (rng.uniform() > ring)
            continue;
        const float radius = 0.6f + 1.4f * bright;
        const Pixel tint = mix({0.8f, 0.85f, 1.0f, 1}, {1.0f, 0.9f, 0.75f, 1}, rng.uniform());
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -6; dx <= 6; ++dx) {
                const float ex = (dx + 0.5f - (sx - std::floor(sx))) * ring;
                const float ey = dy + 0.5f - (sy - std::floor(sy));
                const float glow = std::exp(-(ex * ex + ey * ey) / (radius * radius));
                const int px = (static_cast<int>(sx) + dx + w) % w;
                c.blend(px, static_cast<int>(sy) + dy, tint, glow * (0.6f + 0.4f * bright));
            }
    }
    return c;
}

// A round sprite whose alpha reaches zero before the edge of the picture.
Canvas sprite(const std::function<Pixel(float dx, float dy, float r)>& paint) {
    const int size = 64;
    Canvas c(size, size, {0, 0, 0, 0});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / 32.0f - 1, dy = (y + 0.5f) / 32.0f - 1;
            const float r = std::hypot(dx, dy);
            Pixel col = paint(dx, dy, r);
            col.a = clamp01(col.a) * (1 - smoothstep(0.8f, 0.97f, r));
            c.at(x, y) = col;
        }
    return c;
}

Canvas fire() {
    return sprite([](float dx, float dy, float r) {
        const float angle = std::atan2(dy, dx) / (2 * kPi) + 0.5f;
        const float licks = tiledFbm(angle * 8, r * 3, 8, 1 << 20, 3, 303);
        const float reach = 0.55f + 0.4f * licks;
        const float heat = clamp01(1 - r / reach);
        Pixel col =
            mix({0.75f, 0.12f, 0.02f, 1}, {1.0f, 0.55f, 0.08f, 1}, smoothstep(0, 0.5f, heat));
        col = mix(col, {1.0f, 0.95f, 0.7f, 1}, smoothstep(0.5f, 1.0f, heat));
        col.a = std::pow(heat, 0.7f);
        return col;
    });
}

Canvas light() {
    return sprite([](float dx, float dy, float r) {
        const float core = std::exp(-r * r * 18);
        const float halo = std::exp(-r * r * 4) * 0.55f;
        const float rays = (std::exp(-std::abs(dx) * 28) + std::exp(-std::abs(dy) * 28)) *
                           std::exp(-r * 2.2f) * 0.6f;
        Pixel col = mix({0.6f, 0.8f, 1.0f, 1}, {1, 1, 1, 1}, clamp01(core * 1.5f));
        col.a = core + halo + rays;
        return col;
    });
}

Canvas logoTile() {
    const int size = 128;
    Canvas c(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            const float edge = std::min(std::min(u, v), std::min(1 - u, 1 - v)) * size;
            const float sheen = 0.5f + 0.5f * std::sin((u * 0.8f - v) * kPi * 2.0f);
            const float brushed = tiledFbm(u * 32, v * 2, 32, 2, 3, 404);
            float value = 0.7f + 0.18f * sheen + 0.12f * brushed;
            if (edge < 3)
                value *= 0.45f;
            else if (edge < 8)
                value *= 1.08f;
            value = std::min(value, 1.0f);
            c.at(x, y) = {value, value * 0.97f, value * 0.9f, 1};
        }
    return c;
}

// Bomb skins, mapped around the sphere (u = longitude, v = latitude from the
// bottom). The game's light multiplies the skin, its highlight too, and the
// next-block preview shows a bomb a dozen pixels across on black: a near-black
// skin is a dark blot there. So the body is mid-toned metal and a bright band
// runs round its middle, which reads at any turn; the small bomb has light
// straps over its poles as well. The top strip (v above 0.92) is the brass of
// the fuse cap and fuse and, from u = 0.75, the fuse's spark.
Canvas bombSkin(bool big) {
    const int w = 256, h = 128;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        const float v = 1 - (y + 0.5f) / h;
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w;
            const float n = tiledFbm(u * 16, v * 8, 16, 1 << 20, 4, big ? 505u : 606u);
            Pixel col = big ? mix(Pixel{0.78f, 0.14f, 0.08f, 1}, Pixel{1.0f, 0.26f, 0.14f, 1}, n)
                            : mix(Pixel{0.42f, 0.46f, 0.55f, 1}, Pixel{0.6f, 0.64f, 0.72f, 1}, n);
            // Two straps over the poles, at u = 0.25 and 0.75.
            const float strap = std::abs(std::fmod(u * 2 + 0.5f, 1.0f) - 0.5f);
            if (!big && strap < 0.035f)
                col = strap > 0.027f ? scaled(col, 0.6f) : Pixel{0.88f, 0.9f, 0.94f, 1};
            const float band = std::abs(v - 0.45f);
            if (band < 0.075f) {
                if (big) {
                    // Hazard stripes round the middle.
                    const bool yellow = std::fmod((u * 24 + v * 6), 1.0f) < 0.5f;
                    col = yellow ? Pixel{1.0f, 0.85f, 0.12f, 1} : Pixel{0.1f, 0.08f, 0.06f, 1};
                } else {
                    col = {1.0f, 0.72f, 0.2f, 1};
                    // Rivets along the band.
                    const float ru = u * 16 - std::floor(u * 16) - 0.5f;
                    const float rv = (v - 0.45f) / 0.075f * 0.5f;
                    if (std::hypot(ru, rv) < 0.2f)
                        col = scaled(col, 0.55f - rv * 0.5f);
                }
                if (band > 0.062f)
                    col = scaled(col, 0.55f);
            }
            if (v > 0.92f) {
                const float grain = tiledFbm(u * 32, v * 4, 32, 1 << 20, 2, 707);
                col = u < 0.75f ? mix({0.78f, 0.6f, 0.24f, 1}, {1.0f, 0.86f, 0.45f, 1}, grain)
                                : Pixel{1.0f, 0.97f, 0.72f, 1};
            }
            c.at(x, y) = col;
        }
    }
    return c;
}

} // namespace

std::vector<TextureFile> paintTextures() {
    const auto raw = TgaPacking::Raw;
    const auto rle = TgaPacking::RunLength;
    std::vector<TextureFile> out;
    out.push_back({"font.tga", paintFontSheet(), 32, rle});
    out.push_back({"kratka1.tga", tileSmooth(), 24, raw});
    out.push_back({"syf.tga", grime(), 24, raw});
    out.push_back({"kratka0.tga", plainGrid(), 24, rle});
    out.push_back({"scianatex.tga", sky(), 24, raw});
    out.push_back({"kratka2.tga", tileStripes(), 24, raw});
    out.push_back({"kratka3.tga", tileChecker(), 24, rle});
    out.push_back({"kratka4.tga", tileRings(), 24, raw});
    out.push_back({"kratka5.tga", tileStuds(), 24, rle});
    out.push_back({"kratka6.tga", tileBrushed(), 24, raw});
    out.push_back({"ogien.tga", fire(), 32, raw});
    out.push_back({"swiatlo.tga", light(), 32, rle});
    out.push_back({"kratkalogo.tga", logoTile(), 24, raw});
    out.push_back({"kratka7.tga", tileDiamond(), 24, rle});
    out.push_back({"kratka8.tga", tileMarble(), 24, raw});
    out.push_back({"kratka.tga", wallCell(), 32, raw});
    out.push_back({"texbomba.tga", bombSkin(false), 24, raw});
    out.push_back({"texbomba2.tga", bombSkin(true), 24, raw});
    return out;
}

} // namespace kk::assets
