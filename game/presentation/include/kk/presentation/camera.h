// The cameras: five fixed views of the well during play, chosen by viewIndex
// and adjusted by viewAdjust, and a free perspective camera (eye, look-at, up)
// that glides towards its goals; the title and game-over screens and the view
// over the block use the free camera. CameraStep runs once per process tick
// and is pure: it reads the game and the tick's held actions, moves the camera
// state, writes the settings' viewAdjust, and returns the values the sound
// listener takes. The projection of each view is computed here as matrices,
// so the drawing only loads them and tests can check them.
#pragma once

#include "kk/presentation/matrix.h"
#include "kk/presentation/view_layout.h"
#include "kk/rules/game.h"
#include "kk/rules/player_input.h"
#include "kk/settings.h"

#include <array>
#include <cstdint>

namespace kk::presentation {

enum ProjectionKind : std::uint8_t {
    projectionFree = 0,      // perspective, look-at of the free camera
    projectionFrustum = 1,   // views 0 and 1
    projectionOrtho = 2,     // views 2 and 4
    projectionFreeOwnFov = 3 // view 3: the free camera with the view's field of view
};

struct CameraState {
    std::uint8_t projectionKind = projectionFree;
    std::array<double, 6> viewVolume{}; // left, right, bottom, top, near, far
    Vec3 goalEye{}, goalLook{}, goalUp{};
    Vec3 camEye{}, camLook{}, camUp{};
    std::int32_t camWeight = 0;
    double otherSide = 0;
    // Scales the sky sphere down and the particle sprites up in the
    // orthographic views (10), 1 elsewhere.
    double effectScale = 1;
};

// What the 3-D sound listener takes from one camera step, in a right-handed
// frame: it faces `forward` with `top` up, so its right ear points along
// forward x top, the picture's right. Positions are in the units the game
// places its sounds in: twice the scene's (one cell is two units).
struct ListenerValues {
    std::array<float, 3> position{};
    std::array<float, 3> velocity{};
    std::array<float, 3> forward{};
    std::array<float, 3> top{0, 1, 0};
};

// The five fixed views of play, by their number in settings.viewIndex (and
// in viewAdjust, which holds one adjustment for each).
enum ViewNumber : int {
    viewPerspective = 0, // a perspective from the front; the adjustment turns the well
    viewFromAbove = 1,   // a perspective from above; the adjustment is the height
    viewOrthoTilted = 2, // a parallel projection from above the front; turns the well
    viewFollowBlock = 3, // the free camera over the falling block; the field of view
    viewOrthoFront = 4,  // a parallel projection from the front; turns the well
    viewCount = 5
};

// The views whose adjustment turns the well about its upright axis (degrees).
constexpr bool adjustmentTurnsWell(int view) {
    return view == viewPerspective || view == viewOrthoTilted || view == viewOrthoFront;
}

inline constexpr std::array<double, viewCount> kViewDefaults{0, 3, 30, 100, 0};

// One tick. `game` is read only while `gameRunning` (the view's volume and
// goals, the camera actions); outside play only the smoothing and the listener
// run. Changes settings.viewAdjust through the camera actions. The listener
// returned hears the picture this step leads to (listenerOf).
ListenerValues CameraStep(CameraState& camera, bool gameRunning, const rules::Game& game,
                          TSettings& settings, const rules::PlayerInput& input);

// The camera values of a new game (the fly-in from below and behind the well).
void startGameCamera(CameraState& camera);
// Entering the title or the game-over screen: the camera state zeroed, then the
// eye and look-at at the origin, frustum kind, effect scale 1.
void resetScreenCamera(CameraState& camera);

// The view shown for settings.viewIndex: a value outside the five (a damaged
// configuration) shows viewPerspective.
int shownView(const TSettings& settings);

// The listener of the picture the camera shows: at the eye of the view, facing
// into the picture, the picture's up its top. The orthographic views have no
// eye: their listener stands on the line of sight through the well's middle,
// as far back as a camera of the usual field of view would frame the
// picture's height from. The free camera's eye moves, and gives the listener
// its velocity from previousEye.
ListenerValues listenerOf(const CameraState& camera, bool gameRunning, const TSettings& settings,
                          int wellWidth, int wellHeight, int wellDepth, const Vec3& previousEye);

// A box or frustum: left, right, bottom, top, near, far.
struct ViewVolume {
    double left = 0, right = 0, bottom = 0, top = 0, zNear = 0, zFar = 0;
};

// The volume made as wide as `aspect` (width / height of its screen
// rectangle) asks, so a cube is as wide as it is tall on the screen. It
// keeps its height and widens about its middle; a rectangle narrower than the
// volume keeps its width and grows in height instead, so nothing the volume
// held is cut off.
ViewVolume fitToAspect(ViewVolume volume, double aspect);

// The small well on the left: seen through an orthographic volume, placed at
// (1.5, 0, -30), leaning this many degrees towards the viewer about X and
// turning about its upright axis (one degree a tick).
inline constexpr double kSmallWellLean = 25;

// The small well's volume, fitted to its rectangle: it holds the well's floor
// and the top of its walls in every turn.
ViewVolume smallWellVolume(int wellWidth, int wellHeight, int wellDepth, const TScreenRect& rect);

// The matrices ApplyCamera loads: the viewport rectangle, the projection
// matrix (everything the view multiplies onto it) and the model-view matrix
// (identity except the tilt of view 3). The fixed views' volumes are fitted
// to mainRect's proportions.
struct CameraMatrices {
    TScreenRect viewport;
    Mat4 projection{};
    Mat4 modelView{};
};
CameraMatrices cameraMatrices(const CameraState& camera, bool gameRunning,
                              const TSettings& settings, int wellWidth, int wellHeight,
                              int wellDepth, const TViewLayout& layout);

} // namespace kk::presentation
