/*
 * Switches 2-D texturing on with a texture picked by number, and off together with generated
 * texture coordinates.
 */
#include "kk/gl/gl_objects.h"

namespace kk::gl {

void BindTexture(const GlObjects& gl, int index) {
    glBindTexture(GL_TEXTURE_2D, gl.textureIds[static_cast<std::size_t>(index)]);
    glEnable(GL_TEXTURE_2D);
}

void DisableTexturing() {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
}

} // namespace kk::gl
