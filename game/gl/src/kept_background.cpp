// The well's kept background: the settled cubes, the sky and the walls in one
// picture while the camera holds still. Its key, and drawing the sky and the
// walls again over it when only they changed (a step of the sky, the tint).
#include "well_parts.h"

#include "kk/gl/small_well_mesh.h"
#include "kk/presentation/texture_list.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kk::gl {

namespace {

// What the walls' pixels depend on beyond the cubes' key: the counts that
// shade their squares, the tint, the wall texture.
void appendWallsKey(const SceneInputs& in, std::vector<double>& key) {
    const rules::TWell& well = in.game.well;
    const auto& tint = in.game.effects.tint;
    key.insert(key.end(), {tint.red, tint.green, tint.blue,
                           static_cast<double>(in.frame.gl.textureIds[textureWall])});
    for (const auto* counts : {&well.rowCountX, &well.rowCountZ, &well.columnCount})
        key.insert(key.end(), counts->begin(), counts->end());
}

// Sets the pixels whose depth is still the cleared one back to the clear
// colour, as they were before the sky: the sky need not cover every pixel
// (the orthographic views see its sphere from outside, and its outline
// changes as it turns). Expects fragments at the far depth (see below).
void clearUncovered() {
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4fv(clear);
    glRectf(-1, -1, 1, 1);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

} // namespace

KeptPicture::Key backgroundKey(const SceneInputs& in, const CubeOrder& cubes,
                               const Backdrop& backdrop) {
    KeptPicture::Key key = cubesKey(in, cubes);
    const rules::TWell& well = in.game.well;
    key.values.insert(key.values.end(),
                      {static_cast<double>(well.wellWidth), static_cast<double>(well.wellHeight),
                       static_cast<double>(well.wellDepth)});
    key.covered = key.values.size();
    appendWallsKey(in, key.values);
    key.values.insert(key.values.end(), backdrop.key.begin(), backdrop.key.end());
    return key;
}

namespace {

// Draws the backdrop and the walls over the picture begun by beginOver() on
// the pixels whose depth is still the cleared one (see RepaintBackground).
void drawUncovered(const SceneInputs& in, const Backdrop& backdrop) {
    GLint depthFunc = GL_LESS;
    GLdouble range[2] = {0, 1};
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetDoublev(GL_DEPTH_RANGE, range);
    glDepthRange(1, 1);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    clearUncovered();
    backdrop.draw();
    glPushMatrix();
    DrawWalls(in);
    glPopMatrix();
    DisableTexturing();
    glDepthMask(GL_TRUE);
    glDepthFunc(static_cast<GLenum>(depthFunc));
    glDepthRange(range[0], range[1]);
}

// The trick needs the depth cleared to the far end.
bool clearedToFar() {
    GLdouble clearDepth = 0;
    glGetDoublev(GL_DEPTH_CLEAR_VALUE, &clearDepth);
    return clearDepth == 1;
}

// Each cube's record in a key's cubes part (CubeOrder::appendKey): the group
// sizes, then ten values a cube, its index first.
constexpr std::size_t kCubeRecord = 10;

std::vector<const double*> cubeRecords(const KeptPicture::Key& key) {
    std::vector<const double*> records;
    std::size_t at = key.cubesBegin;
    for (std::size_t g = 0; g < 2 * CubeOrder::kTextures && at < key.cubesEnd; ++g) {
        const auto count = static_cast<std::size_t>(key.values[at++]);
        for (std::size_t i = 0; i < count && at + kCubeRecord <= key.cubesEnd; ++i) {
            records.push_back(&key.values[at]);
            at += kCubeRecord;
        }
    }
    return records;
}

// True when `a` and `b` agree on all of their covered parts but the cubes'.
bool sameButCubes(const KeptPicture::Key& a, const KeptPicture::Key& b) {
    const auto at = [](const KeptPicture::Key& k, std::size_t i) {
        return k.values.begin() + static_cast<long>(i);
    };
    return a.cubesBegin == b.cubesBegin && a.covered - a.cubesEnd == b.covered - b.cubesEnd &&
           std::equal(at(a, 0), at(a, a.cubesBegin), at(b, 0)) &&
           std::equal(at(a, a.cubesEnd), at(a, a.covered), at(b, b.cubesEnd));
}

// The cubes of `key` the kept key lacks, when every kept cube is still drawn
// just as it was (none gone, moved or left out as hidden now); else none.
std::vector<std::uint32_t> addedCubes(const KeptPicture::Key& kept, const KeptPicture::Key& key) {
    std::unordered_map<std::uint32_t, const double*> before;
    for (const double* r : cubeRecords(kept))
        before.emplace(static_cast<std::uint32_t>(r[0]), r);
    std::vector<std::uint32_t> added;
    std::size_t still = 0;
    for (const double* r : cubeRecords(key)) {
        const auto it = before.find(static_cast<std::uint32_t>(r[0]));
        if (it == before.end()) {
            added.push_back(static_cast<std::uint32_t>(r[0]));
        } else if (std::equal(r, r + kCubeRecord, it->second)) {
            ++still;
        } else {
            return {};
        }
    }
    return still == before.size() ? added : std::vector<std::uint32_t>{};
}

// The material state a whole drawing of `cubes` leaves: the last cube's.
KeptPicture::StateAfter stateAfterCubes(const SceneInputs& in, const CubeOrder& cubes,
                                        KeptPicture::StateAfter after) {
    for (auto group = cubes.byTexture.rbegin(); group != cubes.byTexture.rend(); ++group) {
        if (group->empty())
            continue;
        const rules::TWell& well = in.game.well;
        const std::uint32_t index = group->back();
        const CubeMaterial m = cubeMaterial(in.game, in.settings.optLevelColouring,
                                            well.wellCells[index], layerOf(well, index));
        after.material = after.ambient = m.base;
        after.specular = m.specular;
        after.shininess = m.shininess;
        break;
    }
    return after;
}

} // namespace

// The cubes cover their pixels before the sky and the walls are drawn, and
// nothing of the two lies in front of a cube (see DrawWell), so the pixels
// the cubes cover and the depth do not depend on them: only the pixels whose
// depth is still the cleared one do. With every fragment at the far depth the
// depth test lets through exactly those, so the sky and the walls drawn over
// the kept picture give the picture drawn afresh, at the cost of the two
// alone.
bool RepaintBackground(const SceneInputs& in, const Backdrop& backdrop, KeptPicture& picture,
                       const KeptPicture::Key& key) {
    if (!clearedToFar() || !picture.beginOver(key))
        return false;
    drawUncovered(in, backdrop);
    return picture.end(key, picture.after());
}

// Opaque cubes drawn over the picture give what drawing all of them gives:
// each pixel shows the nearest. A pixel a new cube now covers held the sky
// and the walls, which it hides as it would have; the rest of them are drawn
// again for the walls' new counts. Only a cube gone, moved, changed or now
// left out as hidden (it may have shown through the gaps) asks for the whole
// picture again.
bool AddToBackground(const SceneInputs& in, const Backdrop& backdrop, KeptPicture& picture,
                     const KeptPicture::Key& key, const CubeOrder& cubes, const CubeLists& lists) {
    if (!picture.kept() || !clearedToFar() || !sameButCubes(picture.key(), key))
        return false;
    const std::vector<std::uint32_t> added = addedCubes(picture.key(), key);
    if (added.empty() || !picture.beginOverKept())
        return false;
    CubeOrder extra;
    for (std::uint32_t index : added)
        extra.byTexture[blockTexture(in.game, in.game.well.wellCells[index])].push_back(index);
    glPushMatrix();
    DrawCells(in, extra, lists);
    glPopMatrix();
    drawUncovered(in, backdrop);
    return picture.end(key, stateAfterCubes(in, cubes, picture.after()));
}

} // namespace kk::gl
