// The well: the settled cubes drawn in the order the view asks for, between
// the walls and the sky, then the falling block and the shadows.
#include "well_parts.h"

#include "kk/gl/small_well_cubes.h"
#include "kk/gl/small_well_mesh.h"
#include "kk/presentation/model_slots.h"
#include "kk/presentation/texture_list.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace kk::gl {

namespace {

// How many cubes drawn one by one go to the renderer between two waits for it
// while any cube is translucent (see DrawCells).
constexpr std::size_t kTranslucentCubesPerWait = 128;

void drawCell(const SceneInputs& in, const rules::TWellCell& cell, int y, const CubeLists& lists,
              CellMaterials& materials) {
    const CubeMaterial material = cubeMaterial(in.game, in.settings.optLevelColouring, cell, y);
    glPushMatrix();
    materials.setSpecularOnce(material.specular);
    glTranslated(cell.shownX, cell.shownY, cell.shownZ);
    if (cell.angleA != 0)
        glRotated(cell.angleA, 1, 0, 0);
    if (cell.angleB != 0)
        glRotated(cell.angleB, 0, 1, 0);
    materials.material.material(material.base);
    materials.setShininessOnce(material.shininess);
    glCallList(lists[blockTexture(in.game, cell)]);
    glPopMatrix();
}

// The small well's cubes texture by texture, and each texture's in index
// order: the same order whichever way the small well has turned.
CubeOrder inIndexOrder(const CubeOrder& cubes) {
    CubeOrder ordered;
    for (std::size_t t = 0; t < CubeOrder::kTextures; ++t) {
        auto& group = ordered.byTexture[t];
        for (std::size_t g : {t, t + CubeOrder::kTextures})
            group.insert(group.end(), cubes.byTexture[g].begin(), cubes.byTexture[g].end());
        std::sort(group.begin(), group.end());
    }
    return ordered;
}

// Everything the small well's cube list depends on: the look's options and
// palette, the textures and model, and every cube with what its triangles and
// material are made from.
std::vector<double> smallWellKey(const SceneInputs& in, const CubeOrder& ordered,
                                 const presentation::TOBJModel& model) {
    std::vector<double> key{in.settings.optLevelColouring ? 1.0 : 0.0,
                            static_cast<double>(reinterpret_cast<std::uintptr_t>(&model))};
    for (int texture : presentation::kBlockTextureNumbers)
        key.push_back(in.frame.gl.textureIds[static_cast<std::size_t>(texture)]);
    for (const rules::TLayerColour& L : in.game.palette.layerColours)
        key.insert(key.end(), {L.base.red, L.base.green, L.base.blue, L.light.red, L.light.green,
                               L.light.blue});
    ordered.appendKey(in.game.well, key);
    return key;
}

// The small well's opaque cubes as a few arrays (see small_well_mesh.h).
SmallWellCubes::StateAfter drawSmallWellBatches(const SceneInputs& in, const CubeOrder& ordered,
                                                const presentation::TOBJModel& model) {
    const GlObjects& gl = in.frame.gl;
    const std::vector<CubeBatch> batches =
        smallWellBatches(in.game, in.settings.optLevelColouring, ordered, model);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glColor4f(1, 1, 1, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    CellMaterials materials;
    for (const CubeBatch& batch : batches) {
        if (batch.corners() == 0)
            continue;
        BindTexture(gl, presentation::kBlockTextureNumbers[batch.textureSlot]);
        materials.material.material(batch.material.base);
        materials.setSpecularOnce(batch.material.specular);
        materials.setShininessOnce(batch.material.shininess);
        glVertexPointer(3, GL_FLOAT, 0, batch.positions.data());
        glNormalPointer(GL_FLOAT, 0, batch.normals.data());
        glTexCoordPointer(2, GL_FLOAT, 0, batch.texCoords.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.corners()));
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    DisableTexturing();
    return {materials.material.last(), materials.specular, materials.material.has(),
            materials.shininess};
}

// The small well's opaque cubes, from the kept list while they hold still.
// Returns the material state they leave, as DrawCells does.
CellMaterials DrawSmallWellCells(const SceneInputs& in, const CubeOrder& cubes) {
    const auto& model =
        in.frame.gl.modelSlots[static_cast<std::size_t>(presentation::kBlockSlotSimple)].model;
    const CubeOrder ordered = inIndexOrder(cubes);
    const auto draw = [&] { return drawSmallWellBatches(in, ordered, model); };
    SmallWellCubes* kept = in.frame.smallWellCubes;
    SmallWellCubes::StateAfter after;
    if (kept == nullptr) {
        after = draw();
    } else {
        std::vector<double> key = smallWellKey(in, ordered, model);
        if (kept->holds(key)) {
            kept->draw();
            after = kept->after();
        } else if (kept->steady(key)) {
            kept->make(std::move(key), draw);
            after = kept->after();
        } else {
            after = draw();
        }
    }
    CellMaterials materials;
    if (after.hasMaterial)
        materials.material.material(after.material);
    materials.setSpecularOnce(after.specular);
    materials.setShininessOnce(after.shininess);
    return materials;
}

// What is drawn over the settled part of the well, not shaken: the falling
// block and, in the main view, the shadows.
void DrawWellFront(const SceneInputs& in, bool mainView) {
    DrawFallingBlock(in);
    if (mainView)
        DrawShadows(in);
    glDisable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
}

} // namespace

namespace {

void cellDrawingState() {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
}

// The translucent cubes, in the well's order, over everything else of the
// well but the falling block and the shadows.
void DrawTranslucentCells(const SceneInputs& in, const CubeOrder& cubes, const CubeLists& lists) {
    if (cubes.translucent.empty())
        return;
    const rules::TWell& well = in.game.well;
    cellDrawingState();
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Each translucent cube costs the software renderer some 30 KB until its
    // frame is rasterised: a big well fading in, in both views, held over
    // 100 MB at once. Waiting for the renderer every so many cubes bounds
    // that; only a well's fade (a second or so) pays the waits.
    CellMaterials materials;
    std::size_t drawn = 0;
    for (std::uint32_t index : cubes.translucent) {
        drawCell(in, well.wellCells[index], layerOf(well, index), lists, materials);
        if (++drawn % kTranslucentCubesPerWait == 0)
            glFinish();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DisableTexturing();
}

} // namespace

CellMaterials DrawCells(const SceneInputs& in, const CubeOrder& cubes, const CubeLists& lists) {
    const rules::TWell& well = in.game.well;
    cellDrawingState();
    CellMaterials materials;
    for (const auto& group : cubes.byTexture)
        for (std::uint32_t index : group)
            drawCell(in, well.wellCells[index], layerOf(well, index), lists, materials);
    DisableTexturing();
    return materials;
}

void DrawWell(const SceneInputs& in, const ViewMatrices& view, bool mainView,
              rules::RandomSource& shakeRandom, const Backdrop* backdrop,
              KeptPicture* keptBackground) {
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
    const CubeOrder cubes = orderCubes(in.game, view, mainView, in.frame.skipHiddenCubes);
    const CubeLists& lists = mainView ? in.frame.gl.blockLists : in.frame.gl.smallWellBlockLists;
    // Opaque cubes first, so the depth test turns away the sky's and the
    // walls' pixels behind them before they are textured. Nothing the walls
    // or the sky draw can lie in front of a cube: a wall's inner side faces
    // the eye only from inside its plane, the cubes' side, and the sky is far
    // beyond them. The walls see the material state they would have seen
    // before the cubes; after them, the cubes' own. The translucent cubes come
    // last, over all three.
    GLfloat specular[4];
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    // The kept picture only while the well comes first in the frame and holds
    // still: no shaking, no cube shown one by one, none vanishing.
    const bool still = effects.shakeTimer <= 0 && in.game.gamePhase != rules::phaseSlowShow &&
                       cubesStill(in.game.well, cubes);
    KeptPicture* picture = still && backdrop != nullptr ? keptBackground : nullptr;
    KeptPicture::Key key;
    const auto drawFront = [&] {
        pushShaken();
        DrawTranslucentCells(in, cubes, lists);
        glPopMatrix();
        DrawWellFront(in, mainView);
    };
    if (picture != nullptr) {
        key = backgroundKey(in, cubes, *backdrop);
        if (picture->restore(key) || RepaintBackground(in, *backdrop, *picture, key) ||
            AddToBackground(in, *backdrop, *picture, key, cubes, lists)) {
            picture->after().set();
            drawFront();
            return;
        }
    }
    const auto drawBackground = [&] {
        pushShaken();
        const CellMaterials last =
            mainView ? DrawCells(in, cubes, lists) : DrawSmallWellCells(in, cubes);
        glPopMatrix();
        if (backdrop)
            backdrop->draw();
        else
            setSpecular({specular[0], specular[1], specular[2], specular[3]});
        pushShaken();
        DrawWalls(in);
        glPopMatrix();
        DisableTexturing();
        last.restore();
    };
    // Drawn into the picture once the cubes held still for a frame (a camera
    // turning changes them every frame: it would pay a copy for nothing), and
    // copied from it; else into the window.
    const auto& window = in.frame.layout.fullRect;
    if (picture != nullptr && picture->steady(key) &&
        picture->begin(window.width(), window.height())) {
        drawBackground();
        if (!picture->end(std::move(key), KeptPicture::StateAfter::now()))
            drawBackground();
    } else {
        drawBackground();
    }
    drawFront();
}

} // namespace kk::gl
