/*
 * Turns the small well's cubes into arrays of triangle corners, joined by texture group and
 * material, so that a whole batch can go to the renderer in one array draw. smallWellBatches
 * unpacks the model once, then takes the cubes in the order given: cubeMaterial decides a cube's
 * look, a batch with that look is found or opened, and addCube appends the cube's turned and moved
 * corners. cubeMaterial also serves the cubes drawn one by one, so both ways of drawing give a
 * cell the same look. Nothing here calls GL or changes the game.
 */
#include "kk/gl/small_well_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace kk::gl {

namespace {

using Matrix3 = std::array<std::array<double, 3>, 3>;

// cos and sin of a whole number of degrees, exact for quarter turns.
void cosSin(int degrees, double& c, double& s) {
    if (degrees % 90 == 0) {
        constexpr int kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
        // The remainder of a negative number is negative in C++, hence the added 4: -90 gives -1,
        // then 3, so the cosine is 0 and the sine -1.
        const auto quarter = static_cast<std::size_t>(((degrees / 90) % 4 + 4) % 4);
        c = kCos[quarter];
        s = kSin[quarter];
        return;
    }
    const double r = degrees * std::numbers::pi / 180;
    c = std::cos(r);
    s = std::sin(r);
}

// The turn a cube's drawing applies: about X by angleA, then about Y by
// angleB (so the model is turned about Y first).
Matrix3 cubeTurn(int angleA, int angleB) {
    Matrix3 t{};
    double ca = 0, sa = 0, cb = 0, sb = 0;
    cosSin(angleA, ca, sa);
    cosSin(angleB, cb, sb);
    // Both matrices are laid out by rows and match glRotated about X and Y, so a batched cube
    // stands as one drawn through drawCell does.
    const Matrix3 rx{{{1, 0, 0}, {0, ca, -sa}, {0, sa, ca}}};
    const Matrix3 ry{{{cb, 0, sb}, {0, 1, 0}, {-sb, 0, cb}}};
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 3; ++c)
            for (std::size_t k = 0; k < 3; ++k)
                t[r][c] += rx[r][k] * ry[k][c];
    return t;
}

std::array<double, 3> turned(const Matrix3& m, double x, double y, double z) {
    return {m[0][0] * x + m[0][1] * y + m[0][2] * z, m[1][0] * x + m[1][1] * y + m[1][2] * z,
            m[2][0] * x + m[2][1] * y + m[2][2] * z};
}

// One triangle of the cube model.
struct ModelTriangle {
    std::array<presentation::TVec3f, 3> position{}, normal{};
    std::array<presentation::TTexCoord, 3> texCoord{};
};

template <class T> bool indexIn(int index, const std::vector<T>& items) {
    return index >= 0 && static_cast<std::size_t>(index) < items.size();
}

// The model's triangles; a face with a corner out of range is left out (its
// drawing as a list skips the corner, which leaves no sensible triangle).
std::vector<ModelTriangle> modelTriangles(const presentation::TOBJModel& model) {
    std::vector<ModelTriangle> triangles;
    for (const auto& group : model.groups)
        for (const auto& face : group.faces) {
            // Only a bad vertex index drops the face; a bad normal or texture index leaves that
            // corner's default value in place.
            ModelTriangle t;
            bool whole = true;
            for (std::size_t j = 0; j < 3 && whole; ++j) {
                whole = indexIn(face.vertexIndex[j], model.vertices);
                if (!whole)
                    break;
                t.position[j] = model.vertices[static_cast<std::size_t>(face.vertexIndex[j])];
                if (indexIn(face.normalIndex[j], model.normals))
                    t.normal[j] = model.normals[static_cast<std::size_t>(face.normalIndex[j])];
                if (indexIn(face.texIndex[j], model.texCoords))
                    t.texCoord[j] = model.texCoords[static_cast<std::size_t>(face.texIndex[j])];
            }
            if (whole)
                triangles.push_back(t);
        }
    return triangles;
}

void addCube(CubeBatch& batch, const std::vector<ModelTriangle>& model,
             const rules::TWellCell& cell) {
    const Matrix3 turn = cubeTurn(cell.angleA, cell.angleB);
    for (const ModelTriangle& t : model) {
        for (std::size_t j = 0; j < 3; ++j) {
            const auto& v = t.position[j];
            const auto p = turned(turn, v.x, v.y, v.z);
            // Normals are turned but not moved, since they are directions; a pure turn also keeps
            // their length.
            const auto& n = t.normal[j];
            const auto q = turned(turn, n.x, n.y, n.z);
            // A corner adds three position, three normal and two texture numbers. The three arrays
            // must grow together, because the array draw pairs them by corner number.
            batch.positions.insert(batch.positions.end(), {static_cast<float>(cell.shownX + p[0]),
                                                           static_cast<float>(cell.shownY + p[1]),
                                                           static_cast<float>(cell.shownZ + p[2])});
            batch.normals.insert(
                batch.normals.end(),
                {static_cast<float>(q[0]), static_cast<float>(q[1]), static_cast<float>(q[2])});
            batch.texCoords.insert(batch.texCoords.end(), {t.texCoord[j].u, t.texCoord[j].v});
        }
    }
}

} // namespace

CubeMaterial cubeMaterial(const rules::Game& game, bool levelColouring,
                          const rules::TWellCell& cell, int layer) {
    const auto& colours = game.palette.layerColours;
    // A negative layer takes the first colour, and a layer or colour number past the end takes the
    // last: with ten colours, layer 12 uses entry 9.
    const std::size_t k = std::min<std::size_t>(
        levelColouring ? static_cast<std::size_t>(std::max(layer, 0)) : cell.colour,
        colours.size() - 1);
    const rules::TLayerColour& L = colours[k];
    const float a = cell.opacity < 1 ? static_cast<float>(cell.opacity) : 1.0f;
    const auto f = [](double v) { return static_cast<float>(v); };
    CubeMaterial m;
    m.specular = {f(L.light.red), f(L.light.green), f(L.light.blue), a};
    // A vanishing cube brightens by 0.01 per unit of vanishAge, capped at 1: at age 30 a red of
    // 0.5 becomes 0.8 and one of 0.9 becomes 1. Its base alpha is 1 whatever its opacity, while
    // the specular colour keeps the opacity.
    if (cell.vanishTimer != 0) {
        const double step = 0.01 * cell.vanishAge;
        m.base = {f(std::min(1.0, L.base.red + step)), f(std::min(1.0, L.base.green + step)),
                  f(std::min(1.0, L.base.blue + step)), 1};
        m.shininess = 80;
    } else {
        m.base = {f(L.base.red), f(L.base.green), f(L.base.blue), a};
        m.shininess = 20;
    }
    return m;
}

std::vector<CubeBatch> smallWellBatches(const rules::Game& game, bool levelColouring,
                                        const CubeOrder& cubes,
                                        const presentation::TOBJModel& cube) {
    const rules::TWell& well = game.well;
    const auto width = static_cast<std::uint32_t>(well.wellWidth);
    const auto height = static_cast<std::uint32_t>(well.wellHeight);
    const std::vector<ModelTriangle> model = modelTriangles(cube);
    std::vector<CubeBatch> batches;
    for (std::size_t g = 0; g < cubes.byTexture.size(); ++g) {
        // The search below starts here, so equal materials in different texture groups never share
        // a batch. It is kept as an offset because push_back may move the batches and invalidate
        // iterators.
        const auto first = static_cast<std::ptrdiff_t>(batches.size());
        for (std::uint32_t index : cubes.byTexture[g]) {
            // The index counts along the width first, then up the layers: with width 5 and height
            // 12, index 67 gives 67 / 5 = 13, and 13 % 12 = layer 1. Both sizes must be above
            // zero.
            const auto layer = static_cast<int>(index / width % height);
            const rules::TWellCell& cell = well.wellCells[index];
            const CubeMaterial material = cubeMaterial(game, levelColouring, cell, layer);
            auto batch = std::find_if(batches.begin() + first, batches.end(),
                                      [&](const CubeBatch& b) { return b.material == material; });
            if (batch == batches.end()) {
                // Groups from kTextures onwards repeat the same textures, so the remainder gives
                // the slot.
                batches.push_back(CubeBatch{g % CubeOrder::kTextures, material, {}, {}, {}});
                batch = batches.end() - 1;
            }
            addCube(*batch, model, cell);
        }
    }
    return batches;
}

} // namespace kk::gl
