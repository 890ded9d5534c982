/*
 * Checks the GL objects the scene is drawn with: textures, model slots and display lists. The
 * first test makes its own context and fills in a single texture name by hand. The others share
 * one small window whose objects GlTest loads once, and compare what GL reports about them with
 * the picture files and the slot table. They work on the shared objects themselves, so a change
 * one test makes lasts until GlTest puts it back.
 */
#include "gl_suite.h"
#include "kk/gl/gl_objects.h"
#include "kk/presentation/model_slots.h"
#include "kk/presentation/texture_list.h"
#include "kk/presentation/tga_image.h"
#include "offscreen_context.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kk::gl {
namespace {

TEST(GlContext, BindTextureEnablesTexturingAndDisableTurnsItOff) {
    testing::OffscreenContext context(64, 64);
    ASSERT_TRUE(context.ok()) << context.error();
    GlObjects gl;
    // Generating only reserves a name; the texture comes into being at its first bind, and no
    // picture is needed to query the binding.
    glGenTextures(1, &gl.textureIds[textureWall]);
    BindTexture(gl, textureWall);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), gl.textureIds[textureWall]);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    DisableTexturing();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

class LoadedObjects : public testing::GlTest {
protected:
    LoadedObjects() : GlTest({.width = 64, .height = 64, .loaded = true}) {}
};

TEST_F(LoadedObjects, EveryTextureHasItsPictureSizeAndFilter) {
    GlObjects& gl = scene().gl;
    for (int i = 0; i < kTextureCount; ++i) {
        const auto& file = presentation::kTextureFiles[static_cast<std::size_t>(i)];
        // Read from the file again, so the expected size does not come from the loaded objects
        // under test.
        const auto image = presentation::LoadTGA(testing::programFolder() + "/dane/" + file.file);
        ASSERT_TRUE(image) << file.file;
        const GLuint name = gl.textureIds[static_cast<std::size_t>(i)];
        // Asked before the bind below, because binding an unused name creates its texture and the
        // answer would then be true regardless.
        ASSERT_TRUE(glIsTexture(name)) << file.file;
        glBindTexture(GL_TEXTURE_2D, name);
        GLint width = 0, height = 0, minFilter = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        EXPECT_EQ(width, image->width) << file.file;
        EXPECT_EQ(height, image->height) << file.file;
        // The sky samples one level, whatever its file's mode (see LoadTextures).
        const bool mipmapped = file.mode == 0 && i != textureSky;
        EXPECT_EQ(minFilter, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) << file.file;
    }
    // The messages belong to the fixture that did the loading, not to this test's fresh scene.
    EXPECT_TRUE(loader().messages.shown.empty());
}

TEST_F(LoadedObjects, SlotsTakeTheirTexturesAndEveryListIsValid) {
    GlObjects& gl = scene().gl;
    for (int i = 0; i < presentation::kModelSlotCount; ++i) {
        const auto& slot = gl.modelSlots[static_cast<std::size_t>(i)];
        EXPECT_FALSE(slot.model.vertices.empty()) << i;
        EXPECT_EQ(slot.texture, presentation::kModelSlotFiles[static_cast<std::size_t>(i)].texture);
        EXPECT_EQ(slot.shininess,
                  presentation::kModelSlotFiles[static_cast<std::size_t>(i)].shininess);
    }
    std::vector<GLuint> lists(gl.blockLists.begin(), gl.blockLists.end());
    lists.insert(lists.end(), gl.edgeLists.begin(), gl.edgeLists.end());
    lists.insert(lists.end(), {gl.bombList, gl.bigBombList, gl.skySphereList});
    lists.insert(lists.end(), gl.logoLetterLists.begin(), gl.logoLetterLists.end());
    for (GLuint list : lists)
        EXPECT_TRUE(glIsList(list)) << list;
    // One list per group of the logo's model.
    EXPECT_EQ(gl.logoLetterLists.size(),
              gl.modelSlots[presentation::kLogoSlot].model.groups.size());
    EXPECT_GT(gl.logoLetterLists.size(), 1u);
    EXPECT_NE(gl.quadric, nullptr);
}

TEST_F(LoadedObjects, RebuildingTheBlockListsReplacesTheEightNames) {
    GlObjects& gl = scene().gl;
    // A copy, since the rebuild writes new names into the same array.
    const auto before = gl.blockLists;
    // If this changes blocksLook, GlTest rebuilds the loaded look after the test.
    BuildBlockLists(gl, 1);
    for (GLuint list : gl.blockLists)
        EXPECT_TRUE(glIsList(list));
    // Fails only for an old name that is still a list but no longer in blockLists: a list nobody
    // would delete.
    for (GLuint old : before) {
        const bool reused =
            std::find(gl.blockLists.begin(), gl.blockLists.end(), old) != gl.blockLists.end();
        // An old name is either gone or handed out again for a new list.
        EXPECT_TRUE(reused || !glIsList(old)) << old;
    }
    // The edge and shape lists are untouched.
    for (GLuint list : gl.edgeLists)
        EXPECT_TRUE(glIsList(list));
    EXPECT_TRUE(glIsList(gl.bombList));
}

} // namespace
} // namespace kk::gl
