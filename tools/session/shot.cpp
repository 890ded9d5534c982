#include "shot.h"

#include "kk/gl/frame.h"
#include "kk/gl/gl_objects.h"
#include "kk/offscreen/offscreen_window.h"
#include "kk/platform/frame_picture.h"
#include "kk/shell/frame_view.h"

#include <iostream>
#include <vector>

namespace kk::session {

Expected<void, std::string> writeShot(const shell::Program& program, const std::string& file,
                                      int width, int height) {
    if (width < 1 || height < 1)
        return unexpected(
            std::string("kostkarka-session: the picture needs a size of at least 1 x 1"));
    // The depth buffer an X server gives the game's window: the same depth
    // ties between lines and faces as the game's frames.
    offscreen::OffscreenWindow window(width, height, 32);
    if (!window.ok())
        return unexpected("kostkarka-session: no OpenGL context for the screenshot: " +
                          window.error());
    // The window and loading steps of the game, in its order.
    presentation::TViewLayout layout;
    gl::InitGL(layout, width, height);
    gl::GlObjects objects;
    const gl::GlLoadOutcome loaded =
        gl::loadGlSide(objects, program.settings.blocksLook, program.title.animation.letterCount());
    // Mipmap failures are reported and drawing goes on, as in the game.
    for (const presentation::LoadError& warning : loaded.warnings)
        std::cerr << warning.caption << ": " << warning.message << "\n";
    if (loaded.error)
        return unexpected("kostkarka-session: " + loaded.error->message);
    gl::ResizeGL(layout, width, height);
    gl::Renderer renderer(objects);
    renderer.RenderFrame(shell::frameView(program), layout);
    glFinish();

    if (const auto written = platform::writeBackBufferPng(width, height, file); !written)
        return unexpected("kostkarka-session: cannot write " + file + ": " + written.error());
    return {};
}

} // namespace kk::session
