/*
 * Checks the OpenGL objects held by GlObjects by asking the driver about them rather than trusting
 * the stored names. The first test needs just a context and one texture name it generates itself.
 * The others share a fixture that loads a full scene, then compare textures, model slots and
 * display lists with the presentation tables and the picture files. Each query needs a current
 * context, so context creation is checked first.
 */
#include "kk/gl/gl_objects.h"
#include "kk/presentation/model_slots.h"
#include "kk/presentation/texture_list.h"
#include "kk/presentation/tga_image.h"
#include "offscreen_context.h"
#include "scene_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kk::gl {
namespace {

TEST(GlContext, BindTextureEnablesTexturingAndDisableTurnsItOff) {
    testing::OffscreenContext context(64, 64);
    ASSERT_TRUE(context.ok()) << context.error();
    GlObjects gl;
    // Generating only reserves a name; the texture object comes into being when the name is first
    // bound.
    glGenTextures(1, &gl.textureIds[textureWall]);
    BindTexture(gl, textureWall);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), gl.textureIds[textureWall]);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    DisableTexturing();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

class LoadedObjects : public ::testing::Test {
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so the tests can rely on a
    // loaded scene.
    void SetUp() override {
        ASSERT_TRUE(context.ok()) << context.error();
        const auto error = scene.load(64, 64);
        ASSERT_FALSE(error) << *error;
    }
    // Members are built in declaration order and destroyed in reverse, so the context exists
    // before the scene and outlives it.
    testing::OffscreenContext context{64, 64};
    testing::SceneFixture scene;
};

TEST_F(LoadedObjects, EveryTextureHasItsPictureSizeAndFilter) {
    for (int i = 0; i < kTextureCount; ++i) {
        const auto& file = presentation::kTextureFiles[static_cast<std::size_t>(i)];
        const auto image = presentation::LoadTGA(testing::programFolder() + "/dane/" + file.file);
        ASSERT_TRUE(image) << file.file;
        const GLuint name = scene.gl.textureIds[static_cast<std::size_t>(i)];
        // This must come before the bind below: binding an unused name creates a texture, and the
        // check would then pass for one that was never loaded.
        ASSERT_TRUE(glIsTexture(name)) << file.file;
        glBindTexture(GL_TEXTURE_2D, name);
        GLint width = 0, height = 0, minFilter = 0;
        // Level 0 is the full-size image; further mipmap levels are smaller and would not match
        // the file.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        EXPECT_EQ(width, image->width) << file.file;
        EXPECT_EQ(height, image->height) << file.file;
        EXPECT_EQ(minFilter, file.mode == 0 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) << file.file;
    }
    EXPECT_TRUE(scene.messages.shown.empty());
}

TEST_F(LoadedObjects, SlotsTakeTheirTexturesAndEveryListIsValid) {
    for (int i = 0; i < presentation::kModelSlotCount; ++i) {
        const auto& slot = scene.gl.modelSlots[static_cast<std::size_t>(i)];
        EXPECT_FALSE(slot.model.vertices.empty()) << i;
        EXPECT_EQ(slot.texture, presentation::kModelSlotFiles[static_cast<std::size_t>(i)].texture);
        EXPECT_EQ(slot.shininess,
                  presentation::kModelSlotFiles[static_cast<std::size_t>(i)].shininess);
    }
    std::vector<GLuint> lists(scene.gl.blockLists.begin(), scene.gl.blockLists.end());
    lists.insert(lists.end(), scene.gl.edgeLists.begin(), scene.gl.edgeLists.end());
    lists.insert(lists.end(), {scene.gl.bombList, scene.gl.bigBombList, scene.gl.skySphereList});
    lists.insert(lists.end(), scene.gl.logoLetterLists.begin(), scene.gl.logoLetterLists.end());
    for (GLuint list : lists)
        EXPECT_TRUE(glIsList(list)) << list;
    EXPECT_EQ(scene.gl.logoLetterLists.size(),
              scene.gl.modelSlots[presentation::kLogoSlot].model.groups.size());
    // The equality above would also hold for 0 and 0, so at least two letters are required.
    EXPECT_GT(scene.gl.logoLetterLists.size(), 1u);
    EXPECT_NE(scene.gl.quadric, nullptr);
}

TEST_F(LoadedObjects, RebuildingTheBlockListsReplacesTheEightNames) {
    // Plain auto copies the container, so the old names survive the rebuild that overwrites the
    // member.
    const auto before = scene.gl.blockLists;
    BuildBlockLists(scene.gl, 1);
    for (GLuint list : scene.gl.blockLists)
        EXPECT_TRUE(glIsList(list));
    for (GLuint old : before) {
        const bool reused = std::find(scene.gl.blockLists.begin(), scene.gl.blockLists.end(),
                                      old) != scene.gl.blockLists.end();
        // An old name is either gone or handed out again for a new list.
        EXPECT_TRUE(reused || !glIsList(old)) << old;
    }
    // The edge and shape lists are untouched.
    for (GLuint list : scene.gl.edgeLists)
        EXPECT_TRUE(glIsList(list));
    EXPECT_TRUE(glIsList(scene.gl.bombList));
}

} // namespace
} // namespace kk::gl
