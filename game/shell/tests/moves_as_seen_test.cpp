// Moves that follow the camera, in the program's own tick: wherever the
// camera stands, Left takes the block to the left of the picture. Each case
// starts a game in one view, lets the camera settle, holds one move key and
// looks where the block's centre went through the matrices the frame is drawn
// with.
#include "program_fixture.h"

#include "kk/presentation/camera.h"
#include "kk/presentation/moves_as_seen.h"
#include "kk/rules/game_json.h"
#include "kk/shell/game_replay.h"
#include "kk/shell/record_store.h"

namespace kk::shell::test {
namespace {

constexpr int kEnter = 28;

// Where the picture shows a point: pixels from the middle of the main view,
// y upwards, and the depth (greater is farther).
struct Seen {
    double x = 0, y = 0, depth = 0;
};

Seen seenAt(const presentation::CameraMatrices& m, const presentation::Vec3& p) {
    const presentation::Mat4 t = presentation::multiply(m.projection, m.modelView);
    std::array<double, 4> clip{};
    for (std::size_t row = 0; row < 4; ++row)
        clip[row] = t[row] * p[0] + t[4 + row] * p[1] + t[8 + row] * p[2] + t[12 + row];
    EXPECT_GT(clip[3], 0) << "the block is behind the eye";
    return {clip[0] / clip[3] * m.viewport.width() / 2, clip[1] / clip[3] * m.viewport.height() / 2,
            clip[2] / clip[3]};
}

enum class UpIs { away, upThePicture };

struct FollowCase {
    const char* what;
    int view;
    double adjust;
    bool otherSide;
    UpIs up;
};

void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.what;
}

class MovesFollowTheCamera : public ProgramTest, public ::testing::WithParamInterface<FollowCase> {
protected:
    // A game in the case's view with the camera settled; the keys held the
    // whole time (the other side is a key held).
    void startInView(bool follow, std::initializer_list<int> heldAlways) {
        const FollowCase& c = GetParam();
        TSettings s = defaultSettings();
        s.optSlowShow = 0;
        s.optBonuses = 0;
        s.viewIndex = c.view;
        s.viewAdjust[static_cast<std::size_t>(c.view)] = c.adjust;
        writeSet("Cubes");
        start(s);
        program->input.options.movesFollowCamera = follow;
        held_ = heldAlways;
        tick({kEnter});
        for (int i = 0; i < 40; ++i)
            tickHolding(-1);
        ASSERT_EQ(program->screen(), presentation::Screen::playing);
    }
    void tickHolding(int key) {
        std::vector<int> keysHeld = held_;
        if (key >= 0)
            keysHeld.push_back(key);
        keys.held.fill(false);
        for (int k : keysHeld)
            keys.held[static_cast<std::size_t>(k)] = true;
        processTick(*program, keys.next());
    }
    // The block's level move as the picture showed it when the key went
    // down (the view over the block follows it, and would keep it in the
    // middle): its centre before and after, at the height it had before, so
    // that its fall does not count.
    std::pair<Seen, Seen> move(int action) {
        const rules::Game& g = program->game();
        const presentation::CameraMatrices picture = presentation::cameraMatrices(
            program->camera, true, program->settings, g.well.wellWidth, g.well.wellHeight,
            g.well.wellDepth, presentation::ComputeViewLayout(800, 600));
        const double height =
            g.currentBlock.posY +
            static_cast<double>(g.currentBlock.fallCountdown) / g.currentBlock.fallInterval;
        const Seen before = seenAt(picture, {g.currentBlock.shownX, height, g.currentBlock.shownZ});
        const int key = defaultKeyBindings()[static_cast<std::size_t>(action)];
        for (int i = 0; i < 12; ++i)
            tickHolding(key);
        for (int i = 0; i < 15; ++i)
            tickHolding(-1);
        const Seen after = seenAt(picture, {g.currentBlock.shownX, height, g.currentBlock.shownZ});
        return {before, after};
    }

    std::vector<int> held_;
};

int otherSideKeys(bool otherSide) {
    return otherSide ? defaultKeyBindings()[actionOtherSide] : -1;
}

TEST_P(MovesFollowTheCamera, LeftAndRightFollowThePictureAndUpLeadsUpOrAway) {
    const FollowCase& c = GetParam();
    constexpr double kPixels = 5; // a clear move, not a rounding
    for (int action : {actionBlockLeft, actionBlockRight, actionBlockUp, actionBlockDown}) {
        SCOPED_TRACE(kActionLabels[static_cast<std::size_t>(action)]);
        const int side = otherSideKeys(c.otherSide);
        if (side >= 0)
            startInView(true, {side});
        else
            startInView(true, {});
        const auto [before, after] = move(action);
        const double dx = after.x - before.x, dy = after.y - before.y;
        const double away = after.depth - before.depth;
        // Up leads away from the eye in the front views and up the picture
        // in the views from above.
        const bool upward = c.up == UpIs::away ? away > 0 : dy > kPixels;
        const bool downward = c.up == UpIs::away ? away < 0 : dy < -kPixels;
        const bool asSeen = action == actionBlockLeft    ? dx < -kPixels
                            : action == actionBlockRight ? dx > kPixels
                            : action == actionBlockUp
                                ? upward && std::abs(dx) < std::abs(dy) + kPixels
                                : downward && std::abs(dx) < std::abs(dy) + kPixels;
        EXPECT_TRUE(asSeen) << dx << " right, " << dy << " up, " << away << " away";
    }
}

// The views by number: 0 perspective, 1 from above, 2 parallel from above
// the front, 3 over the block, 4 parallel from the front.
INSTANTIATE_TEST_SUITE_P(
    Views, MovesFollowTheCamera,
    ::testing::Values(FollowCase{"perspective", 0, 0, false, UpIs::away},
                      FollowCase{"perspective turned half round", 0, 180, false, UpIs::away},
                      FollowCase{"perspective turned a quarter", 0, -90, false, UpIs::away},
                      FollowCase{"perspective from the other side", 0, 180, true, UpIs::away},
                      FollowCase{"from above", 1, 3, false, UpIs::upThePicture},
                      FollowCase{"from above, other side", 1, 3, true, UpIs::upThePicture},
                      FollowCase{"tilted", 2, 30, false, UpIs::away},
                      FollowCase{"tilted turned half round", 2, -150, false, UpIs::away},
                      FollowCase{"tilted turned to 60", 2, 60, false, UpIs::away},
                      FollowCase{"over the block", 3, 100, false, UpIs::upThePicture},
                      FollowCase{"front", 4, 0, false, UpIs::away},
                      FollowCase{"front turned half round", 4, 180, false, UpIs::away},
                      FollowCase{"front turned a quarter", 4, 90, true, UpIs::away}),
    caseName<FollowCase>);

// The options file beside the configuration turns the option on; without
// it the fixed axes hold: turned half round, Left is x - 1, which the picture
// shows to the right.
TEST_F(ProgramTest, TheOptionsFileTurnsTheMovesAndWithoutItTheWellsAxesHold) {
    writeSet("Cubes");
    for (const bool follow : {false, true}) {
        SCOPED_TRACE(follow ? "with the file" : "without it");
        if (follow) {
            const std::string text = "moves-follow-camera = yes\n";
            ASSERT_TRUE(replaceFileSafely(kGameOptionsFileName,
                                          std::vector<std::uint8_t>(text.begin(), text.end())));
        }
        TSettings s = defaultSettings();
        s.optSlowShow = 0;
        s.viewIndex = 0;
        s.viewAdjust[0] = 180;
        start(s);
        EXPECT_EQ(program->input.options.movesFollowCamera, follow);
        tick({kEnter});
        for (int i = 0; i < 40; ++i)
            tick();
        const int posX = program->game().currentBlock.posX;
        for (int i = 0; i < 12; ++i)
            tick({defaultKeyBindings()[actionBlockLeft]});
        if (follow)
            EXPECT_GT(program->game().currentBlock.posX, posX);
        else
            EXPECT_LT(program->game().currentBlock.posX, posX);
    }
}

// A replay records that the moves followed the camera and plays them so for
// a watcher whose own options say otherwise; without the flag the same keys
// would have played another game.
TEST_F(ProgramTest, AReplayPlaysTheMovesAsTheyFollowedTheCamera) {
    writeSet("Cubes");
    TSettings s = defaultSettings();
    s.optWellWidth = s.optWellDepth = 3;
    s.optWellHeight = 7;
    s.viewIndex = 0;
    s.viewAdjust[0] = 180;
    start(s);
    program->input.options.movesFollowCamera = true;
    tick({kEnter});
    const int left = defaultKeyBindings()[actionBlockLeft];
    const int drop = defaultKeyBindings()[actionFastDrop];
    // Each block slides to one side (the picture's left: x + 1 here) and drops.
    for (int i = 0; i < 4000 && program->screen() != presentation::Screen::gameOver; ++i)
        if (i % 40 < 20)
            tick({left});
        else if (i % 40 < 25)
            tick({drop});
        else
            tick();
    ASSERT_EQ(program->screen(), presentation::Screen::gameOver);
    const std::string played = rules::gameJson(program->game(), {}, 0);
    auto replay = readReplayFile(RecordStore("Cubes").lastReplayFile());
    ASSERT_TRUE(replay) << replay.error();
    EXPECT_EQ(replay->options, kReplayMovesFollowCamera);

    const auto playBack = [&](const Replay& r) {
        RecordingSound quiet;
        RecordingMessages said;
        Program watcher(ShellPorts{quiet, said, host}, defaultSettings(), defaultKeyBindings());
        EXPECT_TRUE(loadShellSide(watcher));
        EXPECT_FALSE(watcher.input.options.movesFollowCamera);
        EXPECT_EQ(startReplay(watcher, r), std::nullopt);
        ReplayInput input(r);
        while (!input.finished())
            processTick(watcher, input.next());
        return std::pair{replayCameOutAsRecorded(watcher, r),
                         rules::gameJson(watcher.game(), {}, 0)};
    };
    const auto [asRecorded, state] = playBack(*replay);
    EXPECT_TRUE(asRecorded);
    EXPECT_EQ(state, played);
    replay->options = 0;
    EXPECT_NE(playBack(*replay).second, played) << "the flag is what plays the moves so";
}

// The arrows that turn the block while "rotate with arrows" is held keep
// their turns, whatever the camera.
TEST(MovesAsSeen, TheArrowsThatTurnKeepTheirTurns) {
    presentation::MovesAsSeen turned;
    turned.wellAction = {actionBlockDown, actionBlockUp, actionBlockRight, actionBlockLeft};
    rules::PlayerInput in;
    in.controls.add(actionBlockLeft, true, true);
    EXPECT_TRUE(presentation::applyMovesAsSeen(in, turned).controls.held(actionBlockRight));
    EXPECT_FALSE(presentation::applyMovesAsSeen(in, turned).controls.held(actionBlockLeft));
    EXPECT_TRUE(presentation::applyMovesAsSeen(in, turned).controls.newlyPressed(actionBlockRight));
    in.controls.add(actionRotateWithArrows, true, false);
    EXPECT_EQ(presentation::applyMovesAsSeen(in, turned), in);
}

} // namespace
} // namespace kk::shell::test
