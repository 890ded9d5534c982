// Drawing one frame of the game from the program's state: the scene (sky,
// well, falling block, shadows, particles, small well, gauge) and the overlay
// (HUD, menus, texts, title logo). Drawing reads the program by const
// reference and changes nothing of it. The shake's random offsets come from a
// generator the renderer owns: drawing from the game's generator would make a
// game's course depend on the frame rate.
#pragma once

#include "kk/gl/gl_objects.h"
#include "kk/presentation/view_layout.h"
#include "kk/rules/ports.h"
#include "kk/shell/program.h"

namespace kk::gl {

struct FrameContext {
    const shell::Program& program;
    const GlObjects& gl;
    const presentation::TViewLayout& layout;
};

class Renderer {
public:
    // Clears, draws the whole frame; the caller swaps the buffers.
    void RenderFrame(const FrameContext& frame);

private:
    rules::SeededRandom shakeRandom_{0x5eed};
};

void InitGL(presentation::TViewLayout& layout, int width, int height);
void ResizeGL(presentation::TViewLayout& layout, int width, int height);

void DrawFrame(const FrameContext& frame, rules::RandomSource& shakeRandom);
void DrawOverlay(const FrameContext& frame);

} // namespace kk::gl
