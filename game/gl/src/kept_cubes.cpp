// What the settled cubes' pixels depend on: the part of the well's kept
// picture that tells whether the cubes drawn last still hold.
#include "well_parts.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kk::gl {

// Everything the settled cubes' pixels depend on besides the cubes drawn: the
// viewport, the matrices, the light and material state they see, the state
// that decides how their fragments land, and the options and palette that
// give their look; then every drawn cube in drawing order with what drawCell
// reads of it. Integers and floats are held exactly as doubles.
KeptPicture::Key cubesKey(const SceneInputs& in, const CubeOrder& cubes) {
    std::vector<double> key;
    key.reserve(256 + 10 * cubes.inOrder.size());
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
        key.insert(key.end(), {L.base.red, L.base.green, L.base.blue});
        key.insert(key.end(), {L.light.red, L.light.green, L.light.blue});
    }
    key.insert(key.end(), in.game.palette.colourOrder.begin(), in.game.palette.colourOrder.end());

    KeptPicture::Key whole;
    whole.cubesBegin = key.size();
    cubes.appendKey(in.game.well, key);
    whole.cubesEnd = key.size();
    whole.values = std::move(key);
    return whole;
}

bool cubesStill(const rules::TWell& well, const CubeOrder& cubes) {
    return std::none_of(cubes.inOrder.begin(), cubes.inOrder.end(),
                        [&well](std::uint32_t i) { return well.wellCells[i].vanishTimer != 0; });
}

} // namespace kk::gl
