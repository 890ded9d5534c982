// The base of the GL tests' suites. ctest runs one suite per process, and the
// suite's tests share one hidden window and, when asked, the game's GL objects
// loaded into it once: making a context and loading every texture and model
// for each test would cost more than most tests themselves.
//
// Tests stay independent: each starts from the GL state the loading left (the
// attribute and matrix stacks are put back after every test) and with a fresh
// program, renderer and kept picture. The shared objects a test may change are
// put back too: a texture it replaced (replaceTexture) and block lists it
// rebuilt for another look.
#pragma once

#include "offscreen_context.h"
#include "scene_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace kk::gl::testing {

struct WindowShape {
    int width = 0, height = 0;
    int depthBits = 24;
    bool loaded = false; // with the game's GL objects loaded into it
    bool operator==(const WindowShape&) const = default;
};

class GlTest : public ::testing::Test {
protected:
    explicit GlTest(WindowShape shape) : shape_(shape) {}

    // The window outlives the suite's tests only: the next suite may want
    // another shape, and the driver's allocations must go before the leak
    // checker looks.
    static void TearDownTestSuite() { shared().release(); }

    void SetUp() override;
    void TearDown() override;

    OffscreenContext& context() const { return *shared().context; }
    // The test's program over the shared GL objects (loaded suites only).
    SceneFixture& scene() { return *scene_; }
    // The fixture that loaded the shared objects, with its loading messages.
    const SceneFixture& loader() const { return *shared().loader; }

    // Puts back the shared objects and the GL state, and gives the test a
    // fresh program: for a test that checks several cases from the start.
    void restart();

    // Texture `index` becomes a new texture of this RGB picture for the rest
    // of the test; the loaded one is kept and comes back afterwards.
    void replaceTexture(int index, int width, int height, const std::uint8_t* rgb);

private:
    struct Shared {
        WindowShape shape;
        std::unique_ptr<OffscreenContext> context;
        std::unique_ptr<SceneFixture> loader;
        std::array<GLuint, kTextureCount> loadedTextures{};
        int loadedLook = 0;
        void release() {
            loader.reset(); // its objects need the context
            context.reset();
        }
    };
    // One per process: gtest's suite-wide state lives in statics.
    static Shared& shared() {
        static Shared s;
        return s;
    }

    std::optional<std::string> useWindow();
    void startTest();
    void endTest();

    WindowShape shape_;
    std::unique_ptr<SceneFixture> scene_;
};

inline std::optional<std::string> GlTest::useWindow() {
    Shared& s = shared();
    if (s.context && s.shape == shape_)
        return std::nullopt;
    s.release();
    s.shape = shape_;
    s.context = std::make_unique<OffscreenContext>(shape_.width, shape_.height, shape_.depthBits);
    if (!s.context->ok()) {
        const std::string error = s.context->error();
        s.context.reset();
        return error;
    }
    if (!shape_.loaded)
        return std::nullopt;
    s.loader = std::make_unique<SceneFixture>();
    if (auto error = s.loader->load(shape_.width, shape_.height)) {
        s.release();
        return error;
    }
    s.loadedTextures = s.loader->gl.textureIds;
    s.loadedLook = s.loader->gl.blocksLook;
    return std::nullopt;
}

inline void GlTest::SetUp() {
    const auto error = useWindow();
    ASSERT_FALSE(error) << *error;
    startTest();
}

inline void GlTest::TearDown() {
    if (shared().context)
        endTest();
}

inline void GlTest::restart() {
    endTest();
    startTest();
}

// Saves the GL state at the bottom of the attribute and matrix stacks.
inline void GlTest::startTest() {
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    for (const GLenum mode : {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE}) {
        glMatrixMode(mode);
        glPushMatrix();
    }
    glMatrixMode(static_cast<GLenum>(matrixMode));
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    if (!shape_.loaded)
        return;
    scene_ = std::make_unique<SceneFixture>(shared().loader->gl);
    const auto error = scene_->loadShell(shared().loader->layout);
    ASSERT_FALSE(error) << *error;
}

inline void GlTest::endTest() {
    scene_.reset();
    Shared& s = shared();
    if (s.loader) {
        auto& textures = s.loader->gl.textureIds;
        for (std::size_t i = 0; i < textures.size(); ++i)
            if (textures[i] != s.loadedTextures[i]) {
                glDeleteTextures(1, &textures[i]);
                textures[i] = s.loadedTextures[i];
            }
        if (s.loader->gl.blocksLook != s.loadedLook)
            BuildBlockLists(s.loader->gl, s.loadedLook);
    }
    // Down to the saved state, whatever a failed test left pushed.
    for (const GLenum mode : {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE}) {
        const GLenum depth = mode == GL_MODELVIEW    ? GL_MODELVIEW_STACK_DEPTH
                             : mode == GL_PROJECTION ? GL_PROJECTION_STACK_DEPTH
                                                     : GL_TEXTURE_STACK_DEPTH;
        glMatrixMode(mode);
        for (GLint n = 0; glGetIntegerv(depth, &n), n > 2;)
            glPopMatrix();
        glPopMatrix();
    }
    for (GLint n = 0; glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &n), n > 0;)
        glPopAttrib();
    for (GLint n = 0; glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &n), n > 0;)
        glPopClientAttrib();
}

inline void GlTest::replaceTexture(int index, int width, int height, const std::uint8_t* rgb) {
    GLuint& name = scene_->gl.textureIds[static_cast<std::size_t>(index)];
    if (name == shared().loadedTextures[static_cast<std::size_t>(index)])
        glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

} // namespace kk::gl::testing
