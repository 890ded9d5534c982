// The well's translucent walls and floor, each square shaded by whether its
// row or column of the well holds cubes.
#include "well_parts.h"

#include "kk/presentation/texture_list.h"

namespace kk::gl {

namespace {

// A wall square's colour: darker where its row or column of the well holds
// cubes, fading out over the five rows above the well's top (h = 1..5).
GlColour WallMaterial(int h, int count, const Colour& tint) {
    const double f = count != 0 ? 0.3 : 0.8;
    const double a = h == 0 ? 1.0 : 0.5 - 0.09 * h;
    return glColour({f * tint.red, f * tint.green, f * tint.blue, a});
}

struct Corner {
    float s, t;
    float x, y, z;
};

void emitQuad(const std::array<Corner, 4>& corners) {
    for (const Corner& c : corners) {
        glTexCoord2f(c.s, c.t);
        glVertex3f(c.x, c.y, c.z);
    }
}

// Calls square(row, first, end) for each run of neighbouring squares of one
// material in each row, after setting that material.
template <class MaterialOf, class Square>
void forEachRun(int rows, int columns, MaterialCache& cache, MaterialOf materialOf, Square square) {
    for (int row = 0; row < rows; ++row)
        for (int first = 0; first < columns;) {
            const GlColour material = materialOf(row, first);
            int end = first + 1;
            while (end < columns && materialOf(row, end) == material)
                ++end;
            cache.material(material);
            square(row, first, end);
            first = end;
        }
}

} // namespace

// The walls and the floor, one square per cell of the grid. A run of squares
// of one material in a row is drawn as one long square whose texture repeats
// once per cell: a square costs the renderer far more to set up than its
// pixels, and a 15 x 15 x 20 well has 1,725 of them. The picture is the same
// but for rounding: a few hundred pixels of the walls' lines change by a level
// or two in a 1280 x 720 picture.
void DrawWalls(const SceneInputs& in) {
    const rules::TWell& well = in.game.well;
    const auto& tint = in.game.effects.tint;
    const int W = well.wellWidth, H = well.wellHeight, D = well.wellDepth;
    const int rows = H + 5;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
    glDepthMask(GL_FALSE);
    setMaterial({1, 1, 1, 1});
    setShininess(80);
    BindTexture(in.frame.gl, textureWall);
    glPushMatrix();

    MaterialCache cache;
    const auto rowMaterial = [&](int i, int count) {
        return i < H ? WallMaterial(0, count, tint) : WallMaterial(i - H + 1, 0, tint);
    };
    const auto alongZ = [&](int i, int z) {
        return rowMaterial(i, i < H ? well.rowCountZ[at(i, z, D)] : 0);
    };
    const auto alongX = [&](int i, int x) {
        return rowMaterial(i, i < H ? well.rowCountX[at(i, x, W)] : 0);
    };
    // All squares in one batch: a material change is allowed between the
    // quads of one glBegin, and one batch costs the renderer one draw instead
    // of one per square.
    glBegin(GL_QUADS);
    const float left = -0.5f, right = static_cast<float>(W) - 0.5f;
    glNormal3f(1, 0, 0);
    forEachRun(rows, D, cache, alongZ, [&](int i, int first, int end) {
        const float y = i - 0.5f, z0 = first - 0.5f, z1 = end - 0.5f;
        const auto n = static_cast<float>(end - first);
        emitQuad({{{0, 0, left, y, z0},
                   {1, 0, left, y + 1, z0},
                   {1, n, left, y + 1, z1},
                   {0, n, left, y, z1}}});
    });
    glNormal3f(-1, 0, 0);
    forEachRun(rows, D, cache, alongZ, [&](int i, int first, int end) {
        const float y = i - 0.5f, z0 = first - 0.5f, z1 = end - 0.5f;
        const auto n = static_cast<float>(end - first);
        emitQuad({{{0, 0, right, y, z0},
                   {0, n, right, y, z1},
                   {1, n, right, y + 1, z1},
                   {1, 0, right, y + 1, z0}}});
    });
    const float back = -0.5f, front = static_cast<float>(D) - 0.5f;
    glNormal3f(0, 0, 1);
    forEachRun(rows, W, cache, alongX, [&](int i, int first, int end) {
        const float y = i - 0.5f, x0 = first - 0.5f, x1 = end - 0.5f;
        const auto n = static_cast<float>(end - first);
        emitQuad({{{0, 0, x0, y, back},
                   {0, n, x1, y, back},
                   {1, n, x1, y + 1, back},
                   {1, 0, x0, y + 1, back}}});
    });
    glNormal3f(0, 0, -1);
    forEachRun(rows, W, cache, alongX, [&](int i, int first, int end) {
        const float y = i - 0.5f, x0 = first - 0.5f, x1 = end - 0.5f;
        const auto n = static_cast<float>(end - first);
        emitQuad({{{0, 0, x0, y, front},
                   {1, 0, x0, y + 1, front},
                   {1, n, x1, y + 1, front},
                   {0, n, x1, y, front}}});
    });
    glNormal3f(0, 1, 0);
    const auto floorMaterial = [&](int z, int x) {
        return WallMaterial(0, well.columnCount[at(z, x, W)], tint);
    };
    forEachRun(D, W, cache, floorMaterial, [&](int z, int first, int end) {
        const float zz = z - 0.5f, x0 = first - 0.5f, x1 = end - 0.5f;
        const auto n = static_cast<float>(end - first);
        emitQuad({{{0, 0, x0, -0.5f, zz},
                   {0, 1, x0, -0.5f, zz + 1},
                   {n, 1, x1, -0.5f, zz + 1},
                   {n, 0, x1, -0.5f, zz}}});
    });
    glEnd();

    glPopMatrix();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace kk::gl
