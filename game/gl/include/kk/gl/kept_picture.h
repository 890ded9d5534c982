// The well's background kept between frames. During play the settled cubes,
// the walls and the sky change rarely (a landing, a vanishing layer, a camera
// turn, a step of the sky), yet drawing them is most of a frame's cost. The
// well draws them into an offscreen colour and depth buffer of the window's
// formats once, and every later frame whose key is the same copies that
// colour and depth into the window instead of drawing them again; the rest of
// the frame is drawn over it as usual. The key holds everything the pixels
// depend on, so the copied picture is the one drawing them would give, pixel
// for pixel.
//
// A key has two parts. The first (the covered part) is what the pixels the
// cubes cover and the depth depend on; the rest is what only the pixels
// nothing covers depend on (the sky and the walls behind the cubes). While the
// first part holds, the rest can be drawn again over the kept picture, on
// those pixels only (beginOver()), which costs no cube at all.
//
// The owner keeps one per window and context; its buffers are freed with it
// (while the context is current) or when the context cannot give them.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <vector>

namespace kk::gl {

class KeptPicture {
public:
    KeptPicture() = default;
    ~KeptPicture();
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;

    // The GL state the drawing of the picture leaves behind, set again after
    // a copy so that what is drawn next sees what it would have seen.
    struct StateAfter {
        std::array<float, 4> material{}, ambient{}, specular{}, normal{}, texCoord{};
        float shininess = 0;
        GLint texture = 0;

        // Reads it from GL, after the picture was drawn.
        static StateAfter now();
        // Sets it again: also blending off, filled and culled faces, a white
        // colour, the texture bound but off, depth writes on.
        void set() const;
    };

    // A key and the length of its covered part (see above); within that
    // part, where the cubes' own records lie.
    struct Key {
        std::vector<double> values;
        std::size_t covered = 0;
        std::size_t cubesBegin = 0, cubesEnd = 0;
        bool operator==(const Key&) const = default;
    };

    // Copies the kept picture into the viewport of the current draw buffer
    // when `key` is the kept key; false when it is not (or nothing is kept).
    bool restore(const Key& key);
    // True when the covered part of `key` is the one of the frame before,
    // which is remembered otherwise: a picture is drawn only once the cubes
    // have held still for a frame, so that while they change every frame (a
    // camera turning) drawing them costs no more than drawing them directly.
    bool steady(const Key& key);
    // Makes the offscreen buffers current for drawing the picture into, for a
    // window of this size with the current viewport inside it: cleared with
    // the current clear values, drawn upside down (the clip origin and the
    // viewport change until end()). False when the buffers cannot be made (a
    // multisampled window, a depth format without a match); nothing is
    // changed then, and the caller draws into the window.
    bool begin(int windowWidth, int windowHeight);
    // Makes the buffers current as begin() does, but keeps what they hold: for
    // drawing the rest of a key again over a picture whose covered part is
    // `key`'s, for the same draw buffer and viewport. False otherwise.
    bool beginOver(const Key& key);
    // The same over whatever picture is kept, for the current draw buffer
    // and viewport: for drawing more cubes into it.
    bool beginOverKept();
    // Ends drawing into the buffers begun by begin() or beginOver(): sets the
    // window's clip origin and viewport again, copies the picture into the
    // window's draw buffer and keeps it under `key` with `after`. False when
    // the copy failed; the window then holds nothing of it and the picture is
    // given up for good.
    bool end(Key key, const StateAfter& after);

    // Frames in a row whose steady() was true.
    long steadyFrames() const { return steadyFrames_; }
    // True when `key` is the kept key.
    bool holds(const Key& key) const { return kept_ && !unusable_ && key == key_; }
    const StateAfter& after() const { return after_; }
    // The key of the picture kept; meaningful only while one is (holds()).
    const Key& key() const { return key_; }
    bool kept() const { return kept_ && !unusable_; }

    // Frames that drew the whole picture, that drew the rest of its key over
    // it, and that copied it.
    long rebuilds() const { return rebuilds_; }
    long repaints() const { return repaints_; }
    long reuses() const { return reuses_; }

private:
    bool makeBuffers(int width, int height);
    bool attachColour(int width, int height);
    void giveUp(const char* why);
    void freeBuffers();
    bool copyToWindow();
    bool sameTarget() const;
    void drawUpsideDown();

    Key key_;
    std::vector<double> lastCovered_;
    bool kept_ = false;
    bool unusable_ = false;
    bool over_ = false; // begun by beginOver()
    StateAfter after_;
    GLuint framebuffer_ = 0, colourTexture_ = 0, colourBuffer_ = 0, depth_ = 0;
    GLint windowFramebuffer_ = 0;
    std::array<GLint, 4> viewport_{};
    int width_ = 0, height_ = 0;
    long rebuilds_ = 0, repaints_ = 0, reuses_ = 0, steadyFrames_ = 0;
};

} // namespace kk::gl
