// The small well's settled cubes kept as one display list while they do not
// change. The small well turns every tick, so no picture of it can be kept,
// but its cubes stand still in the well's own coordinates: placing the
// triangles of a thousand cubes every frame (and handing them to GL again) is
// most of the small well's cost on the main thread. The list is made in the
// cubes' index order whatever the view (the cubes lie apart, so the order
// decides no pixel), and is made again when its key (every cube drawn, with
// all its look depends on) changes.
//
// The owner keeps one per window and context; the list is freed with it.
#pragma once

#include <GL/gl.h>

#include <array>
#include <functional>
#include <vector>

namespace kk::gl {

class SmallWellCubes {
public:
    SmallWellCubes() = default;
    ~SmallWellCubes();
    SmallWellCubes(const SmallWellCubes&) = delete;
    SmallWellCubes& operator=(const SmallWellCubes&) = delete;

    // The material state the cubes' drawing leaves, kept with the list.
    struct StateAfter {
        std::array<GLfloat, 4> material{}, specular{-1, 0, 0, 0};
        bool hasMaterial = false;
        float shininess = -1;
    };

    bool holds(const std::vector<double>& key) const { return list_ != 0 && key == key_; }
    // True when `key` is the key of the frame before, which is remembered
    // otherwise: while the cubes change every frame (a layer vanishing, a
    // fading well) a list would be made for one frame only, which costs more
    // than drawing them.
    bool steady(const std::vector<double>& key);
    // Draws the kept list; holds() must be true.
    void draw() const { glCallList(list_); }
    // Makes the list from what `draw` draws, under `key`, and draws it; the
    // state `draw` returns is kept with it.
    void make(std::vector<double> key, const std::function<StateAfter()>& draw);
    const StateAfter& after() const { return after_; }
    long made() const { return made_; }

private:
    std::vector<double> key_, lastKey_;
    GLuint list_ = 0;
    StateAfter after_;
    long made_ = 0;
};

} // namespace kk::gl
