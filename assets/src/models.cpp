#include "models.h"

#include "font_sheet.h"

#include "kk/presentation/model_slots.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

namespace kk::assets {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(Vec3 a, float k) {
    return {a.x * k, a.y * k, a.z * k};
}
float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 normalised(Vec3 a) {
    return a * (1.0f / std::sqrt(dot(a, a)));
}

struct Corner {
    Vec3 position;
    float u = 0, v = 0;
    Vec3 normal;
};

// Numbers as short fixed-point text with a point: the reader takes the
// separator from the first number, so every file keeps to one style.
std::string number(float value) {
    if (std::abs(value) < 5e-7f)
        value = 0; // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6f", static_cast<double>(value));
    std::string s = buf;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

// Collects triangles for one OBJ file, sharing equal positions, texture
// coordinates and normals between corners.
class ObjWriter {
public:
    explicit ObjWriter(const std::string& title) { text_ = "# " + title + "\n"; }

    void group(const std::string& name) {
        flush();
        groupName_ = name;
    }

    // Adds a triangle facing `outward`; the corner order is fixed up so the
    // front face winds counter-clockwise, as the game culls back faces.
    void triangle(Corner a, Corner b, Corner c, Vec3 outward) {
        if (dot(cross(b.position - a.position, c.position - a.position), outward) < 0)
            std::swap(b, c);
        faces_.push_back({index(a), index(b), index(c)});
    }

    // A quad given around its perimeter.
    void quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d, Vec3 outward) {
        triangle(a, b, c, outward);
        triangle(a, c, d, outward);
    }

    std::string finish() {
        flush();
        return text_;
    }

private:
    using Key = std::tuple<float, float, float>;
    struct Indices {
        int v, t, n;
    };

    static int lookup(std::map<Key, int>& table, std::string& lines, const char* tag,
                      const Key& key, int& count, bool twoValues) {
        auto it = table.find(key);
        if (it != table.end())
            return it->second;
        lines += std::string(tag) + " " + number(std::get<0>(key)) + " " + number(std::get<1>(key));
        if (!twoValues)
            lines += " " + number(std::get<2>(key));
        lines += "\n";
        table.emplace(key, ++count);
        return count;
    }

    Indices index(const Corner& c) {
        return {
            lookup(positions_, data_, "v", {c.position.x, c.position.y, c.position.z}, vCount_,
                   false),
            lookup(uvs_, data_, "vt", {c.u, c.v, 0}, tCount_, true),
            lookup(normals_, data_, "vn", {c.normal.x, c.normal.y, c.normal.z}, nCount_, false)};
    }

    void flush() {
        if (faces_.empty() && data_.empty())
            return;
        text_ += "g " + groupName_ + "\n" + data_;
        for (const auto& f : faces_) {
            text_ += "f";
            for (const Indices& i : f)
                text_ += " " + std::to_string(i.v) + "/" + std::to_string(i.t) + "/" +
                         std::to_string(i.n);
            text_ += "\n";
        }
        data_.clear();
        faces_.clear();
    }

    std::string text_;
    std::string data_;
    std::string groupName_ = "default";
    std::vector<std::array<Indices, 3>> faces_;
    std::map<Key, int> positions_, uvs_, normals_;
    int vCount_ = 0, tCount_ = 0, nCount_ = 0;
};

// The six faces of a cube: outward axis and the directions that run right and
// up across the face when it is seen from outside, so pictures stand upright.
struct CubeFace {
    Vec3 normal, right, up;
};
const std::array<CubeFace, 6>& cubeFaces() {
    static const std::array<CubeFace, 6> faces{{
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    }};
    return faces;
}

// A corner on a unit cube, textured by projection onto `face`.
Corner projected(Vec3 p, const CubeFace& face, Vec3 normal) {
    return {p, dot(p, face.right) + 0.5f, dot(p, face.up) + 0.5f, normal};
}

// The bevelled cube: each face inset by `b`, a slanted strip along each edge
// and a small triangle at each corner. The strips take their texture from the
// rim of the neighbouring side face, so the tile's rim wraps over the bevel.
std::string bevelledCube() {
    constexpr float b = 0.07f;
    constexpr float h = 0.5f, in = 0.5f - b;
    ObjWriter w("Block cube with bevelled edges");
    w.group("Cube");
    const auto& faces = cubeFaces();
    for (const CubeFace& f : faces) {
        auto at = [&](float r, float u) { return f.normal * h + f.right * r + f.up * u; };
        w.quad(projected(at(-in, -in), f, f.normal), projected(at(in, -in), f, f.normal),
               projected(at(in, in), f, f.normal), projected(at(-in, in), f, f.normal), f.normal);
    }
    // Axis unit vectors, and the face to project with: a side face where one takes part.
    const Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    auto faceFor = [&](Vec3 n) -> const CubeFace& {
        for (const CubeFace& f : faces)
            if (dot(f.normal, n) > 0.99f)
                return f;
        return faces[0];
    };
    for (int a = 0; a < 3; ++a)
        for (int c = a + 1; c < 3; ++c) {
            const int t = 3 - a - c;
            for (float sa : {-1.0f, 1.0f})
                for (float sc : {-1.0f, 1.0f}) {
                    const Vec3 na = axis[a] * sa, nc = axis[c] * sc;
                    const Vec3 normal = normalised(na + nc);
                    const CubeFace& proj = faceFor(a == 1 ? nc : na);
                    auto p = [&](Vec3 onFace, Vec3 toward, float third) {
                        return projected(onFace * h + toward * in + axis[t] * third, proj, normal);
                    };
                    w.quad(p(na, nc, -in), p(na, nc, in), p(nc, na, in), p(nc, na, -in), normal);
                }
        }
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const Vec3 normal = normalised({sx, sy, sz});
                const CubeFace& proj = faceFor({sx, 0, 0});
                w.triangle(projected({sx * h, sy * in, sz * in}, proj, normal),
                           projected({sx * in, sy * h, sz * in}, proj, normal),
                           projected({sx * in, sy * in, sz * h}, proj, normal), normal);
            }
    return w.finish();
}

std::string plainCube() {
    ObjWriter w("Block cube, plain");
    w.group("Cube");
    for (const CubeFace& f : cubeFaces()) {
        auto at = [&](float r, float u) { return f.normal * 0.5f + f.right * r + f.up * u; };
        w.quad(projected(at(-0.5f, -0.5f), f, f.normal), projected(at(0.5f, -0.5f), f, f.normal),
               projected(at(0.5f, 0.5f), f, f.normal), projected(at(-0.5f, 0.5f), f, f.normal),
               f.normal);
    }
    return w.finish();
}

// The bomb: a sphere whose skin takes v up to 0.9 of the texture, a brass cap,
// a curled fuse and a spark at the fuse's end, both thick enough to show on a
// bomb a dozen pixels across in the next-block preview. The cap and fuse take
// the brass of the texture's top strip (u below 0.7), the spark its bright
// corner. At the game's scales the small bomb is as wide as a cube and the
// big one a little wider than its cell.
std::string bomb() {
    ObjWriter w("Bomb");
    w.group("Bomb");
    constexpr int slices = 20, stacks = 12;
    constexpr float radius = 0.6f;
    auto spherePoint = [&](int i, int j) {
        const float lon = 2 * kPi * i / slices;
        const float lat = kPi * j / stacks; // 0 at the bottom
        const Vec3 n = {-std::sin(lat) * std::cos(lon), -std::cos(lat),
                        std::sin(lat) * std::sin(lon)};
        return Corner{n * radius, static_cast<float>(i) / slices,
                      0.9f * static_cast<float>(j) / stacks, n};
    };
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            const Corner a = spherePoint(i, j), b = spherePoint(i + 1, j);
            const Corner c = spherePoint(i + 1, j + 1), d = spherePoint(i, j + 1);
            const Vec3 out = normalised(a.normal + c.normal);
            if (j > 0)
                w.triangle(a, b, c, out);
            if (j < stacks - 1)
                w.triangle(a, c, d, out);
        }
    // The cap: a short cylinder with a lid, sunk a little into the sphere.
    constexpr int sides = 12;
    constexpr float capRadius = 0.2f, capBottom = 0.53f, capTop = 0.68f, brass = 0.7f;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * kPi * i / sides, a1 = 2 * kPi * (i + 1) / sides;
        const Vec3 n0 = {std::cos(a0), 0, std::sin(a0)}, n1 = {std::cos(a1), 0, std::sin(a1)};
        const float u0 = brass * static_cast<float>(i) / sides;
        const float u1 = brass * static_cast<float>(i + 1) / sides;
        const Vec3 b0 = n0 * capRadius + Vec3{0, capBottom, 0};
        const Vec3 b1 = n1 * capRadius + Vec3{0, capBottom, 0};
        const Vec3 t0 = n0 * capRadius + Vec3{0, capTop, 0};
        const Vec3 t1 = n1 * capRadius + Vec3{0, capTop, 0};
        w.quad({b0, u0, 0.93f, n0}, {b1, u1, 0.93f, n1}, {t1, u1, 0.99f, n1}, {t0, u0, 0.99f, n0},
               normalised(n0 + n1));
        const Vec3 up = {0, 1, 0};
        w.triangle({{0, capTop, 0}, brass / 2, 0.97f, up}, {t0, u0, 0.95f, up}, {t1, u1, 0.95f, up},
                   up);
    }
    // The fuse: a tube along a curve rising out of the cap.
    constexpr int segments = 6, tubeSides = 6;
    constexpr float tube = 0.05f;
    auto centre = [](float t) {
        return Vec3{0.2f * t * t, 0.66f + 0.24f * t, 0.03f * std::sin(t * kPi)};
    };
    for (int s = 0; s < segments; ++s) {
        const float t0 = static_cast<float>(s) / segments,
                    t1 = static_cast<float>(s + 1) / segments;
        const Vec3 c0 = centre(t0), c1 = centre(t1);
        const Vec3 dir = normalised(c1 - c0);
        const Vec3 side = normalised(cross(dir, {0, 0, 1}));
        const Vec3 other = cross(side, dir);
        for (int k = 0; k < tubeSides; ++k) {
            const float a0 = 2 * kPi * k / tubeSides, a1 = 2 * kPi * (k + 1) / tubeSides;
            const Vec3 n0 = side * std::cos(a0) + other * std::sin(a0);
            const Vec3 n1 = side * std::cos(a1) + other * std::sin(a1);
            const float u0 = brass * static_cast<float>(k) / tubeSides;
            const float u1 = brass * static_cast<float>(k + 1) / tubeSides;
            w.quad({c0 + n0 * tube, u0, 0.93f + 0.06f * t0, n0},
                   {c0 + n1 * tube, u1, 0.93f + 0.06f * t0, n1},
                   {c1 + n1 * tube, u1, 0.93f + 0.06f * t1, n1},
                   {c1 + n0 * tube, u0, 0.93f + 0.06f * t1, n0}, normalised(n0 + n1));
        }
    }
    // The spark: three crossed squares, each seen from both sides, so one of
    // them faces the light however the bomb turns.
    constexpr float spark = 0.15f;
    const Vec3 tip = centre(1);
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
        const Vec3 r = axes[(a + 1) % 3] * spark, u = axes[(a + 2) % 3] * spark;
        for (float facing : {1.0f, -1.0f}) {
            const Vec3 n = axes[a] * facing;
            auto corner = [&](Vec3 p) { return Corner{p, 0.875f, 0.96f, n}; };
            w.quad(corner(tip - r - u), corner(tip + r - u), corner(tip + r + u),
                   corner(tip - r + u), n);
        }
    }
    return w.finish();
}

int glyphOf(char letter) {
    return 10 + (letter - 'A');
}

// The title's letters, each built from the cubes of its font glyph so the logo
// reads as stacked blocks. Units: a cube is 6 across and the game scales by
// 0.1, so the word is about 32 units wide. The title shows it 30 units in front
// of the eye, where the view is 60 units wide, so the letters stay on the
// screen while they sway (up to 20 units, the middle letters most) or turn
// about the logo's middle; only a random jump can take an end letter partly out.
std::string logo() {
    ObjWriter w("Title logo");
    constexpr float cube = 6.0f;
    const std::string word = kLogoWord;
    const float left = -(static_cast<float>(word.size()) * 6 - 1) / 2 * cube;
    for (std::size_t i = 0; i < word.size(); ++i) {
        w.group(presentation::LogoLetterGroupName(static_cast<int>(i)));
        const int glyph = glyphOf(word[i]);
        const float x0 = left + static_cast<float>(i) * 6 * cube;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                if (!glyphDot(glyph, col, row))
                    continue;
                const Vec3 centre = {x0 + (col + 0.5f) * cube, (3 - row) * cube, 0};
                for (const CubeFace& f : cubeFaces()) {
                    const int dc = static_cast<int>(f.normal.x), dr = -static_cast<int>(f.normal.y);
                    if (f.normal.z == 0 && glyphDot(glyph, col + dc, row + dr))
                        continue; // a face between two cubes of the letter
                    auto at = [&](float r, float u) {
                        return centre + (f.normal * 0.5f + f.right * r + f.up * u) * cube;
                    };
                    w.quad({at(-0.5f, -0.5f), 0, 0, f.normal}, {at(0.5f, -0.5f), 1, 0, f.normal},
                           {at(0.5f, 0.5f), 1, 1, f.normal}, {at(-0.5f, 0.5f), 0, 1, f.normal},
                           f.normal);
                }
            }
    }
    return w.finish();
}

} // namespace

std::vector<ModelFile> buildModels() {
    return {{"kl.obj", bevelledCube()},
            {"klp.obj", plainCube()},
            {"bomba.obj", bomb()},
            {"logo.obj", logo()}};
}

} // namespace kk::assets
