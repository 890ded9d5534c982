// The kept picture of the settled cubes: an offscreen colour and depth buffer
// the cubes are drawn into, copied into the window while its key holds.
//
// The renderer keeps an offscreen buffer's rows the other way up from a
// window's, and a triangle drawn into the two does not cover exactly the same
// pixels: the fill rule's ties and the interpolation start from the other
// edge. So the cubes are drawn into the buffer upside down (the clip origin
// at the upper left, the viewport mirrored), which puts every vertex where it
// lies in the window's own rows, and the copy turns the rows back. The copied
// picture is then the window's, pixel for pixel.
#define GL_GLEXT_PROTOTYPES 1
#include "kk/gl/cube_picture.h"
#include "kk/gl/gl_objects.h"

#include <GL/glext.h>

#include <cstdio>
#include <cstring>
#include <utility>

namespace kk::gl {

namespace {

// The depth buffer format that matches the current draw buffer's, so depth can
// be copied between the two; 0 when there is none to match. A window on an X
// server may well have 32 bits of depth and no stencil.
GLenum matchingDepthFormat() {
    GLint depthBits = 0, stencilBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (stencilBits == 8)
        return depthBits == 24 ? GL_DEPTH24_STENCIL8 : 0;
    if (stencilBits != 0)
        return 0;
    switch (depthBits) {
    case 16:
        return GL_DEPTH_COMPONENT16;
    case 24:
        return GL_DEPTH_COMPONENT24;
    case 32: {
        GLint framebuffer = 0, type = GL_NONE;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER,
                                              framebuffer == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &type);
        return type == GL_FLOAT ? GL_DEPTH_COMPONENT32F : GL_DEPTH_COMPONENT32;
    }
    default:
        return 0;
    }
}

// Framebuffer objects and the clip origin (the picture is drawn upside down)
// come with OpenGL 4.5; older drivers may still offer both as extensions.
// Without them the cubes are drawn into the window as always.
bool driverCanKeepPicture() {
    int major = 0, minor = 0;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version && std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
        (major > 4 || (major == 4 && minor >= 5)))
        return true;
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const auto offers = [extensions](const char* name) {
        return extensions != nullptr && std::strstr(extensions, name) != nullptr;
    };
    return major >= 3 && offers("GL_ARB_clip_control");
}

void clearErrors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

} // namespace

CubePicture::~CubePicture() {
    freeBuffers();
}

void CubePicture::freeBuffers() {
    if (framebuffer_ != 0)
        glDeleteFramebuffers(1, &framebuffer_);
    if (colour_ != 0)
        glDeleteRenderbuffers(1, &colour_);
    if (depth_ != 0)
        glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
    kept_ = false;
    strips_ = stripsDone_ = 0;
}

bool CubePicture::makeBuffers(int width, int height) {
    if (!driverCanKeepPicture())
        return false;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    const GLenum depthFormat = matchingDepthFormat();
    if (samples != 0 || depthFormat == 0)
        return false;
    freeBuffers();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer_));
    if (!complete) {
        freeBuffers();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void CubePicture::giveUp(const char* why) {
    // Said once: the frames go on, only slower, and nothing else would tell.
    if (!unusable_)
        std::fprintf(stderr,
                     "kostkarka: the settled cubes' picture cannot be kept (%s); they are "
                     "drawn every frame\n",
                     why);
    unusable_ = true;
}

bool CubePicture::copyToWindow() {
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST); // a copy is clipped by the scissor box
    clearErrors();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer_));
    const auto& v = viewport_;
    const GLint x2 = v[0] + v[2], y1 = height_ - v[1] - v[3];
    // The buffer's rows are upside down: the copy turns them back.
    glBlitFramebuffer(v[0], y1, x2, y1 + v[3], v[0], v[1] + v[3], x2, v[1],
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    const bool copied = glGetError() == GL_NO_ERROR;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer_));
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    if (!copied) {
        giveUp("the driver refused to copy it into the window");
        freeBuffers();
    }
    return copied;
}

bool CubePicture::restore(const std::vector<double>& key) {
    if (!kept_ || unusable_ || key != key_)
        return false;
    GLint window = 0;
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    if (window != windowFramebuffer_ || viewport != viewport_ || !copyToWindow())
        return false;
    ++reuses_;
    return true;
}

bool CubePicture::steady(const std::vector<double>& key) {
    if (key == lastKey_) {
        ++steadyFrames_;
        return true;
    }
    lastKey_ = key;
    steadyFrames_ = 0;
    return false;
}

// The window's draw buffer and viewport as they are now, and buffers of its
// size and formats; false when the viewport does not lie inside the window or
// no buffers can be had.
bool CubePicture::prepare(int windowWidth, int windowHeight) {
    if (unusable_)
        return false;
    // Whatever the buffers held is drawn over now.
    kept_ = false;
    strips_ = stripsDone_ = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &windowFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, viewport_.data());
    const auto& v = viewport_;
    if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0 || v[0] + v[2] > windowWidth ||
        v[1] + v[3] > windowHeight)
        return false;
    if ((windowWidth != width_ || windowHeight != height_ || framebuffer_ == 0) &&
        !makeBuffers(windowWidth, windowHeight)) {
        giveUp("no offscreen buffers of the window's formats");
        return false;
    }
    return true;
}

bool CubePicture::begin(int windowWidth, int windowHeight) {
    if (!prepare(windowWidth, windowHeight))
        return false;
    const auto& v = viewport_;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The window was cleared at the frame's start with these same values.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    glViewport(v[0], height_ - v[1] - v[3], v[2], v[3]);
    return true;
}

bool CubePicture::take(int windowWidth, int windowHeight, std::vector<double> key,
                       const StateAfter& after) {
    if (!prepare(windowWidth, windowHeight))
        return false;
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    clearErrors();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer_));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    const auto& v = viewport_;
    const GLint x2 = v[0] + v[2], y1 = height_ - v[1] - v[3];
    // Kept upside down, as a picture drawn into the buffers is (see above),
    // so that the copy back is the same for both.
    glBlitFramebuffer(v[0], v[1], x2, v[1] + v[3], v[0], y1 + v[3], x2, y1,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    const bool copied = glGetError() == GL_NO_ERROR;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer_));
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    if (!copied) {
        giveUp("the driver refused to copy the window into it");
        freeBuffers();
        return false;
    }
    key_ = std::move(key);
    after_ = after;
    kept_ = true;
    ++rebuilds_;
    return true;
}

bool CubePicture::end(std::vector<double> key, const StateAfter& after) {
    glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    if (!copyToWindow())
        return false;
    key_ = std::move(key);
    after_ = after;
    kept_ = true;
    ++rebuilds_;
    return true;
}

int CubePicture::stripsDrawn(const std::vector<double>& key, int strips, int windowWidth,
                             int windowHeight) {
    if (unusable_ || strips < 1)
        return -1;
    GLint window = 0;
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    if (strips_ > 0 && key == stripsKey_ && window == windowFramebuffer_ && viewport == viewport_ &&
        windowWidth == width_ && windowHeight == height_)
        return stripsDone_;
    strips_ = stripsDone_ = 0;
    if (!prepare(windowWidth, windowHeight))
        return -1;
    stripsKey_ = key;
    strips_ = strips;
    return 0;
}

bool CubePicture::beginStrip(int strip) {
    if (unusable_ || framebuffer_ == 0 || strip < 0 || strip >= strips_)
        return false;
    const auto& v = viewport_;
    // Rows of the window, from its bottom up; the buffers hold them the
    // other way up.
    const GLint low = v[1] + v[3] * strip / strips_, high = v[1] + v[3] * (strip + 1) / strips_;
    strip_ = {v[0], height_ - high, v[2], high - low};
    scissorWas_ = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox_.data());
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(strip_[0], strip_[1], strip_[2], strip_[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    glViewport(v[0], height_ - v[1] - v[3], v[2], v[3]);
    return true;
}

bool CubePicture::copyStrip(const CubePicture& from) {
    if (!from.kept_ || from.unusable_ || from.width_ != width_ || from.height_ != height_ ||
        from.viewport_ != viewport_ || from.windowFramebuffer_ != windowFramebuffer_)
        return false;
    clearErrors();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    const GLint x2 = strip_[0] + strip_[2], y2 = strip_[1] + strip_[3];
    glBlitFramebuffer(strip_[0], strip_[1], x2, y2, strip_[0], strip_[1], x2, y2,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return glGetError() == GL_NO_ERROR;
}

void CubePicture::endStrip(const StateAfter& after) {
    glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glScissor(scissorBox_[0], scissorBox_[1], scissorBox_[2], scissorBox_[3]);
    if (!scissorWas_)
        glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer_));
    if (++stripsDone_ < strips_)
        return;
    key_ = stripsKey_;
    after_ = after;
    kept_ = true;
    ++rebuilds_;
}

void CubePicture::exchange(CubePicture& other) {
    std::swap(key_, other.key_);
    std::swap(kept_, other.kept_);
    std::swap(after_, other.after_);
    std::swap(framebuffer_, other.framebuffer_);
    std::swap(colour_, other.colour_);
    std::swap(depth_, other.depth_);
    std::swap(windowFramebuffer_, other.windowFramebuffer_);
    std::swap(viewport_, other.viewport_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(stripsKey_, other.stripsKey_);
    std::swap(stripsDone_, other.stripsDone_);
    std::swap(strips_, other.strips_);
}

void CubePicture::StateAfter::setDrawingState() const {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glColor4f(1, 1, 1, 1);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glNormal3fv(normal.data());
    glTexCoord4fv(texCoord.data());
    DisableTexturing();
}

} // namespace kk::gl
