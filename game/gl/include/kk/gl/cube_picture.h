// The settled cubes' picture kept between frames. During play the settled
// cubes and the camera change rarely (a landing, a vanishing layer, a camera
// turn), yet drawing them is most of a frame's cost. The well draws them into
// an offscreen colour and depth buffer of the window's formats once, and
// every later frame whose key is the same copies that colour and depth into
// the window instead of drawing them again; the rest of the frame is drawn
// over it as usual. The key holds everything the cubes' pixels depend on, so
// the copied picture is the one drawing them would give, pixel for pixel.
//
// The same kind of picture keeps the well's whole background (the cubes, the
// sky behind them and the translucent walls over both) while none of it
// changes: that one is taken from the window once drawn there (take()).
//
// The owner keeps one per window and context; its buffers are freed with it
// (while the context is current) or when the context cannot give them.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <vector>

namespace kk::gl {

class CubePicture {
public:
    CubePicture() = default;
    ~CubePicture();
    CubePicture(const CubePicture&) = delete;
    CubePicture& operator=(const CubePicture&) = delete;

    // The GL state the cubes' drawing leaves behind, set again after a copy
    // so that what is drawn next sees what it would have seen.
    struct StateAfter {
        // material: the diffuse colour, and the ambient too for the cubes'
        // picture (the cubes set both at once); ambient: the background's.
        std::array<float, 4> material{}, ambient{}, specular{}, normal{}, texCoord{};
        float shininess = 0;
        GLint texture = 0;

        // What both kept pictures leave alike: blending, filled and culled
        // faces, a white colour, the texture bound but off, the normal and
        // the texture coordinate. The materials are each picture's own.
        void setDrawingState() const;
    };

    // Copies the kept picture into the viewport of the current draw buffer
    // when `key` is the kept key; false when it is not (or nothing is kept).
    bool restore(const std::vector<double>& key);
    // True when `key` is the key of the frame before, which is remembered
    // otherwise: a picture is drawn only once the cubes have held still for a
    // frame, so that while they change every frame (a camera turning) drawing
    // them costs no more than drawing them directly.
    bool steady(const std::vector<double>& key);
    // Makes the offscreen buffers current for drawing the cubes into, for a
    // window of this size with the current viewport inside it: cleared with
    // the current clear values, drawn upside down (the clip origin and the
    // viewport change until end()). False when the buffers cannot be made (a
    // multisampled window, a depth format without a match); nothing is
    // changed then, and the caller draws into the window.
    bool begin(int windowWidth, int windowHeight);
    // Ends drawing into the buffers begun by begin(): sets the window's clip
    // origin and viewport again, copies the picture into the window's draw
    // buffer and keeps it under `key` with `after`. False when the copy
    // failed; the window then holds nothing of the cubes and the picture is
    // given up for good.
    bool end(std::vector<double> key, const StateAfter& after);
    // Keeps what the current viewport of the window's draw buffer shows now,
    // colour and depth, under `key` with `after`. False when the buffers
    // cannot be had or the copy failed (nothing is kept then).
    bool take(int windowWidth, int windowHeight, std::vector<double> key, const StateAfter& after);

    // Frames in a row whose steady() was true.
    long steadyFrames() const { return steadyFrames_; }
    // True when `key` is the kept key.
    bool holds(const std::vector<double>& key) const { return kept_ && !unusable_ && key == key_; }

    // A picture drawn in strips over several frames, ahead of the frame that
    // shows it, so that no one frame pays for all of it. The strips of the
    // picture under `key` already drawn into the buffers, for the current
    // draw buffer and viewport; a picture of another key (or another window
    // or viewport) is given up and this one starts again from none.
    // `strips` is the number of strips a new picture is cut into. -1 when
    // the buffers cannot be had.
    int stripsDrawn(const std::vector<double>& key, int strips, int windowWidth, int windowHeight);
    // True while the picture under `key` is being drawn in strips or is kept.
    bool drawingStripsOf(const std::vector<double>& key) const {
        return !unusable_ && strips_ > 0 && key == stripsKey_;
    }
    int strips() const { return strips_; }
    // Makes the buffers current for drawing strip `strip` of strips() (rows
    // of the viewport, from the bottom of the window up): cleared there with
    // the current clear values, and drawn upside down as in begin(), with the
    // scissor on the strip. False when the buffers cannot be had.
    bool beginStrip(int strip);
    // Copies the strip being drawn from `from`'s kept picture (of the same
    // window and viewport), colour and depth: what it drew is drawn here too.
    // False when `from` holds no such picture.
    bool copyStrip(const CubePicture& from);
    // Ends the strip begun: the window's draw buffer, clip origin, viewport
    // and scissor again. After the last strip the picture is kept under the
    // key given to stripsDrawn(), with `after`.
    void endStrip(const StateAfter& after);
    // Trades the pictures, buffers and keys with `other`; the counts stay.
    void exchange(CubePicture& other);

    // Copying the picture costs about as much as drawing a couple of hundred
    // cubes, so a well that draws fewer draws them directly.
    std::size_t fewestCubes() const { return fewestCubes_; }
    void setFewestCubes(std::size_t count) { fewestCubes_ = count; }

    const StateAfter& after() const { return after_; }
    // Frames that drew the cubes into the picture, and frames that copied it.
    long rebuilds() const { return rebuilds_; }
    long reuses() const { return reuses_; }

private:
    bool makeBuffers(int width, int height);
    void giveUp(const char* why);
    void freeBuffers();
    bool copyToWindow();
    bool prepare(int windowWidth, int windowHeight);

    std::vector<double> key_, lastKey_;
    bool kept_ = false;
    bool unusable_ = false;
    StateAfter after_;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    GLint windowFramebuffer_ = 0;
    std::array<GLint, 4> viewport_{};
    int width_ = 0, height_ = 0;
    long rebuilds_ = 0, reuses_ = 0, steadyFrames_ = 0;
    // The picture being drawn in strips: its key, how many strips are drawn,
    // and the one being drawn (its rows in the buffers).
    std::vector<double> stripsKey_;
    int stripsDone_ = 0, strips_ = 0;
    std::array<GLint, 4> strip_{};
    std::array<GLint, 4> scissorBox_{};
    GLboolean scissorWas_ = GL_FALSE;
    std::size_t fewestCubes_ = 256;
};

} // namespace kk::gl
