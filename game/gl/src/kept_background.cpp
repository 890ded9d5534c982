// The well's kept background: the settled cubes, the sky and the walls in one
// picture while the camera holds still. Its key, and drawing the sky and the
// walls again over it when only they changed (a step of the sky, the tint).
#include "well_parts.h"

#include "kk/presentation/texture_list.h"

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
    KeptPicture::Key key{cubesKey(in, cubes)};
    const rules::TWell& well = in.game.well;
    key.values.insert(key.values.end(),
                      {static_cast<double>(well.wellWidth), static_cast<double>(well.wellHeight),
                       static_cast<double>(well.wellDepth)});
    key.covered = key.values.size();
    appendWallsKey(in, key.values);
    key.values.insert(key.values.end(), backdrop.key.begin(), backdrop.key.end());
    return key;
}

// The cubes cover their pixels before the sky and the walls are drawn, and
// nothing of the two lies in front of a cube (see DrawWell), so the pixels
// the cubes cover and the depth do not depend on them: only the pixels whose
// depth is still the cleared one do. With every fragment at the far depth the
// depth test lets through exactly those, so the sky and the walls drawn over
// the kept picture give the picture drawn afresh, at the cost of the two
// alone.
bool RepaintBackground(const SceneInputs& in, const Backdrop& backdrop, KeptPicture& picture,
                       const KeptPicture::Key& key) {
    GLdouble clearDepth = 0, range[2] = {0, 1};
    glGetDoublev(GL_DEPTH_CLEAR_VALUE, &clearDepth);
    if (clearDepth != 1 || !picture.beginOver(key))
        return false;
    GLint depthFunc = GL_LESS;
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
    return picture.end(key, picture.after());
}

} // namespace kk::gl
