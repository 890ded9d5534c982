// Drawing one frame of the game from the view of it the shell fills: the scene (sky,
// well, falling block, shadows, particles, small well, gauge) and the overlay
// (HUD, menus, texts, title logo). Drawing reads the view and changes nothing
// it refers to. The shake's random offsets come from a
// generator the renderer owns: drawing from the game's generator would make a
// game's course depend on the frame rate. The renderer also keeps the well's
// background picture between frames (kept_picture.h).
#pragma once

#include "kk/gl/cube_order.h"
#include "kk/gl/gl_objects.h"
#include "kk/gl/kept_picture.h"
#include "kk/gl/small_well_cubes.h"
#include "kk/presentation/frame_view.h"
#include "kk/presentation/view_layout.h"
#include "kk/rules/ports.h"

namespace kk::gl {

// What the frames drawn so far did, so that a log and a test can tell that a
// fast path is really used and that the title shows its letters.
struct FrameCounts {
    long frames = 0;
    long logoLettersDrawn = 0; // in the last frame that drew the title's logo
    long logoFrames = 0;       // frames that drew the logo
};

struct FrameContext {
    presentation::FrameView view;
    const GlObjects& gl;
    const presentation::TViewLayout& layout;
    // Leave out the buried settled cubes (all six neighbours are settled
    // opaque cubes at their own cells). The cubes are smaller than their cells,
    // so a buried cube can show through the gaps between its neighbours: the
    // pictures differ in a few stray pixels of those gaps (a few thousand in a
    // 1280 x 720 picture of a half-full 15 x 15 x 20 well), nowhere else. The
    // switch is there so tests and the benchmark can compare.
    bool skipHiddenCubes = true;
    // Optional; the drawing adds what it did.
    FrameCounts* counts = nullptr;
    // Optional: the small well's cubes kept from frame to frame.
    SmallWellCubes* smallWellCubes = nullptr;
};

// The game's frames, as the game, the screenshot and the draw benchmark draw
// them: one renderer per window and context, drawing with the objects the
// loading made.
class Renderer {
public:
    // keepPictures false draws every frame afresh: the pictures a test
    // compares the kept frames with.
    explicit Renderer(GlObjects& objects, bool keepPictures = true)
        : objects_(objects), keepPictures_(keepPictures) {}
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears and draws the whole frame of `view`; the caller swaps the
    // buffers. A block look other than the one the cube lists were built for
    // rebuilds them first: the menus change the setting, the drawing follows.
    void RenderFrame(const presentation::FrameView& view, const presentation::TViewLayout& layout);

    const FrameCounts& counts() const { return counts_; }
    const KeptPicture& keptBackground() const { return keptBackground_; }
    const SmallWellCubes& smallWellCubes() const { return smallWellCubes_; }

private:
    GlObjects& objects_;
    bool keepPictures_ = true;
    rules::SeededRandom shakeRandom_{0x5eed};
    KeptPicture keptBackground_;
    SmallWellCubes smallWellCubes_;
    FrameCounts counts_;
};

// The one-time state of a new context: clear values, depth test, the layout.
void InitGL(presentation::TViewLayout& layout, int width, int height);
// A new client size (a height of 0 counts as 1): the layout, the viewport and
// the default perspective.
void ResizeGL(presentation::TViewLayout& layout, int width, int height);

// The viewport and projection of the current view (the full window outside
// play, mainRect during a game); leaves the matrix mode on model-view.
// Returns the matrices loaded, as GL holds them.
ViewMatrices ApplyCamera(const FrameContext& frame);

// The whole picture, in the fixed order: sky, well, particles, small well,
// height gauge, overlay. Expects the buffers cleared and the model-view
// matrix at the identity. keptBackground, when given, keeps the picture of
// the settled cubes, the sky and the walls from frame to frame; the picture
// drawn is the same without it. During a game the sky turns in steps of
// under a pixel, so that the picture holds between them; a step draws only
// the sky and the walls again, over it.
void DrawFrame(const FrameContext& frame, rules::RandomSource& shakeRandom,
               KeptPicture* keptBackground = nullptr);
void DrawOverlay(const FrameContext& frame);
// The one light of every frame (a grey directional light from above and to
// the left), set as DrawFrame sets it.
void SetUpSceneLight();

} // namespace kk::gl
