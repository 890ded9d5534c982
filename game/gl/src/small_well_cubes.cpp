#include "kk/gl/small_well_cubes.h"

#include <utility>

namespace kk::gl {

SmallWellCubes::~SmallWellCubes() {
    if (list_ != 0)
        glDeleteLists(list_, 1);
}

bool SmallWellCubes::steady(const std::vector<double>& key) {
    if (key == lastKey_)
        return true;
    lastKey_ = key;
    return false;
}

void SmallWellCubes::make(std::vector<double> key, const std::function<StateAfter()>& draw) {
    if (list_ == 0)
        list_ = glGenLists(1);
    key_.clear();
    // Compiled, then called: compiling and drawing at once is the slower
    // path in the software renderer.
    glNewList(list_, GL_COMPILE);
    after_ = draw();
    glEndList();
    key_ = std::move(key);
    ++made_;
    glCallList(list_);
}

} // namespace kk::gl
