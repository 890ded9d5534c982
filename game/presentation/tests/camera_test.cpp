/*
 * These tests drive the camera tick by tick with scripted held actions, then compare the view
 * settings, the smoothed camera, the listener values and the drawing matrices with numbers worked
 * out by hand. The fixture tests share one settings object, one game and one camera, and a step
 * may change both camera and settings, so what is set before a step and what after it matters.
 * Where matrices are checked in play, a step runs first and cameraMatrices is then called on the
 * stepped camera. The tests from the matrix helpers on also check the pure functions on their own,
 * without the fixture.
 */
#include "kk/presentation/camera.h"
#include "kk/rules/testing/silent_ports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace kk::presentation {
namespace {

// The tick's input with only these actions held (the camera reads nothing else).
struct HeldActions {
    rules::PlayerInput input;
    void hold(std::initializer_list<int> actions) {
        // Starting again from an empty input makes each call replace the one before, so hold({})
        // releases everything.
        input = {};
        for (int a : actions)
            input.controls.add(a, true, false);
    }
};

class CameraTest : public ::testing::Test {
protected:
    // The well is 10 x 20 x 6 here, and the tests that call cameraMatrices pass the same three
    // sizes by hand. Change both together, or the step and the matrices work on different wells.
    CameraTest() : game(rules::GamePorts{settings, random, sound, shell}) {
        game.well.wellWidth = 10;
        game.well.wellHeight = 20;
        game.well.wellDepth = 6;
    }
    // Drops the listener values that CameraStep returns; tests that check them call CameraStep
    // themselves, which counts as one more tick.
    void steps(int n, bool running = true) {
        for (int i = 0; i < n; ++i)
            CameraStep(camera, running, game, settings, actions.input);
    }

    // Members are built in the order they are declared, and game is built from settings, random,
    // sound and shell, so these four must stay above it.
    TSettings settings;
    HeldActions actions;
    rules::testing::ZeroRandom random;
    rules::testing::SilentSound sound;
    rules::testing::SilentShell shell;
    rules::Game game;
    CameraState camera;
};

// One row of the table: hold one action for a number of ticks in one view, and compare that view's
// own slot of viewAdjust. Both start and expected are values of that slot.
struct AdjustCase {
    const char* name;
    int view;
    int action;
    double start;
    int ticks;
    double expected;
};

// GoogleTest finds this overload through the type's namespace and prints the row's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const AdjustCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraAdjustTest : public CameraTest, public ::testing::WithParamInterface<AdjustCase> {};

TEST_P(CameraAdjustTest, ClampsAndSteps) {
    const AdjustCase& c = GetParam();
    settings.viewIndex = c.view;
    settings.viewAdjust[static_cast<std::size_t>(c.view)] = c.start;
    actions.hold({c.action});
    steps(c.ticks);
    // Steps of a tenth add up rounding errors, so this allows a tiny difference; exact arrival at
    // a limit has its own test below.
    EXPECT_NEAR(settings.viewAdjust[static_cast<std::size_t>(c.view)], c.expected, 1e-9);
}

// Rows come in pairs around a limit. In view 0, 59 ticks of 3 degrees give -177 and the 60th gives
// -180, where 100 ticks also end. In view 3, 14 ticks of 2 from 100 give 128 and the 15th gives
// 130, while 44 less 5 times 2 would be 34 and is held at 40. In view 1, 1.05 less 0.1 would be
// 0.95 and is held at 1. The default rows must get there in one tick, whatever the start.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraAdjustTest,
    ::testing::Values(
        AdjustCase{"PerspectiveTurnsThreeDegreesATick", 0, actionCameraLeft, 0, 59, -177},
        AdjustCase{"PerspectiveReachesHalfATurn", 0, actionCameraLeft, 0, 60, -180},
        AdjustCase{"PerspectiveStopsAtHalfATurn", 0, actionCameraLeft, 0, 100, -180},
        AdjustCase{"FrontViewStopsAtHalfATurn", 4, actionCameraRight, 170, 5, 180},
        AdjustCase{"FollowBlockWidensTwoDegreesATick", 3, actionCameraLeft, 100, 14, 128},
        AdjustCase{"FollowBlockStopsAt130", 3, actionCameraLeft, 100, 15, 130},
        AdjustCase{"FollowBlockStopsAt40", 3, actionCameraRight, 44, 5, 40},
        AdjustCase{"FromAboveRisesATenthATick", 1, actionCameraRight, 3, 10, 4},
        AdjustCase{"FromAboveStopsAt10", 1, actionCameraRight, 3, 100, 10},
        AdjustCase{"FromAboveLowersATenthATick", 1, actionCameraLeft, 1.15, 1, 1.05},
        AdjustCase{"FromAboveStopsAt1", 1, actionCameraLeft, 1.05, 1, 1},
        AdjustCase{"DefaultOfTiltedView", 2, actionCameraDefault, -77, 1, 30},
        AdjustCase{"DefaultOfFollowBlock", 3, actionCameraDefault, 40, 1, 100}),
    [](const ::testing::TestParamInfo<AdjustCase>& row) { return std::string(row.param.name); });

TEST_F(CameraTest, TopViewStopsAtExactlyTen) {
    settings.viewIndex = 1;
    actions.hold({actionCameraRight});
    double before = 0;
    // The value before the last step is kept to show that the limit was reached by an ordinary
    // step of a tenth, not by an early jump. If the slot already began at 10, before would stay 0
    // and the last check would fail.
    while (settings.viewAdjust[1] < 10) {
        before = settings.viewAdjust[1];
        steps(1);
        ASSERT_LE(settings.viewAdjust[1], 10);
    }
    EXPECT_EQ(settings.viewAdjust[1], 10);
    EXPECT_GT(before, 9.89);
}

TEST_F(CameraTest, OtherSideFadesByATenthPerTick) {
    actions.hold({actionOtherSide});
    steps(1);
    EXPECT_DOUBLE_EQ(camera.otherSide, 0.1);
    actions.hold({});
    steps(1);
    EXPECT_DOUBLE_EQ(camera.otherSide, 0);
    actions.hold({actionOtherSide});
    // Ten additions of 0.1 in double end just below 1, so the exact comparison with 1 needs
    // further ticks and a clamp; fifteen leave room for both.
    steps(15);
    EXPECT_EQ(camera.otherSide, 1);
}

TEST_F(CameraTest, ViewVolumes) {
    struct Case {
        int view;
        std::uint8_t kind;
        // The expected volume is square and centred, reaching half to each side, so one number
        // stands for four of its planes. The far plane is 1000 in each row.
        double half, zNear, effectScale;
    };
    settings.viewAdjust[1] = 4;
    for (const Case c : {Case{0, 1, 10, 10, 1}, Case{1, 1, 4.5, 4, 1}, Case{2, 2, 15, 2, 10},
                         Case{4, 2, 12, 2, 10}}) {
        settings.viewIndex = c.view;
        steps(1);
        EXPECT_EQ(camera.projectionKind, c.kind) << c.view;
        EXPECT_EQ(camera.viewVolume,
                  (std::array<double, 6>{-c.half, c.half, -c.half, c.half, c.zNear, 1000}))
            << c.view;
        EXPECT_EQ(camera.effectScale, c.effectScale);
    }
}

TEST_F(CameraTest, OverTheBlockFollowsTheBlockOrTheSpawnPoint) {
    settings.viewIndex = 3;
    game.currentBlock.shownX = 2.5;
    game.currentBlock.shownZ = 1;
    game.currentBlock.posY = 10;
    game.currentBlock.fallCountdown = 30;
    game.currentBlock.fallInterval = 120;
    game.well.spawnX = 4;
    game.well.spawnZ = 2;
    steps(1);
    // The height is 10 for the block, plus 30 / 120 = 0.25 for the part of the fall interval still
    // to run, plus 5 above it: 15.25. The look-at point lies 20 lower, and the 0.02 to either side
    // in z keeps the line of sight from being exactly vertical.
    EXPECT_EQ(camera.goalEye, (Vec3{2.5, 15.25, 1.02}));
    EXPECT_EQ(camera.goalLook, (Vec3{2.5, -4.75, 0.98}));
    EXPECT_EQ(camera.camWeight, 2);
    // Once the block is dropping, the goal leaves it for the spawn point at x 4 and z 2, and the
    // height comes from the well: 20 + 5 = 25.
    game.currentBlock.dropping = 1;
    steps(1);
    EXPECT_EQ(camera.goalEye, (Vec3{4, 25, 2.02}));
    EXPECT_EQ(camera.goalLook, (Vec3{4, 5, 1.98}));
}

TEST_F(CameraTest, OutsidePlayOnlySmoothingAndListener) {
    camera.goalEye = {12, 0, 0};
    camera.camWeight = 5;
    // Six different numbers that no view would produce, so any write to the volume outside play
    // shows up below.
    camera.viewVolume = {1, 2, 3, 4, 5, 6};
    actions.hold({actionCameraLeft, actionOtherSide});
    const ListenerValues l = CameraStep(camera, false, game, settings, actions.input);
    // Smoothing weighs the old place against the goal: from 0 towards 12 with weight 5 gives (5 *
    // 0 + 12) / 6 = 2.
    EXPECT_EQ(camera.camEye, (Vec3{2, 0, 0}));
    EXPECT_EQ(camera.camWeight, 5);
    EXPECT_EQ(settings.viewAdjust, TSettings{}.viewAdjust);
    EXPECT_EQ(camera.otherSide, 0);
    EXPECT_EQ(camera.viewVolume, (std::array<double, 6>{1, 2, 3, 4, 5, 6}));
    // In the sounds' doubled units, facing the look-at point.
    EXPECT_FLOAT_EQ(l.position[0], 4);
    // The eye moved 2 units in this tick, and 15 * 0.0166667 is about 0.25, so the expected speed
    // is about 8.
    EXPECT_FLOAT_EQ(l.velocity[0], static_cast<float>(2 / (15 * 0.0166667)));
    EXPECT_FLOAT_EQ(l.forward[0], -1);
    EXPECT_EQ(l.top, (std::array<float, 3>{0, 1, 0}));
}

// With weight 0 the old place counts for nothing, so the camera is at its goal after one tick. Eye
// and look-at point then coincide and the direction has no length; dividing by that length would
// give NaN, which never compares equal to 0.
TEST_F(CameraTest, WeightZeroJumpsAndAZeroForwardStaysZero) {
    camera.goalEye = {3, 4, 5};
    camera.goalLook = {3, 4, 5};
    const ListenerValues l = CameraStep(camera, false, game, settings, actions.input);
    EXPECT_EQ(camera.camEye, (Vec3{3, 4, 5}));
    EXPECT_EQ(l.forward, (std::array<float, 3>{0, 0, 0}));
}

TEST_F(CameraTest, NewGameAndScreenCameras) {
    // Set before both calls to show that neither of them resets the fade, while the reset does
    // clear the eye, the goal and the weight.
    camera.otherSide = 0.3;
    startGameCamera(camera);
    EXPECT_EQ(camera.camWeight, 50);
    EXPECT_EQ(camera.camEye, (Vec3{0, -110, -330}));
    EXPECT_EQ(camera.goalEye, (Vec3{0, -70, -50}));
    resetScreenCamera(camera);
    EXPECT_EQ(camera.camEye, (Vec3{0, 0, 0}));
    EXPECT_EQ(camera.goalEye, (Vec3{0, 0, 0}));
    EXPECT_EQ(camera.projectionKind, 1);
    EXPECT_EQ(camera.camWeight, 0);
    EXPECT_EQ(camera.otherSide, 0.3);
}

// Multiplies a matrix by a column vector. Matrices are stored column by column, so row r of column
// k is at k * 4 + r and a translation sits in 12 to 14. The result is not divided by its fourth
// component; callers do that where they need it.
std::array<double, 4> apply(const Mat4& m, std::array<double, 4> p) {
    std::array<double, 4> r{};
    for (std::size_t row = 0; row < 4; ++row)
        for (std::size_t k = 0; k < 4; ++k)
            r[row] += m[k * 4 + row] * p[k];
    return r;
}

TEST(CameraMatrixTest, HelpersMatchTheFixedFunctionFormulas) {
    // Perspective of 90 degrees, aspect 2: f = 1.
    const Mat4 p = perspectiveMatrix(90, 2, 1, 3);
    EXPECT_NEAR(p[0], 0.5, 1e-12);
    EXPECT_NEAR(p[5], 1, 1e-12);
    // With near 1 and far 3, the depth terms are (3 + 1) / (1 - 3) = -2 and 2 * 3 * 1 / (1 - 3) =
    // -3.
    EXPECT_NEAR(p[10], -2, 1e-12);
    EXPECT_NEAR(p[14], -3, 1e-12);
    EXPECT_EQ(p[11], -1);
    // Looking from (0, 0, 5) at the origin: a pure translation.
    const Mat4 l = lookAtMatrix({0, 0, 5}, {0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(l, translationMatrix(0, 0, -5));
    // A quarter turn about Y takes +X to -Z.
    const auto q = apply(rotationMatrix(90, 0, 1, 0), {1, 0, 0, 1});
    EXPECT_NEAR(q[0], 0, 1e-12);
    EXPECT_NEAR(q[2], -1, 1e-12);
    // The near plane's corners map to the clip cube's.
    const auto f = apply(frustumMatrix(-1, 3, -2, 2, 2, 10), {3, 2, -2, 1});
    EXPECT_NEAR(f[0] / f[3], 1, 1e-12);
    EXPECT_NEAR(f[1] / f[3], 1, 1e-12);
    EXPECT_NEAR(f[2] / f[3], -1, 1e-12);
    // The opposite corner this time, left, bottom and far, which must land on (-1, -1, 1). An
    // orthographic matrix leaves the fourth component at 1, so no division is needed.
    const auto o = apply(orthoMatrix(-1, 3, -2, 2, 2, 10), {-1, -2, -10, 1});
    EXPECT_EQ(o, (std::array<double, 4>{-1, -1, 1, 1}));
}

TEST_F(CameraTest, SideViewTurnsAboutThePointElevenUnitsBeforeTheWell) {
    TViewLayout layout = ComputeViewLayout(800, 600);
    settings.viewIndex = 0;
    // The step fills in the view volume that the matrices use; the turn is set afterwards, since
    // cameraMatrices reads it straight from the settings.
    steps(1);
    const double X = 10, Y = 20, Z = 6;
    const Mat4 frustum = frustumMatrix(-10, 10, -10, 10, 10, 1000);
    for (double turn : {0.0, 40.0, -135.0}) {
        settings.viewAdjust[0] = turn;
        const CameraMatrices m = cameraMatrices(camera, true, settings, 10, 20, 6, layout);
        EXPECT_EQ(m.viewport, layout.mainRect);
        // The turning point lands on the same clip point for every turn.
        const auto clip = apply(m.projection, {(X - 1) / 2, 0.9 * (Y - 1), (Z - 1) / 2, 1});
        // For this well the turning point is (4.5, 17.1, 2.5). Seen from the eye it must be at x
        // 0, y 17.1 - 10 = 7.1 and z -3.5 - 11 = -14.5, whatever the turn.
        const auto expected = apply(frustum, {0, 0.9 * (Y - 1) - Y / 2, -(Z + 1) / 2 - 11, 1});
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(clip[i], expected[i], 1e-9) << turn;
    }
}

TEST_F(CameraTest, OutsidePlayTheFullWindowAndTheFreeCamera) {
    TViewLayout layout = ComputeViewLayout(1000, 500);
    camera.camEye = {1, 2, 3};
    camera.camLook = {0, 0, 0};
    camera.camUp = {0, 1, 0};
    const CameraMatrices m = cameraMatrices(camera, false, settings, 5, 15, 5, layout);
    EXPECT_EQ(m.viewport, layout.fullRect);
    // Outside play the projection carries the look-at transform as well, so the model view stays
    // the identity. The aspect 2 is the window's 1000 / 500.
    EXPECT_EQ(m.projection, multiply(perspectiveMatrix(layout.fovY, 2, layout.zNear, layout.zFar),
                                     lookAtMatrix({1, 2, 3}, {0, 0, 0}, {0, 1, 0})));
    EXPECT_EQ(m.modelView, identityMatrix());
}

TEST_F(CameraTest, OverTheBlockTiltsTheModelView) {
    TViewLayout layout = ComputeViewLayout(800, 600);
    settings.viewIndex = 3;
    steps(1);
    // Set after the step, because a tick without the action held would fade it down by a tenth
    // before the matrices are made.
    camera.otherSide = 0.5;
    const CameraMatrices m = cameraMatrices(camera, true, settings, 10, 20, 6, layout);
    EXPECT_EQ(m.modelView, rotationMatrix(10, -1, 0, 0));
}

// Window position of a scene point under the matrices.
std::array<double, 2> onScreen(const CameraMatrices& m, const Vec3& p) {
    // Dividing by the fourth component gives -1 to 1 across the viewport, which is then scaled to
    // pixels from its x1 and y1 corner. Larger y means higher on the screen.
    const auto c = apply(multiply(m.projection, m.modelView), {p[0], p[1], p[2], 1});
    return {m.viewport.x1 + (c[0] / c[3] + 1) / 2 * m.viewport.width(),
            m.viewport.y1 + (c[1] / c[3] + 1) / 2 * m.viewport.height()};
}

// In every view and window a step along the listener's right ear moves a
// point of the well straight right on the screen, a step along its top
// straight up, and both by the same number of pixels: the sound follows the
// picture and cubes are square.
TEST_F(CameraTest, TheListenersRightIsThePicturesRightAndPixelsAreSquare) {
    struct Window {
        int w, h;
    };
    for (const Window win : {Window{800, 600}, Window{1280, 720}, Window{1280, 1024}})
        for (int view : {0, 1, 2, 3, 4}) {
            const TViewLayout layout = ComputeViewLayout(win.w, win.h);
            // Each window and view starts from a fresh camera, so nothing carries over from the
            // round before. The 200 ticks then bring the smoothed camera from its distant start
            // close to its goal.
            camera = CameraState{};
            startGameCamera(camera);
            settings.viewIndex = view;
            settings.viewAdjust = {25, 3, 30, 100, -50};
            steps(200);
            const ListenerValues l = CameraStep(camera, true, game, settings, actions.input);
            const CameraMatrices m = cameraMatrices(camera, true, settings, 10, 20, 6, layout);
            const auto& f = l.forward;
            const auto& u = l.top;
            // Forward cross top gives the right ear: facing (0, 0, -1) with top (0, 1, 0) it is
            // (1, 0, 0).
            const Vec3 right{f[1] * u[2] - f[2] * u[1], f[2] * u[0] - f[0] * u[2],
                             f[0] * u[1] - f[1] * u[0]};
            // A point ahead of the listener (its position is in doubled units).
            Vec3 p{};
            for (std::size_t i = 0; i < 3; ++i)
                p[i] = l.position[i] / 2 + 8 * f[i];
            const Vec3 step = {0.01, 0.01, 0.01};
            const auto at = onScreen(m, p);
            const auto r = onScreen(m, {p[0] + step[0] * right[0], p[1] + step[1] * right[1],
                                        p[2] + step[2] * right[2]});
            const auto up =
                onScreen(m, {p[0] + step[0] * u[0], p[1] + step[1] * u[1], p[2] + step[2] * u[2]});
            const std::string where = std::to_string(win.w) + "x" + std::to_string(win.h) +
                                      " view " + std::to_string(view);
            EXPECT_GT(r[0] - at[0], 0) << where;
            // Tolerances are a thousandth of the step's own length in pixels, so the check is
            // equally strict in each window and view.
            EXPECT_NEAR(r[1], at[1], 1e-3 * (r[0] - at[0])) << where;
            EXPECT_GT(up[1] - at[1], 0) << where;
            EXPECT_NEAR(up[0], at[0], 1e-3 * (up[1] - at[1])) << where;
            EXPECT_NEAR(r[0] - at[0], up[1] - at[1], 1e-3 * (up[1] - at[1])) << where;
        }
}

TEST_F(CameraTest, AnyViewIndexOutsideTheFiveShowsAndSoundsAsViewZero) {
    const TViewLayout layout = ComputeViewLayout(1280, 720);
    settings.viewIndex = 0;
    steps(3);
    // The camera moves on with every step, so each bad index must start from this same copy to be
    // comparable with view 0.
    const CameraState before = camera;
    const ListenerValues zeroListener = CameraStep(camera, true, game, settings, actions.input);
    const CameraMatrices zero = cameraMatrices(camera, true, settings, 10, 20, 6, layout);
    for (int bad : {-1, 5, 255}) {
        camera = before;
        settings.viewIndex = bad;
        const ListenerValues l = CameraStep(camera, true, game, settings, actions.input);
        const CameraMatrices m = cameraMatrices(camera, true, settings, 10, 20, 6, layout);
        EXPECT_EQ(m.projection, zero.projection) << bad;
        EXPECT_EQ(m.viewport, zero.viewport) << bad;
        EXPECT_EQ(l.position, zeroListener.position) << bad;
        EXPECT_EQ(l.forward, zeroListener.forward) << bad;
    }
}

TEST(ViewVolumeTest, FittingKeepsTheHeightOrWidensNeverCuts) {
    struct Case {
        ViewVolume in;
        double aspect;
        ViewVolume out;
    };
    const Case cases[] = {
        {{-5, 5, -5, 5, 10, 1000}, 1, {-5, 5, -5, 5, 10, 1000}}, // already square
        {{-5, 5, -5, 5, 10, 1000}, 4.0 / 3, {-20.0 / 3, 20.0 / 3, -5, 5, 10, 1000}},
        {{0, 7, -2, 17, 0.2, 100}, 0.5, {-1.25, 8.25, -2, 17, 0.2, 100}}, // about its middle
        {{0, 17, -2, 11, 0.2, 100}, 0.5, {0, 17, -12.5, 21.5, 0.2, 100}}, // narrower: taller
        {{-5, 5, -5, 5, 10, 1000}, 0, {-5, 5, -5, 5, 10, 1000}},          // no rectangle
    };
    for (const Case& c : cases) {
        // At aspect 0.5 a volume 7 wide and 19 high needs a width of 9.5, so it grows about its
        // middle 3.5 to -1.25 and 8.25. One 17 wide and 13 high would have to shrink to 6.5, so
        // its height grows to 34 about 4.5 instead, from -12.5 to 21.5.
        const ViewVolume v = fitToAspect(c.in, c.aspect);
        EXPECT_DOUBLE_EQ(v.left, c.out.left) << c.aspect;
        EXPECT_DOUBLE_EQ(v.right, c.out.right) << c.aspect;
        EXPECT_DOUBLE_EQ(v.bottom, c.out.bottom) << c.aspect;
        EXPECT_DOUBLE_EQ(v.top, c.out.top) << c.aspect;
        EXPECT_EQ(v.zNear, c.out.zNear);
        EXPECT_EQ(v.zFar, c.out.zFar);
    }
    // The small well of a 5 x 5 x 15 well at 800 x 600 (184 x 360 pixels):
    // 19 units high as before, now 19 * 184 / 360 wide about the same middle.
    const ViewVolume small = smallWellVolume(5, 15, 5, ComputeViewLayout(800, 600).smallWellRect);
    EXPECT_DOUBLE_EQ(small.bottom, -2);
    EXPECT_DOUBLE_EQ(small.top, 17);
    EXPECT_NEAR(small.right - small.left, 19.0 * 184 / 360, 1e-12);
    EXPECT_NEAR(small.left + small.right, 7, 1e-12);
}

// The small well turns once round every 360 ticks; in no turn may a corner of
// its floor or of its walls' top leave its volume, or it is cut off at the
// edge of its strip: a wide well on its diagonal, a deep narrow one side on,
// a long flat one pointing at the viewer (its near end lowered by the lean).
TEST(ViewVolumeTest, TheSmallWellHoldsItsCornersInEveryTurn) {
    struct Well {
        int width, height, depth;
    };
    for (const Well w :
         {Well{5, 15, 5}, Well{15, 20, 15}, Well{3, 20, 15}, Well{10, 20, 1}, Well{15, 7, 15}})
        for (const auto& [windowWidth, windowHeight] : {std::pair{800, 600}, {1920, 1080}}) {
            const TScreenRect rect = ComputeViewLayout(windowWidth, windowHeight).smallWellRect;
            const ViewVolume v = smallWellVolume(w.width, w.height, w.depth, rect);
            // Cell centres run from 0 to size - 1, so the turning axis is at half of that, and the
            // outer faces lie half a unit beyond: a width of 5 reaches from -0.5 to 4.5 about 2.
            const double midX = (w.width - 1) / 2.0, midZ = (w.depth - 1) / 2.0;
            // Counting over the whole turn gives one message per well and window, with the first
            // bad tick, instead of one for each corner.
            int outside = 0, firstTick = -1;
            for (int tick = 0; tick < 360; tick += 5) {
                // Each matrix is multiplied on the right, so a point meets them in reverse: it is
                // moved to the axis, turned by one degree per tick, leaned, moved back and lastly
                // set 30 units in front of the eye.
                Mat4 m = translationMatrix(1.5, 0, -30);
                for (const Mat4& next :
                     {translationMatrix(midX, 0, midZ), rotationMatrix(kSmallWellLean, 1, 0, 0),
                      rotationMatrix(tick, 0, 1, 0), translationMatrix(-midX, 0, -midZ)})
                    m = multiply(m, next);
                for (const double y : {-0.5, w.height - 0.5})
                    for (const double x : {-0.5, w.width - 0.5})
                        for (const double z : {-0.5, w.depth - 0.5}) {
                            const double ex = m[0] * x + m[4] * y + m[8] * z + m[12];
                            const double ey = m[1] * x + m[5] * y + m[9] * z + m[13];
                            const double ez = m[2] * x + m[6] * y + m[10] * z + m[14];
                            // The eye looks along negative z, so the near and far distances are
                            // compared with their signs turned.
                            const bool in = v.left <= ex && ex <= v.right && v.bottom <= ey &&
                                            ey <= v.top && -v.zFar <= ez && ez <= -v.zNear;
                            outside += !in;
                            if (!in && firstTick < 0)
                                firstTick = tick;
                        }
            }
            EXPECT_EQ(outside, 0) << w.width << " x " << w.height << " x " << w.depth << " in "
                                  << windowWidth << " x " << windowHeight << ", first at tick "
                                  << firstTick;
        }
}

} // namespace
} // namespace kk::presentation
