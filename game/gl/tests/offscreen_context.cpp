#include "offscreen_context.h"

#include <GL/gl.h>
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace kk::gl::testing {
namespace {

// Keeps every library loaded now (the GL driver among them) mapped until the
// process ends. The driver keeps allocations for the life of the process,
// and closing the window unloads it: the leak checker, which runs at exit,
// would then see its allocations from unknown code, which no suppression by
// library name can match, and our own leaks would be lost among them.
void keepLoadedLibraries() {
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* names) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(names)->emplace_back(info->dlpi_name);
            return 0;
        },
        &loaded);
    // Outside the walk, which holds the loader's lock.
    for (const std::string& name : loaded)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace

OffscreenContext::OffscreenContext(int width, int height, int depthBits)
    : window_(width, height, depthBits), width_(width), height_(height) {
    if (!window_.ok())
        return;
    keepLoadedLibraries();
    glViewport(0, 0, width, height);
}

std::array<std::uint8_t, 4> OffscreenContext::readPixel(int x, int y) const {
    std::array<std::uint8_t, 4> rgba{};
    glFinish();
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

std::vector<std::uint8_t> OffscreenContext::readBackBuffer(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace kk::gl::testing
