// The parts of the scene that the frame (scene.cpp) and the well
// (well_drawing.cpp) share: one frame's read-only inputs and the well's
// drawing steps. Internal to the GL library.
#pragma once

#include "gl_colour.h"
#include "kk/gl/cube_order.h"
#include "kk/gl/frame.h"
#include "kk/gl/kept_picture.h"

#include <array>
#include <functional>
#include <vector>

namespace kk::gl {

// What one frame draws from, gathered once.
struct SceneInputs {
    const FrameContext& frame;
    const rules::Game& game;
    const TSettings& settings;
    std::int64_t tickCount;
    // Action 12 held: the rotate axes leave out the Z axis.
    bool rotateWithArrowsHeld;
};

void setMaterial(const GlColour& colour); // ambient and diffuse
void setSpecular(const GlColour& colour);
void setShininess(float shininess);

// What lies behind the well: how to draw it, and everything its pixels
// depend on beyond the GL state the well's cubes are drawn in.
struct Backdrop {
    std::function<void()> draw;
    std::vector<double> key;
};

// Walls, cubes and falling block; with mainView also the shadows. The well grid
// must match the well's sizes. backdrop, when given, draws what lies behind
// the well; it is drawn before the walls, and may come after the opaque cubes.
// `view` holds the matrices the well is drawn under, as GL holds them.
void DrawWell(const SceneInputs& in, const ViewMatrices& view, bool mainView,
              rules::RandomSource& shakeRandom, const Backdrop* backdrop = nullptr,
              KeptPicture* keptBackground = nullptr);

// True while the game's well grid is there to draw (it is freed on the title).
bool wellDrawable(const rules::TWell& well);

} // namespace kk::gl
