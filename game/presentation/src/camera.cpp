#include "kk/presentation/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kk::presentation {

namespace {

// Each component that differs from its goal moves (current * k + goal) / (k + 1).
void smooth(Vec3& current, const Vec3& goal, double k) {
    // k is the weight of the old value: with k = 5, a component at 0 whose goal is 12 moves to 2,
    // a sixth of the way. For k of 0 or more a step never overshoots the goal.
    for (std::size_t i = 0; i < 3; ++i)
        if (current[i] != goal[i])
            current[i] = (current[i] * k + goal[i]) / (k + 1);
}

// The wider of the two sides decides both, so the picture keeps its shape.
void equalise(double& a, double& b) {
    // A pair of 9 and 20 becomes 20 and 20; fitToAspect later stretches that square to the shape
    // of the viewport.
    if (a / b < 1)
        a = b;
    else if (a / b > 1)
        b = a;
}

void setVolume(CameraState& camera, double a, double b, double zNear) {
    // The order is left, right, bottom, top, near, far, as volumeOf reads it. a and b are full
    // sizes, so the volume is centred on the line of sight.
    camera.viewVolume = {-a / 2, a / 2, -b / 2, b / 2, zNear, 1000};
}

// The fixed views set a view volume and leave the eye and look-at goals alone, because their
// position comes from the view chains. The following view does the reverse: it sets goals and
// leaves the volume, because its projection is built from a field of view.
void setView(CameraState& camera, int view, const rules::Game& game, const TSettings& settings) {
    const rules::TWell& w = game.well;
    const double X = w.wellWidth, Y = w.wellHeight, Z = w.wellDepth;
    const double widest = std::max(X, Z);
    switch (view) {
    case viewPerspective: {
        camera.projectionKind = projectionFrustum;
        camera.effectScale = 1;
        // A well 10 wide and 20 high gives 9 and 20, which equalise to a 20 by 20 opening at
        // distance 10.
        double a = X - 1, b = Y;
        equalise(a, b);
        setVolume(camera, a, b, 10);
        break;
    }
    case viewFromAbove: {
        camera.projectionKind = projectionFrustum;
        camera.effectScale = 1;
        const double c = (widest - 1) / 2;
        // The adjustment is the near distance here, and frustumViewChain puts the eye Y + 3 plus
        // the same adjustment high. The near plane therefore stays at height Y + 3 with an
        // unchanged opening, and the adjustment alters only how strongly the well narrows with
        // depth.
        camera.viewVolume = {-c, c, -c, c, settings.viewAdjust[viewFromAbove], 1000};
        break;
    }
    case viewOrthoTilted: {
        camera.projectionKind = projectionOrtho;
        camera.effectScale = 10;
        // The tilt brings the well's depth into the picture's height, so both are added: a 10 by
        // 20 by 10 well gives 10 and 30, hence a 30 by 30 box.
        double a = widest, b = widest + Y;
        equalise(a, b);
        setVolume(camera, a, b, 2);
        break;
    }
    case viewFollowBlock: {
        camera.projectionKind = projectionFreeOwnFov;
        camera.effectScale = 1;
        const Tkloc& block = game.currentBlock;
        if (!block.dropping) {
            // The share of the current fall interval still to run lets the goal sink evenly
            // between two cells instead of jumping. With posY 12 and 15 of 30 left, f is 0.5 and
            // the eye goal is at height 17.5. An interval of 0 would divide by zero, so f is then
            // 0.
            const double f = block.fallInterval != 0
                                 ? static_cast<double>(block.fallCountdown) / block.fallInterval
                                 : 0.0;
            // The 0.02 on either side in Z keeps the line of sight from being exactly vertical.
            // Parallel to the up vector, it would leave lookAtMatrix without a sideways axis.
            camera.goalEye = {block.shownX, block.posY + f + 5, block.shownZ + 0.02};
            camera.goalLook = {block.shownX, block.posY + f - 15, block.shownZ - 0.02};
        } else {
            // During a drop the goal waits above the spawn cell and does not chase the block down
            // the well.
            camera.goalEye = {static_cast<double>(w.spawnX), Y + 5, w.spawnZ + 0.02};
            camera.goalLook = {static_cast<double>(w.spawnX), Y - 15, w.spawnZ - 0.02};
        }
        // This replaces the weight of 5 that CameraStep has just set, so the next step covers a
        // third of the gap rather than a sixth.
        camera.camWeight = 2;
        break;
    }
    case viewOrthoFront: {
        camera.projectionKind = projectionOrtho;
        camera.effectScale = 10;
        double a = widest, b = Y + 4;
        equalise(a, b);
        setVolume(camera, a, b, 2);
        break;
    }
    default:
        break;
    }
    camera.goalUp = {0, 1, 0};
}

void cameraActions(CameraState& camera, int view, TSettings& settings,
                   const rules::Controls& actions) {
    double& a = settings.viewAdjust[static_cast<std::size_t>(view)];
    const bool turning = adjustmentTurnsWell(view);
    if (actions.held(actionCameraLeft)) {
        if (turning)
            a = std::max(a - 3, -180.0);
        else if (view == viewFromAbove)
            a = std::max(a - 0.1, 1.0);
        else
            a = std::min(a + 2, 130.0);
    }
    if (actions.held(actionCameraRight)) {
        if (turning)
            a = std::min(a + 3, 180.0);
        else if (view == viewFromAbove)
            a = std::min(a + 0.1, 10.0);
        else
            a = std::max(a - 2, 40.0);
    }
    if (actions.held(actionCameraDefault))
        a = kViewDefaults[static_cast<std::size_t>(view)];
    if (actions.held(actionOtherSide)) {
        if (camera.otherSide < 1)
            camera.otherSide = std::min(camera.otherSide + 0.1, 1.0);
    } else if (camera.otherSide > 0) {
        camera.otherSide = std::max(camera.otherSide - 0.1, 0.0);
    }
}

} // namespace

ListenerValues CameraStep(CameraState& camera, bool gameRunning, const rules::Game& game,
                          TSettings& settings, const rules::PlayerInput& input) {
    const Vec3 previousEye = camera.camEye;
    const double k = camera.camWeight;
    smooth(camera.camEye, camera.goalEye, k);
    smooth(camera.camLook, camera.goalLook, k);
    smooth(camera.camUp, camera.goalUp, k);
    camera.camWeight = 5;
    if (gameRunning) {
        const int view = shownView(settings);
        setView(camera, view, game, settings);
        cameraActions(camera, view, settings, input.controls);
    }
    const rules::TWell& w = game.well;
    return listenerOf(camera, gameRunning, settings, w.wellWidth, w.wellHeight, w.wellDepth,
                      previousEye);
}

void startGameCamera(CameraState& camera) {
    // The heavy weight makes the first glide a small one: the eye's Z goes from -330 to (-330 * 50
    // - 50) / 51, about -324.5.
    camera.camWeight = 50;
    camera.camEye = {0, -110, -330};
    camera.camLook = {0, -105, 30};
    camera.goalEye = {0, -70, -50};
    camera.goalLook = {0, 0, 0};
}

void resetScreenCamera(CameraState& camera) {
    // otherSide is never reset: it fades out on its own.
    const double otherSide = camera.otherSide;
    // Everything else returns to its defaults, including up, which starts at zero and has to glide
    // to its goal.
    camera = CameraState{};
    camera.otherSide = otherSide;
    camera.projectionKind = projectionFrustum;
    camera.effectScale = 1;
}

namespace {

double aspectOf(const TScreenRect& r) {
    // A rectangle without height counts as square, which avoids a division by zero.
    return r.height() != 0 ? static_cast<double>(r.width()) / r.height() : 1.0;
}

Mat4 freeCamera(const CameraState& camera, double fovY, double aspect, const TViewLayout& layout) {
    // The look-at is the right-hand factor, so it acts on a point first and the projection last.
    return multiply(perspectiveMatrix(fovY, aspect, layout.zNear, layout.zFar),
                    lookAtMatrix(camera.camEye, camera.camLook, camera.camUp));
}

Mat4 then(const Mat4& m, const Mat4& next) {
    return multiply(m, next);
}

// The viewing transforms of the fixed views, multiplied onto `m` one by one:
// onto the frustum or the box for the picture, onto the identity for the
// listener.
Mat4 frustumViewChain(Mat4 m, const CameraState& c, int view, const TSettings& s, double X,
                      double Y, double Z) {
    // Each new factor goes on the right, so a point meets the transforms in the reverse of the
    // order written here.
    if (view == viewPerspective) {
        // Unturned, the layer at z = Z - 1 lies 12 in front of the eye, just beyond the near plane
        // at 10.
        m = then(m, translationMatrix(-(X - 1) / 2, -Y / 2, -Z - 11));
        // Moves the pivot of the turns, which the last translation first brings to the origin. For
        // a 10 by 20 by 10 well it is (4.5, 17.1, 4.5), near the top, so the upper part hardly
        // shifts when the well turns.
        m = then(m, translationMatrix((X - 1) / 2, 0.9 * (Y - 1), (Z - 1) / 2));
        if (c.otherSide > 0)
            m = then(m, rotationMatrix(60 * c.otherSide, 1, 0, 0));
        m = then(m, rotationMatrix(s.viewAdjust[viewPerspective], 0, -1, 0));
        m = then(m, translationMatrix(-(X - 1) / 2, -0.9 * (Y - 1), -(Z - 1) / 2));
    } else if (view == viewFromAbove) {
        // The eye looks along -Z; this quarter turn makes that the world's -Y, straight down into
        // the well.
        m = then(m, rotationMatrix(90, 1, 0, 0));
        m = then(
            m, translationMatrix(-(X - 1) / 2, -Y - 3 - s.viewAdjust[viewFromAbove], -(Z - 1) / 2));
        if (c.otherSide > 0)
            m = then(m, rotationMatrix(20 * c.otherSide, -1, 0, 0));
    }
    return m;
}

Mat4 orthoViewChain(Mat4 m, const CameraState& c, int view, const TSettings& s, double X, double Y,
                    double Z) {
    const Vec3 W{(X - 1) / 2, (Y - 1) / 2, (Z - 1) / 2};
    // In a parallel projection the distance does not change the size of the picture, only what
    // falls between the near and far planes.
    m = then(m, translationMatrix(-(X - 1) / 2, -Y / 2, -Z - 35));
    // Turns and tilts go around the middle of the well here, not around a point near its top as in
    // the perspective view.
    m = then(m, translationMatrix(W[0], W[1], W[2]));
    if (view == viewOrthoTilted)
        m = then(m, rotationMatrix(35, 1, 0, 0));
    if (c.otherSide > 0)
        m = then(m, rotationMatrix(40 * c.otherSide, 1, 0, 0));
    m = then(m, rotationMatrix(s.viewAdjust[static_cast<std::size_t>(view)], 0, -1, 0));
    return then(m, translationMatrix(-W[0], -W[1], -W[2]));
}

ViewVolume volumeOf(const CameraState& c) {
    const auto& v = c.viewVolume;
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

} // namespace

// Only ever enlarges a volume, around its middle, so nothing that was in view is cut off. A 20 by
// 20 volume becomes 30 wide for an aspect of 1.5, and 40 high for 0.5.
ViewVolume fitToAspect(ViewVolume v, double aspect) {
    const double width = v.right - v.left, height = v.top - v.bottom;
    // Written as a negated test so that NaN, like an empty or reversed volume, also returns
    // unchanged.
    if (!(width > 0 && height > 0 && aspect > 0) || width / height == aspect)
        return v;
    if (width / height < aspect) {
        const double middle = (v.left + v.right) / 2, half = height * aspect / 2;
        v.left = middle - half;
        v.right = middle + half;
    } else {
        const double middle = (v.bottom + v.top) / 2, half = width / aspect / 2;
        v.bottom = middle - half;
        v.top = middle + half;
    }
    return v;
}

ViewVolume smallWellVolume(int wellWidth, int wellHeight, int wellDepth, const TScreenRect& rect) {
    // The small well turns about its upright axis and leans 25 degrees
    // towards the viewer, so in some turn a corner of its floor lies half the
    // floor's diagonal from that axis: to a side, or towards the viewer, where
    // the lean lowers it (and raises the far top corner). A box 0 .. the
    // longer side + 2 wide cuts such corners off; this one is centred on the
    // axis and reaches past every corner by the cell of margin the straight
    // well had; above and below it keeps the straight well's bounds, grown
    // where a corner would pass them.
    const double X = wellWidth, Y = wellHeight, Z = wellDepth;
    const double reach = std::hypot(X, Z) / 2;
    const double axis = 1.5 + (X - 1) / 2;
    const double lean = kSmallWellLean * std::numbers::pi / 180;
    const double lowest = -0.5 * std::cos(lean) - reach * std::sin(lean);
    const double highest = (Y - 0.5) * std::cos(lean) + reach * std::sin(lean);
    const ViewVolume v{axis - reach - 1,
                       axis + reach + 1,
                       std::min(-2.0, lowest),
                       std::max(Y + 2, highest),
                       0.2,
                       100};
    return fitToAspect(v, aspectOf(rect));
}

// An index out of range falls back to the perspective view, so the result can index viewAdjust and
// kViewDefaults.
int shownView(const TSettings& settings) {
    return settings.viewIndex >= 0 && settings.viewIndex < viewCount ? settings.viewIndex
                                                                     : viewPerspective;
}

CameraMatrices cameraMatrices(const CameraState& camera, bool gameRunning,
                              const TSettings& settings, int wellWidth, int wellHeight,
                              int wellDepth, const TViewLayout& layout) {
    CameraMatrices m;
    // The viewing transform is part of the projection matrix, so the model-view normally stays the
    // identity.
    m.modelView = identityMatrix();
    if (!gameRunning) {
        m.viewport = layout.fullRect;
        m.projection = freeCamera(camera, layout.fovY, aspectOf(layout.fullRect), layout);
        return m;
    }
    m.viewport = layout.mainRect;
    const double X = wellWidth, Y = wellHeight, Z = wellDepth;
    const int view = shownView(settings);
    // The stored volume knows nothing of the window; it is fitted on each call, so a resize needs
    // no change to the camera state.
    const ViewVolume v = fitToAspect(volumeOf(camera), aspectOf(layout.mainRect));
    switch (camera.projectionKind) {
    case projectionFrustum:
        m.projection =
            frustumViewChain(frustumMatrix(v.left, v.right, v.bottom, v.top, v.zNear, v.zFar),
                             camera, view, settings, X, Y, Z);
        break;
    case projectionOrtho:
        m.projection =
            orthoViewChain(orthoMatrix(v.left, v.right, v.bottom, v.top, v.zNear, v.zFar), camera,
                           view, settings, X, Y, Z);
        break;
    case projectionFreeOwnFov:
        m.projection = freeCamera(camera, settings.viewAdjust[viewFollowBlock],
                                  aspectOf(layout.mainRect), layout);
        // The extra tilt goes into the model-view here, so it acts on the scene before the look-at
        // does.
        if (camera.otherSide > 0)
            m.modelView = rotationMatrix(20 * camera.otherSide, -1, 0, 0);
        break;
    default:
        m.projection = freeCamera(camera, layout.fovY, aspectOf(layout.mainRect), layout);
        break;
    }
    return m;
}

namespace {

// The listener of a rigid viewing transform (world to eye): it stands at the
// eye, faces where the eye looks (-Z of the eye) with the picture's up as its
// top, so the picture's right (+X of the eye) is its right ear.
ListenerValues listenerOfView(const Mat4& view, const Vec3& eye) {
    ListenerValues l;
    // The upper three rows of a rigid view are the eye's axes in world coordinates: row 1 is up,
    // and row 2 points backwards, hence the minus sign for forward.
    for (std::size_t i = 0; i < 3; ++i) {
        l.position[i] = static_cast<float>(eye[i]);
        l.forward[i] = static_cast<float>(-view[i * 4 + 2]);
        l.top[i] = static_cast<float>(view[i * 4 + 1]);
    }
    return l;
}

// Where a rigid transform puts its eye: the point it takes to the origin.
Vec3 eyeOf(const Mat4& view) {
    Vec3 eye{};
    // Subtracts the translation turned back by the transposed rotation, which is its inverse only
    // without scaling. A plain shift by (0, 0, -21) gives the eye (0, 0, 21).
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t k = 0; k < 3; ++k)
            eye[i] -= view[i * 4 + k] * view[12 + k];
    return eye;
}

} // namespace

ListenerValues listenerOf(const CameraState& camera, bool gameRunning, const TSettings& settings,
                          int wellWidth, int wellHeight, int wellDepth, const Vec3& previousEye) {
    const double X = wellWidth, Y = wellHeight, Z = wellDepth;
    const int view = shownView(settings);
    ListenerValues l;
    if (gameRunning && camera.projectionKind == projectionFrustum) {
        const Mat4 v = frustumViewChain(identityMatrix(), camera, view, settings, X, Y, Z);
        l = listenerOfView(v, eyeOf(v));
    } else if (gameRunning && camera.projectionKind == projectionOrtho) {
        // A box has no eye; listen from where a camera of the usual field of
        // view would frame the picture's height around the well's middle.
        const Mat4 v = orthoViewChain(identityMatrix(), camera, view, settings, X, Y, Z);
        const Vec3 eye = eyeOf(v);
        const Vec3 middle{(X - 1) / 2, (Y - 1) / 2, (Z - 1) / 2};
        double ahead = 0; // of the eye, along the picture's depth
        for (std::size_t i = 0; i < 3; ++i)
            ahead += -v[i * 4 + 2] * (middle[i] - eye[i]);
        const double halfHeight = (camera.viewVolume[3] - camera.viewVolume[2]) / 2;
        // Half of the 60 degree field of view is 30 degrees, so a half height of 10 gives a
        // distance of about 17.3.
        const double back = halfHeight / std::tan(TViewLayout{}.fovY * std::numbers::pi / 360.0);
        Vec3 at{};
        // Slides the eye along its line of sight until the well's middle is exactly that far
        // ahead.
        for (std::size_t i = 0; i < 3; ++i)
            at[i] = eye[i] - v[i * 4 + 2] * (ahead - back);
        l = listenerOfView(v, at);
    } else {
        // Up is the world's up: camUp glides towards it and starts at zero
        // on a new screen, where it would leave the listener without a side.
        Mat4 v = lookAtMatrix(camera.camEye, camera.camLook, {0, 1, 0});
        if (gameRunning && camera.projectionKind == projectionFreeOwnFov && camera.otherSide > 0)
            v = multiply(v, rotationMatrix(20 * camera.otherSide, -1, 0, 0));
        // Eye and look-at on one point turn the listener nowhere; it keeps its
        // place and the sound its last orientation.
        const bool facing = v[2] != 0 || v[6] != 0 || v[10] != 0;
        // With eye and look-at on one point the view's rotation part is all zero and eyeOf would
        // return the origin, so the camera's own eye is used. The divisor below is about 0.25, so
        // a move of 0.5 in one step gives a speed of 2.
        l = listenerOfView(v, facing ? eyeOf(v) : camera.camEye);
        // The free camera glides: its eye moves, and the listener with it.
        for (std::size_t i = 0; i < 3; ++i)
            l.velocity[i] =
                static_cast<float>((camera.camEye[i] - previousEye[i]) / (15 * 0.0166667));
    }
    // The game places its sounds at twice the cells' coordinates; the
    // listener stands in the same doubled space, which keeps every direction.
    for (float& c : l.position)
        c *= 2;
    return l;
}

} // namespace kk::presentation
