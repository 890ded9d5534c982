// The well: translucent walls and floor shaded by where the cubes are, the
// settled cubes, the falling block as an outline (or a turning bomb) with its
// rotate axes, and the shadow squares under the block.
#include "scene_parts.h"

#include "kk/presentation/texture_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace kk::gl {

namespace {

using Colour = std::array<float, 4>;

Colour rgba(const rules::Rgb& c, double alpha) {
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
            static_cast<float>(alpha)};
}

std::size_t at(int row, int column, int columns) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
           static_cast<std::size_t>(column);
}

// Sets the material only when it differs from the one set last: a well has
// thousands of squares and cubes, most sharing their neighbour's material.
class MaterialCache {
public:
    void material(const Colour& c) {
        if (!has_ || c != last_) {
            setMaterial(c);
            last_ = c;
            has_ = true;
        }
    }
    bool has() const { return has_; }
    const Colour& last() const { return last_; }

private:
    Colour last_{};
    bool has_ = false;
};

// A wall square's colour: darker where its row or column of the well holds
// cubes, fading out over the five rows above the well's top (h = 1..5).
Colour WallMaterial(int h, int count, const rules::Rgb& tint) {
    const double f = count != 0 ? 0.3 : 0.8;
    const double a = h == 0 ? 1.0 : 0.5 - 0.09 * h;
    return {static_cast<float>(f * tint[0]), static_cast<float>(f * tint[1]),
            static_cast<float>(f * tint[2]), static_cast<float>(a)};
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
            const Colour material = materialOf(row, first);
            int end = first + 1;
            while (end < columns && materialOf(row, end) == material)
                ++end;
            cache.material(material);
            square(row, first, end);
            first = end;
        }
}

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

// Calls visit(x, y, z) for the well's cells in drawing order (y, z, x), stopping
// after the slow-show cursor while the cubes are being shown one by one.
template <class Visit> void forEachDrawnCell(const rules::Game& game, Visit visit) {
    const rules::TWell& well = game.well;
    const bool slowShow = game.gamePhase == rules::phaseSlowShow;
    for (int y = 0; y < well.wellHeight; ++y)
        for (int z = 0; z < well.wellDepth; ++z)
            for (int x = 0; x < well.wellWidth; ++x) {
                visit(x, y, z);
                if (slowShow && x == game.slowShowX && y == game.slowShowY && z == game.slowShowZ)
                    return;
            }
}

// The material state DrawCells last set, so a run of cubes of one colour sets
// it once: every glMaterial call outside a list costs the renderer a state
// validation at the next draw.
struct CellMaterials {
    MaterialCache material;
    Colour specular{-1, 0, 0, 0};
    float shininess = -1;

    void setSpecularOnce(const Colour& c) {
        if (c != specular) {
            setSpecular(c);
            specular = c;
        }
    }
    void setShininessOnce(float s) {
        if (s != shininess) {
            setShininess(s);
            shininess = s;
        }
    }
    // Sets again what the cubes last set, after something else drew between.
    void restore() const {
        if (material.has())
            setMaterial(material.last());
        if (shininess >= 0) {
            setSpecular(specular);
            setShininess(shininess);
        }
    }
};

void drawCell(const SceneInputs& in, const rules::TWellCell& cell, int y,
              const std::array<GLuint, 8>& lists, CellMaterials& materials) {
    const auto& colours = in.game.palette.layerColours;
    const std::size_t k = std::min<std::size_t>(
        in.settings.optLevelColouring ? static_cast<std::size_t>(y) : cell.colour,
        colours.size() - 1);
    const rules::TLayerColour& L = colours[k];
    const bool translucent = cell.opacity < 1;
    const double a = translucent ? cell.opacity : 1.0;
    glPushMatrix();
    if (translucent) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    }
    materials.setSpecularOnce(rgba(L.light, a));
    glTranslated(cell.shownX, cell.shownY, cell.shownZ);
    if (cell.angleA != 0)
        glRotated(cell.angleA, 1, 0, 0);
    if (cell.angleB != 0)
        glRotated(cell.angleB, 0, 1, 0);
    if (cell.vanishTimer != 0) {
        // A vanishing cube brightens towards white as it ages.
        const double step = 0.01 * cell.vanishAge;
        materials.material.material({static_cast<float>(std::min(1.0, L.base[0] + step)),
                                     static_cast<float>(std::min(1.0, L.base[1] + step)),
                                     static_cast<float>(std::min(1.0, L.base[2] + step)), 1});
        materials.setShininessOnce(80);
    } else {
        materials.material.material(rgba(L.base, a));
        materials.setShininessOnce(20);
    }
    // The texture follows the cube's own colour also when the material
    // follows its layer.
    glCallList(lists[in.game.palette.colourOrder[cell.colour % 8u] % 8u]);
    if (translucent) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glPopMatrix();
}

// How far from the eye each cube's centre lies, as depth after projection:
// drawing opaque cubes nearest first lets the depth test turn away the
// pixels of the cubes behind them before they are textured.
class DepthOrder {
public:
    DepthOrder() {
        GLdouble p[16], m[16];
        glGetDoublev(GL_PROJECTION_MATRIX, p);
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        // Rows 2 and 3 (z and w) of projection * model-view, column-major.
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k) {
                z_[c] += p[k * 4 + 2] * m[c * 4 + k];
                w_[c] += p[k * 4 + 3] * m[c * 4 + k];
            }
    }
    double depth(const rules::TWellCell& c) const {
        const double z = z_[0] * c.shownX + z_[1] * c.shownY + z_[2] * c.shownZ + z_[3];
        const double w = w_[0] * c.shownX + w_[1] * c.shownY + w_[2] * c.shownZ + w_[3];
        return w > 0 ? z / w : 1e30;
    }

private:
    std::array<double, 4> z_{}, w_{};
};

void sortNearestFirst(const rules::TWell& well, const DepthOrder& order,
                      std::vector<std::uint32_t>& cells) {
    std::vector<std::pair<double, std::uint32_t>> byDepth;
    byDepth.reserve(cells.size());
    for (std::uint32_t index : cells)
        byDepth.emplace_back(order.depth(well.wellCells[index]), index);
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = byDepth[i].second;
}

bool solidAt(const rules::TWell& well, int x, int y, int z);

// Where the eye lies in the well's coordinates under the current matrices: a
// point for a perspective view, the direction towards the viewer for a
// parallel one (w = 0). It is the point the projection sends to clip x = y =
// w = 0.
class EyePosition {
public:
    EyePosition() {
        GLdouble p[16], m[16];
        glGetDoublev(GL_PROJECTION_MATRIX, p);
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        std::array<std::array<double, 4>, 4> clip{}; // clip[row][column]
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                for (int k = 0; k < 4; ++k)
                    clip[r][c] += p[k * 4 + r] * m[c * 4 + k];
        // The vector every one of rows x, y and w sends to 0: the cofactors.
        const std::array<int, 3> rows{0, 1, 3};
        for (int i = 0; i < 4; ++i) {
            std::array<std::array<double, 3>, 3> minor{};
            for (int r = 0; r < 3; ++r)
                for (int c = 0, k = 0; c < 4; ++c)
                    if (c != i)
                        minor[r][k++] = clip[rows[r]][c];
            const double det =
                minor[0][0] * (minor[1][1] * minor[2][2] - minor[1][2] * minor[2][1]) -
                minor[0][1] * (minor[1][0] * minor[2][2] - minor[1][2] * minor[2][0]) +
                minor[0][2] * (minor[1][0] * minor[2][1] - minor[1][1] * minor[2][0]);
            eye_[i] = (i % 2 == 0 ? det : -det);
        }
        if (std::abs(eye_[3]) > 1e-12) {
            for (double& e : eye_)
                e /= eye_[3];
        } else if (clip[2][0] * eye_[0] + clip[2][1] * eye_[1] + clip[2][2] * eye_[2] > 0) {
            for (double& e : eye_) // towards the viewer is where depth falls
                e = -e;
        }
    }

    // +1 when the eye lies beyond the cell's side at +axis, -1 beyond the one
    // at -axis, 0 between the two.
    int side(int axis, int cell) const {
        const double e = eye_[static_cast<std::size_t>(axis)];
        const double w = eye_[3];
        if (e - w * (cell + 0.5) > 0)
            return 1;
        if (e - w * (cell - 0.5) < 0)
            return -1;
        return 0;
    }

private:
    std::array<double, 4> eye_{};
};

// A settled opaque cube whose neighbours on the eye's sides are settled
// opaque cubes: it shows only through the narrow gaps between them.
bool behindNeighbours(const rules::TWell& well, const EyePosition& eye, int x, int y, int z) {
    const std::array<int, 3> at{x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
        const int s = eye.side(axis, at[static_cast<std::size_t>(axis)]);
        if (s == 0)
            continue;
        auto n = at;
        n[static_cast<std::size_t>(axis)] += s;
        if (!solidAt(well, n[0], n[1], n[2]))
            return false;
    }
    return true;
}

// The cubes to draw, in drawing order and grouped for the opaque order: the
// cubes facing the eye first, then those behind their neighbours, each
// texture by texture.
struct CellsToDraw {
    std::array<std::vector<std::uint32_t>, 16> byTexture; // [behind * 8 + texture]
    std::vector<std::uint32_t> inOrder;
    bool anyTranslucent = false;
    // The cube lists to draw with: the look's own, or in the small well the
    // plain cube's.
    const std::array<GLuint, 8>* lists = nullptr;

    // Opaque cubes do not touch one another and write depth, so their order
    // does not change the picture; a translucent cube does not write depth,
    // so with one in the well the cubes keep their order.
    bool opaqueOnly() const { return !anyTranslucent && !inOrder.empty(); }
};

// In the small well a cube behind its neighbours is left out too: there the
// gaps between cubes are a pixel or two wide and seen along parallel lines, and
// no pixel was found to change (windows from 320 x 180 to 2560 x 1440, the
// small well turned to many angles), while it halves the cubes the small well
// draws. In the main view the gaps are wide enough to show it.
CellsToDraw collectCells(const SceneInputs& in, bool mainView) {
    const rules::Game& game = in.game;
    const rules::TWell& well = game.well;
    // While the cubes are shown one by one, a neighbour may not be drawn yet.
    const bool skipHidden = in.frame.skipHiddenCubes && game.gamePhase != rules::phaseSlowShow;
    const EyePosition eye;
    CellsToDraw cells;
    cells.lists = mainView ? &in.frame.gl.blockLists : &in.frame.gl.smallWellBlockLists;
    forEachDrawnCell(game, [&](int x, int y, int z) {
        const rules::TWellCell& cell = well.cell(x, y, z);
        if (!cell.filled || cell.opacity <= 0)
            return;
        if (skipHidden && cubeHidden(well, x, y, z))
            return;
        const bool behind = behindNeighbours(well, eye, x, y, z);
        if (skipHidden && behind && !mainView && solidAt(well, x, y, z))
            return;
        const auto index = static_cast<std::uint32_t>(well.cellIndex(x, y, z));
        cells.anyTranslucent = cells.anyTranslucent || cell.opacity < 1;
        cells.inOrder.push_back(index);
        const std::size_t group =
            (behind ? 8u : 0u) + game.palette.colourOrder[cell.colour % 8u] % 8u;
        cells.byTexture[group].push_back(index);
    });
    if (cells.opaqueOnly()) {
        const DepthOrder order;
        for (auto& group : cells.byTexture)
            sortNearestFirst(well, order, group);
    }
    return cells;
}

// Draws the cubes: opaque ones texture by texture (each texture switch is a
// costly state change), nearest first within a texture, and the cubes behind
// their neighbours last, when nearly all their pixels fail the depth test
// before they are textured; otherwise in order.
// Returns the material state the last cube left.
CellMaterials DrawCells(const SceneInputs& in, const CellsToDraw& cells) {
    const rules::TWell& well = in.game.well;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    const auto layerOf = [&](std::uint32_t index) {
        return static_cast<int>((index / static_cast<std::uint32_t>(well.wellWidth)) %
                                static_cast<std::uint32_t>(well.wellHeight));
    };
    CellMaterials materials;
    if (cells.anyTranslucent) {
        for (std::uint32_t index : cells.inOrder)
            drawCell(in, well.wellCells[index], layerOf(index), *cells.lists, materials);
    } else {
        for (const auto& group : cells.byTexture)
            for (std::uint32_t index : group)
                drawCell(in, well.wellCells[index], layerOf(index), *cells.lists, materials);
    }
    DisableTexturing();
    return materials;
}

// Everything the settled cubes' pixels depend on besides the cubes drawn: the
// viewport, the matrices, the light and material state they see, the state
// that decides how their fragments land, and the options and palette that
// give their look; then every drawn cube in drawing order with what drawCell
// reads of it. Integers and floats are held exactly as doubles.
std::vector<double> cubesKey(const SceneInputs& in, const CellsToDraw& cells) {
    std::vector<double> key;
    key.reserve(256 + 10 * cells.inOrder.size());
    const auto ints = [&key](GLenum name, int count) {
        GLint v[4] = {};
        glGetIntegerv(name, v);
        key.insert(key.end(), v, v + count);
    };
    const auto doubles = [&key](GLenum name, int count) {
        GLdouble v[16] = {};
        glGetDoublev(name, v);
        key.insert(key.end(), v, v + count);
    };
    ints(GL_VIEWPORT, 4);
    ints(GL_DRAW_FRAMEBUFFER_BINDING, 1);
    key.insert(key.end(), {static_cast<double>(in.frame.layout.fullRect.width()),
                           static_cast<double>(in.frame.layout.fullRect.height())});
    doubles(GL_PROJECTION_MATRIX, 16);
    doubles(GL_MODELVIEW_MATRIX, 16);
    doubles(GL_TEXTURE_MATRIX, 16);
    doubles(GL_LIGHT_MODEL_AMBIENT, 4);
    doubles(GL_COLOR_CLEAR_VALUE, 4);
    doubles(GL_DEPTH_CLEAR_VALUE, 1);
    for (GLenum name : {GL_DEPTH_FUNC, GL_SHADE_MODEL, GL_FRONT_FACE, GL_LIGHT_MODEL_TWO_SIDE,
                        GL_LIGHT_MODEL_LOCAL_VIEWER, GL_LIGHT_MODEL_COLOR_CONTROL})
        ints(name, 1);
    GLint envMode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    key.push_back(envMode);
    for (GLenum name : {GL_POSITION, GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR}) {
        GLfloat v[4];
        glGetLightfv(GL_LIGHT0, name, v);
        key.insert(key.end(), v, v + 4);
    }
    GLfloat emission[4];
    glGetMaterialfv(GL_FRONT, GL_EMISSION, emission);
    key.insert(key.end(), emission, emission + 4);
    for (GLenum cap : {GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_BLEND, GL_ALPHA_TEST, GL_FOG,
                       GL_NORMALIZE, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_COLOR_MATERIAL,
                       GL_STENCIL_TEST, GL_POLYGON_OFFSET_FILL, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T})
        key.push_back(glIsEnabled(cap));

    key.push_back(in.settings.optLevelColouring ? 1 : 0);
    key.push_back(in.settings.blocksLook);
    key.insert(key.end(), in.frame.gl.blockLists.begin(), in.frame.gl.blockLists.end());
    for (const rules::TLayerColour& L : in.game.palette.layerColours) {
        key.insert(key.end(), L.base.begin(), L.base.end());
        key.insert(key.end(), L.light.begin(), L.light.end());
    }
    key.insert(key.end(), in.game.palette.colourOrder.begin(), in.game.palette.colourOrder.end());

    const rules::TWell& well = in.game.well;
    for (const auto& group : cells.byTexture) {
        key.push_back(static_cast<double>(group.size()));
        for (std::uint32_t index : group) {
            const rules::TWellCell& c = well.wellCells[index];
            key.insert(key.end(),
                       {static_cast<double>(index), static_cast<double>(c.colour), c.opacity,
                        c.shownX, c.shownY, c.shownZ, static_cast<double>(c.angleA),
                        static_cast<double>(c.angleB), static_cast<double>(c.vanishTimer),
                        static_cast<double>(c.vanishAge)});
        }
    }
    return key;
}

// The cubes may come from the kept picture while nothing in them moves from
// frame to frame: a vanishing cube brightens every tick.
bool cubesStill(const rules::TWell& well, const CellsToDraw& cells) {
    return std::none_of(cells.inOrder.begin(), cells.inOrder.end(),
                        [&well](std::uint32_t i) { return well.wellCells[i].vanishTimer != 0; });
}

// Sets the state DrawCells leaves after drawing the cubes, when they came from
// the kept picture instead.
CellMaterials stateAfterCells(const CubePicture::StateAfter& after) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glColor4f(1, 1, 1, 1);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(after.texture));
    glNormal3fv(after.normal.data());
    glTexCoord4fv(after.texCoord.data());
    DisableTexturing();
    CellMaterials materials;
    materials.material.material(after.material);
    materials.setSpecularOnce(after.specular);
    materials.setShininessOnce(after.shininess);
    return materials;
}

// The opaque cubes from the kept picture when its key holds; otherwise drawn
// into the picture and copied from it once they hold still, or drawn into the
// window while they change or when the picture cannot be had.
CellMaterials DrawKeptCells(const SceneInputs& in, const CellsToDraw& cells, CubePicture& picture) {
    std::vector<double> key = cubesKey(in, cells);
    if (picture.restore(key))
        return stateAfterCells(picture.after());
    const auto& window = in.frame.layout.fullRect;
    if (!picture.steady(key) || !picture.begin(window.width(), window.height()))
        return DrawCells(in, cells);
    const CellMaterials last = DrawCells(in, cells);
    CubePicture::StateAfter after;
    after.material = last.material.last();
    after.specular = last.specular;
    after.shininess = last.shininess;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &after.texture);
    glGetFloatv(GL_CURRENT_NORMAL, after.normal.data());
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, after.texCoord.data());
    if (picture.end(std::move(key), after))
        return last;
    return DrawCells(in, cells);
}

void drawBlockEdges(const SceneInputs& in, double fall, bool outerEdges) {
    const Tkloc& block = in.game.currentBlock;
    for (int z = 0; z < block.sizeZ; ++z)
        for (int y = 0; y < block.sizeY; ++y)
            for (int x = 0; x < block.sizeX; ++x) {
                const TBlockCell& cell = block.cell(x, y, z);
                if (!cell.filled)
                    continue;
                glPushMatrix();
                glTranslated(x + block.shownX - block.centreX,
                             y + block.posY + fall - block.centreY,
                             z + block.shownZ - block.centreZ);
                for (std::size_t k = 0; k < 12; ++k)
                    if ((cell.edges[k] != 0) == outerEdges)
                        glCallList(in.frame.gl.edgeLists[k]);
                glPopMatrix();
            }
}

void drawRotateAxes(const SceneInputs& in, const std::array<double, 3>& p) {
    struct Axis {
        double dx, dy, dz;
        float r, g, b;
    };
    constexpr Axis kAxes[3] = {{1, 0, 0, 1, 0, 0}, {0, 1, 0, 1, 1, 0}, {0, 0, 1, 0, 1, 1}};
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    for (int i = 0; i < 3; ++i) {
        // Rotating with the arrow keys takes the Z axis's keys away.
        if (i == 2 && in.rotateWithArrowsHeld)
            continue;
        const Axis& a = kAxes[i];
        glBegin(GL_LINE_STRIP);
        glColor4f(a.r, a.g, a.b, 0.5f);
        glVertex3d(p[0] - 2 * a.dx, p[1] - 2 * a.dy, p[2] - 2 * a.dz);
        glColor4f(a.r, a.g, a.b, 1);
        glVertex3d(p[0], p[1], p[2]);
        glColor4f(a.r, a.g, a.b, 0.5f);
        glVertex3d(p[0] + 2 * a.dx, p[1] + 2 * a.dy, p[2] + 2 * a.dz);
        glEnd();
    }
}

void DrawFallingBlock(const SceneInputs& in) {
    const rules::Game& game = in.game;
    if (game.gamePhase != rules::phaseFalling)
        return;
    const Tkloc& block = game.currentBlock;
    const double fall = block.fallInterval != 0
                            ? static_cast<double>(block.fallCountdown) / block.fallInterval
                            : 0.0;
    const std::array<double, 3> p{block.shownX, block.posY + fall, block.shownZ};
    const double t = static_cast<double>(in.tickCount);

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    glPushMatrix();
    if (block.turnAngle != 0 || block.kind >= kindBomb) {
        glTranslated(p[0], p[1], p[2]);
        if (block.kind == kindOrdinary) {
            glRotated(block.turnAngle, block.turnAxis == 0, block.turnAxis == 1,
                      block.turnAxis == 2);
        } else {
            glRotated(1.42 * t, 0, 1, 0);
            glRotated(1.93 * t, 0, 0, 1);
        }
        glTranslated(-p[0], -p[1], -p[2]);
    }
    if (block.kind == kindOrdinary) {
        const Colour white{1, 1, 1, 1};
        glPolygonMode(GL_FRONT, GL_LINE);
        setShininess(1);
        glLineWidth(2);
        setMaterial(white);
        setSpecular(white);
        drawBlockEdges(in, fall, true);
        const int grid = in.settings.optBlockGrid;
        if (grid == 1 || grid == 2) {
            if (grid == 1)
                glEnable(GL_BLEND);
            glLineWidth(1);
            const Colour inner{1, 1, 1, grid == 1 ? 0.2f : 1.0f};
            setMaterial(inner);
            setSpecular(inner);
            drawBlockEdges(in, fall, false);
            if (grid == 1)
                glDisable(GL_BLEND);
        }
    } else {
        glPolygonMode(GL_FRONT, GL_FILL);
        glPushMatrix();
        glTranslated(block.shownX - block.centreX, block.posY + fall - block.centreY,
                     block.shownZ - block.centreZ);
        glCallList(block.kind == kindBomb ? in.frame.gl.bombList : in.frame.gl.bigBombList);
        glPopMatrix();
    }
    glPolygonMode(GL_FRONT, GL_FILL);
    glLineWidth(1);
    if (block.kind == kindOrdinary && in.settings.optRotateAxis)
        drawRotateAxes(in, p);
    glDisable(GL_BLEND);
    glDisable(GL_COLOR_MATERIAL);
    DisableTexturing();
    glPopMatrix();
}

// A dark square lying 0.05 above the top face of layer `layer` over (x, z).
void shadowSquare(int x, double layer, int z) {
    const double y = layer + 1 - 0.45;
    glVertex3d(x - 0.5, y, z - 0.5);
    glVertex3d(x - 0.5, y, z + 0.5);
    glVertex3d(x + 0.5, y, z + 0.5);
    glVertex3d(x + 0.5, y, z - 0.5);
}

void DrawShadows(const SceneInputs& in) {
    const rules::TWell& well = in.game.well;
    glEnable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
    setMaterial({0, 0, 0, 0.4f});
    setShininess(1);
    DisableTexturing();
    glNormal3f(0, -1, 0);
    glBegin(GL_QUADS);
    for (int z = 0; z < well.wellDepth; ++z)
        for (int x = 0; x < well.wellWidth; ++x) {
            const int k = well.landingLayer[at(z, x, well.wellWidth)];
            if (k >= 0)
                shadowSquare(x, k, z);
        }
    forEachDrawnCell(in.game, [&](int x, int y, int z) {
        const rules::TWellCell& cell = well.cell(x, y, z);
        if (cell.filled && cell.holeFloor)
            shadowSquare(x, y, z);
    });
    glEnd();
    glDisable(GL_BLEND);
}

bool solidAt(const rules::TWell& well, int x, int y, int z) {
    if (!well.inGrid(x, y, z))
        return false;
    const rules::TWellCell& c = well.cell(x, y, z);
    return c.filled && c.opacity >= 1 && c.shownX == x && c.shownY == y && c.shownZ == z;
}

} // namespace

bool cubeHidden(const rules::TWell& well, int x, int y, int z) {
    return solidAt(well, x, y, z) && solidAt(well, x - 1, y, z) && solidAt(well, x + 1, y, z) &&
           solidAt(well, x, y - 1, z) && solidAt(well, x, y + 1, z) && solidAt(well, x, y, z - 1) &&
           solidAt(well, x, y, z + 1);
}

void DrawWell(const SceneInputs& in, bool mainView, rules::RandomSource& shakeRandom,
              const std::function<void()>& drawSky, CubePicture* keptCubes) {
    const auto& effects = in.game.effects;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_COLOR_MATERIAL);
    std::array<double, 3> shake{0, 0, 0};
    if (effects.shakeTimer > 0) {
        const double s = effects.shakeAmount;
        shake[2] = 0.1 * (shakeRandom.Random() * s - s / 2);
        shake[1] = 0.1 * (shakeRandom.Random() * s - s / 2);
        shake[0] = 0.1 * (shakeRandom.Random() * s - s / 2);
    }
    const auto pushShaken = [&shake] {
        glPushMatrix();
        if (shake != std::array<double, 3>{0, 0, 0})
            glTranslated(shake[0], shake[1], shake[2]);
    };
    const CellsToDraw cells = collectCells(in, mainView);
    if (cells.opaqueOnly()) {
        // Opaque cubes first, so the depth test turns away the sky's and the
        // walls' pixels behind them before they are textured. Nothing the
        // walls or the sky draw can lie in front of a cube: a wall's inner
        // side faces the eye only from inside its plane, the cubes' side, and
        // the sky is far beyond them. The walls see the material state they
        // would have seen before the cubes; after them, the cubes' own.
        GLfloat specular[4];
        glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
        // The kept picture only while the cubes come first in the frame and
        // hold still: no shaking, no cube shown one by one, none vanishing;
        // and only for enough cubes to be worth a copy.
        const bool keep = keptCubes != nullptr &&
                          cells.inOrder.size() >= keptCubes->fewestCubes() &&
                          effects.shakeTimer <= 0 && in.game.gamePhase != rules::phaseSlowShow &&
                          cubesStill(in.game.well, cells);
        pushShaken();
        const CellMaterials last =
            keep ? DrawKeptCells(in, cells, *keptCubes) : DrawCells(in, cells);
        glPopMatrix();
        if (drawSky)
            drawSky();
        else
            setSpecular({specular[0], specular[1], specular[2], specular[3]});
        pushShaken();
        DrawWalls(in);
        glPopMatrix();
        DisableTexturing();
        last.restore();
    } else {
        if (drawSky)
            drawSky();
        pushShaken();
        DrawWalls(in);
        DrawCells(in, cells);
        glPopMatrix();
    }
    DrawFallingBlock(in);
    if (mainView)
        DrawShadows(in);
    glDisable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
}

} // namespace kk::gl
