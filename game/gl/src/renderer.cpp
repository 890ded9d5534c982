// The renderer: the one-time GL state of a new context, the reaction to a
// resize, the camera's matrices loaded into GL, and one whole frame.
#include "kk/gl/frame.h"

#include "kk/presentation/camera.h"

namespace kk::gl {

namespace {

// GL reads the 16 doubles column by column, so Mat4 must store them in that order.
void loadMatrix(const presentation::Mat4& m) {
    glLoadMatrixd(m.data());
}

} // namespace

// Needs a current GL context. It fills `layout` from the window size but sets no projection;
// ResizeGL or the frame's camera does that.
void InitGL(presentation::TViewLayout& layout, int width, int height) {
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // Equal depths pass, so a later surface at the same depth replaces the earlier one.
    glDepthFunc(GL_LEQUAL);
    layout = presentation::ComputeViewLayout(width, height);
    glShadeModel(GL_SMOOTH);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void ResizeGL(presentation::TViewLayout& layout, int width, int height) {
    // Avoids a division by zero in the aspect below: 800 by 0 is treated as 800 by 1.
    if (height == 0)
        height = 1;
    layout = presentation::ComputeViewLayout(width, height);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(layout.fovY, static_cast<double>(width) / height, layout.zNear, layout.zFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Loads the camera for the current screen and returns the matrices passed through asHeldByGl,
// which DrawFrame hands on for ordering the cubes.
ViewMatrices ApplyCamera(const FrameContext& frame) {
    const auto& well = frame.view.game.well;
    const presentation::CameraMatrices m = presentation::cameraMatrices(
        frame.view.camera, presentation::inGame(frame.view.screen), frame.view.settings,
        well.wellWidth, well.wellHeight, well.wellDepth, frame.layout);
    glViewport(m.viewport.x1, m.viewport.y1, m.viewport.width(), m.viewport.height());
    glMatrixMode(GL_PROJECTION);
    loadMatrix(m.projection);
    glMatrixMode(GL_MODELVIEW);
    loadMatrix(m.modelView);
    return asHeldByGl({m.projection, m.modelView});
}

void Renderer::RenderFrame(const presentation::FrameView& view,
                           const presentation::TViewLayout& layout) {
    // The display lists are rebuilt only when the chosen look differs from the one they hold, and
    // before anything draws with them.
    if (objects_.blocksLook != view.settings.blocksLook)
        BuildBlockLists(objects_, view.settings.blocksLook);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Without keepPictures_ both picture stores are passed as null.
    DrawFrame(FrameContext{view, objects_, layout, true, &counts_,
                           keepPictures_ ? &smallWellCubes_ : nullptr},
              shakeRandom_, keepPictures_ ? &keptBackground_ : nullptr);
    ++counts_.frames;
}

} // namespace kk::gl
