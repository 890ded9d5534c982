/*
 * Checks against a real GL context that BindTexture binds the name stored at the given index and
 * enables texturing, and that DisableTexturing clears it.
 */
#include "kk/gl/gl_objects.h"
#include "offscreen_context.h"

#include <gtest/gtest.h>

namespace kk::gl {
namespace {

TEST(GlContext, BindTextureEnablesTexturingAndDisableTurnsItOff) {
    testing::OffscreenContext context(64, 64);
    // Stops here without a context, since the GL calls below need one.
    ASSERT_TRUE(context.ok()) << context.error();
    GlObjects gl;
    glGenTextures(1, &gl.textureIds[textureWall]);
    BindTexture(gl, textureWall);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), gl.textureIds[textureWall]);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    DisableTexturing();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

} // namespace
} // namespace kk::gl
