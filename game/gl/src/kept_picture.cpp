// The well's kept picture: an offscreen colour and depth buffer the
// background is drawn into, copied into the window while its key holds.
//
// The renderer keeps an offscreen buffer's rows the other way up from a
// window's, and a triangle drawn into the two does not cover exactly the same
// pixels: the fill rule's ties and the interpolation start from the other
// edge. So the cubes are drawn into the buffer upside down (the clip origin
// at the upper left, the viewport mirrored), which puts every vertex where it
// lies in the window's own rows, and the copy turns the rows back. The copied
// picture is then the window's, pixel for pixel.
#define GL_GLEXT_PROTOTYPES 1
#include "kk/gl/kept_picture.h"
#include "kk/gl/gl_objects.h"

#include <GL/glext.h>

#include <algorithm>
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
// Without them the well is drawn into the window as always.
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

KeptPicture::~KeptPicture() {
    freeBuffers();
}

void KeptPicture::freeBuffers() {
    if (framebuffer_ != 0)
        glDeleteFramebuffers(1, &framebuffer_);
    if (colourTexture_ != 0)
        glDeleteTextures(1, &colourTexture_);
    if (colourBuffer_ != 0)
        glDeleteRenderbuffers(1, &colourBuffer_);
    if (depth_ != 0)
        glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colourTexture_ = colourBuffer_ = depth_ = 0;
    width_ = height_ = 0;
    kept_ = false;
}

// The colour buffer in the byte order of an X window's pixels (blue, green,
// red, alpha), so that the renderer copies the picture into the window row by
// row instead of converting every pixel through a drawing: that costs it some
// 1.3 ms a frame at 1280 x 720 on two cores, the copy 0.07 ms. A driver that
// cannot draw into such a texture gets a buffer of its own choice.
bool KeptPicture::attachColour(int width, int height) {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGenTextures(1, &colourTexture_);
    glBindTexture(GL_TEXTURE_2D, colourTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        return true;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glDeleteTextures(1, &colourTexture_);
    colourTexture_ = 0;
    glGenRenderbuffers(1, &colourBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool KeptPicture::makeBuffers(int width, int height) {
    if (!driverCanKeepPicture())
        return false;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    const GLenum depthFormat = matchingDepthFormat();
    if (samples != 0 || depthFormat == 0)
        return false;
    freeBuffers();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = attachColour(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer_));
    if (!complete) {
        freeBuffers();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void KeptPicture::giveUp(const char* why) {
    // Said once: the frames go on, only slower, and nothing else would tell.
    if (!unusable_)
        std::fprintf(stderr,
                     "kostkarka: the well's picture cannot be kept (%s); it is drawn every "
                     "frame\n",
                     why);
    unusable_ = true;
}

bool KeptPicture::copyToWindow() {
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

// True when the current draw buffer and viewport are the ones the picture
// was drawn for.
bool KeptPicture::sameTarget() const {
    GLint window = 0;
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return window == windowFramebuffer_ && viewport == viewport_;
}

bool KeptPicture::restore(const Key& key) {
    if (!holds(key) || !sameTarget() || !copyToWindow())
        return false;
    ++reuses_;
    return true;
}

namespace {

// True when `key`'s covered part is `covered`.
bool sameCovered(const KeptPicture::Key& key, const double* covered, std::size_t count) {
    return key.covered == count && std::equal(covered, covered + count, key.values.begin());
}

} // namespace

bool KeptPicture::steady(const Key& key) {
    if (sameCovered(key, lastCovered_.data(), lastCovered_.size())) {
        ++steadyFrames_;
        return true;
    }
    lastCovered_.assign(key.values.begin(), key.values.begin() + static_cast<long>(key.covered));
    steadyFrames_ = 0;
    return false;
}

void KeptPicture::drawUpsideDown() {
    const auto& v = viewport_;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    glViewport(v[0], height_ - v[1] - v[3], v[2], v[3]);
}

bool KeptPicture::begin(int windowWidth, int windowHeight) {
    if (unusable_)
        return false;
    // Whatever the buffers held is drawn over now.
    kept_ = false;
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
    drawUpsideDown();
    // The window was cleared at the frame's start with these same values.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    over_ = false;
    return true;
}

bool KeptPicture::beginOver(const Key& key) {
    if (!kept_ || !sameCovered(key, key_.values.data(), key_.covered))
        return false;
    return beginOverKept();
}

bool KeptPicture::beginOverKept() {
    if (!kept_ || unusable_ || !sameTarget())
        return false;
    drawUpsideDown();
    over_ = true;
    return true;
}

bool KeptPicture::end(Key key, const StateAfter& after) {
    glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    // Kept before the copy: a copy that fails gives the picture up anyway.
    key_ = std::move(key);
    after_ = after;
    kept_ = true;
    if (!copyToWindow())
        return false;
    ++(over_ ? repaints_ : rebuilds_);
    return true;
}

KeptPicture::StateAfter KeptPicture::StateAfter::now() {
    StateAfter after;
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, after.ambient.data());
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, after.material.data());
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, after.specular.data());
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &after.shininess);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &after.texture);
    glGetFloatv(GL_CURRENT_NORMAL, after.normal.data());
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, after.texCoord.data());
    return after;
}

void KeptPicture::StateAfter::set() const {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glColor4f(1, 1, 1, 1);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glNormal3fv(normal.data());
    glTexCoord4fv(texCoord.data());
    DisableTexturing();
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient.data());
    glMaterialfv(GL_FRONT, GL_DIFFUSE, material.data());
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular.data());
    glMaterialf(GL_FRONT, GL_SHININESS, shininess);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

} // namespace kk::gl
