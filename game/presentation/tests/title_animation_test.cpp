/*
 * Drives the title's letters tick by tick with scripted random numbers and checks poses, colours
 * and camera goals. Letters have a target and a shown state: animateLetters updates the targets
 * from the move, turn and colour modes and lets the shown values follow. When modeTimer has
 * reached 200 a call draws random numbers to decide on a pattern change, so tests set it to 200 to
 * provoke one. sizeLetters has to come first, because the tests index the letter arrays directly.
 */
#include "kk/presentation/title_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>

namespace kk::presentation {
namespace {

// Answers from queues (then 0), counting every draw.
class ScriptedRandom final : public rules::RandomSource {
public:
    std::deque<std::int32_t> ints;
    std::deque<double> reals;
    int intDraws = 0, realDraws = 0;
    void seed(std::uint64_t) override {}
    std::int32_t Random(std::int32_t n) override {
        ++intDraws;
        if (ints.empty())
            return n > 1 ? n - 1 : 0; // never a pattern change unless asked
        const std::int32_t v = ints.front();
        ints.pop_front();
        return v;
    }
    double Random() override {
        // The draw is counted before the queue is looked at, so draws answered with the default 0
        // count too.
        ++realDraws;
        if (reals.empty())
            return 0;
        const double v = reals.front();
        reals.pop_front();
        return v;
    }
};

TEST(TitleAnimation, ResetAndTheFirstTwoHundredTicks) {
    TitleAnimation t;
    sizeLetters(t, 3);
    t.colourMode = 4;
    t.colourPhase = 17;
    ScriptedRandom random;
    // Each of the three letters takes four draws, 12 in all. For the first, 0.75 gives x = 100,
    // and the others spread over -180 to 180 degrees: 0.5 gives 0, 0.25 gives -90 and 1/3 gives
    // -60.
    random.reals = {0.75, 0.5, 0.25, 1.0 / 3, 0, 0, 0, 0, 0, 0, 0, 0};
    resetTitle(t, random);
    EXPECT_EQ(random.realDraws, 12);
    EXPECT_DOUBLE_EQ(t.letterShown[0].x, 100);
    EXPECT_DOUBLE_EQ(t.letterShown[0].angleX, 0);
    EXPECT_DOUBLE_EQ(t.letterShown[0].angleY, -90);
    EXPECT_DOUBLE_EQ(t.letterShown[0].angleZ, 120 - 180);
    EXPECT_EQ(t.colourMode, 4); // colour mode and phase survive a reset
    EXPECT_EQ(t.colourPhase, 17);
    t.colourMode = 0;

    animateLetters(t, random);
    // One tick leaves 35/36 of the starting 100, so the letter glides in rather than jumping.
    EXPECT_DOUBLE_EQ(t.letterShown[0].x, 100.0 * 35 / 36);
    EXPECT_DOUBLE_EQ(t.letterShownColour[0][1], 0.6 / 41);
    for (int i = 1; i < 200; ++i)
        animateLetters(t, random);
    // The first 200 ticks only count the timer up; the 201st call is the first to draw.
    EXPECT_EQ(random.intDraws, 0);
    EXPECT_EQ(t.modeTimer, 200);
    animateLetters(t, random);
    EXPECT_EQ(random.intDraws, 1);
}

// Whole turns are taken off and the sign is kept: 1000 - 720 = 280 and -1000 + 720 = -280. The
// letter looks the same, but does not have to spin back through the extra turns.
TEST(TitleAnimation, NewTurnPatternUnwindsTheXAngle) {
    TitleAnimation t;
    sizeLetters(t, 2);
    t.letterShown[0].angleX = t.letterTarget[0].angleX = 1000;
    t.letterShown[1].angleX = t.letterTarget[1].angleX = -1000;
    t.modeTimer = 200;
    t.turnPhase = 33;
    ScriptedRandom random;
    random.ints = {0, 0}; // turn pattern change, to pattern 0
    animateLetters(t, random);
    EXPECT_DOUBLE_EQ(t.letterShown[0].angleX, 280);
    EXPECT_DOUBLE_EQ(t.letterShown[1].angleX, -280);
    EXPECT_EQ(t.turnPhase, 0);
    // A change restarts the timer at 60, not 0, so the next draw comes sooner than after a reset.
    EXPECT_EQ(t.modeTimer, 60);
}

// Move mode 2 wins even over a turn pattern drawn in the same tick, so the forcing has to come
// after the draw.
TEST(TitleAnimation, MoveModeTwoForcesTurnModeZero) {
    TitleAnimation t;
    sizeLetters(t, 4);
    t.moveMode = 2;
    t.turnMode = 1;
    t.turnPhase = 5;
    t.modeTimer = 200;
    ScriptedRandom random;
    random.ints = {0, 3}; // a new turn pattern 3 is drawn in this very tick
    animateLetters(t, random);
    EXPECT_EQ(t.turnMode, 0);
    EXPECT_EQ(t.turnPhase, 0);
    for (const LetterPose& g : t.letterTarget)
        EXPECT_EQ(g.angleZ, 0);
    EXPECT_EQ(t.movePhase, 1);
}

TEST(TitleAnimation, MovementAndTurnTargets) {
    TitleAnimation t;
    sizeLetters(t, 3);
    ScriptedRandom random;
    t.moveMode = 3;
    t.movePhase = 0;
    t.turnMode = 2;
    t.turnPhase = 10;
    animateLetters(t, random);
    // v = 60 sin(-i/2): letter 0 is 0 -> (0, -12.5, -25); letter 2 is below -20.
    EXPECT_DOUBLE_EQ(t.letterTarget[0].y, -12.5);
    EXPECT_DOUBLE_EQ(t.letterTarget[0].z, -25);
    EXPECT_DOUBLE_EQ(t.letterTarget[2].z, -45);
    EXPECT_DOUBLE_EQ(t.letterTarget[1].angleX, 30 - 25);
    // The two phases run in opposite directions here: turn mode 2 counts down from 10 to 9 while
    // move mode 3 counts up from 0 to 1.
    EXPECT_EQ(t.turnPhase, 9);
    EXPECT_EQ(t.movePhase, 1);
}

TEST(TitleAnimation, ColourModesTwoAndFourKeepNeighboursApartAndBright) {
    for (int mode : {2, 4}) {
        TitleAnimation t;
        sizeLetters(t, 40);
        rules::SeededRandom random(mode);
        t.modeTimer = 200;
        // Drive the change through the real generator, after forcing d = 2.
        class Forced final : public rules::RandomSource {
        public:
            Forced(rules::RandomSource& r, int m) : real(r), mode_(m) {}
            void seed(std::uint64_t) override {}
            std::int32_t Random(std::int32_t n) override {
                // The answer 2 to the draw out of 25 selects a colour change, and the draw out of
                // 6 then picks the mode under test. Other draws pass through to the seeded
                // generator, so the colours vary but repeat on each run.
                if (n == 25)
                    return 2;
                if (n == 6)
                    return mode_;
                return real.Random(n);
            }
            double Random() override { return real.Random(); }
            rules::RandomSource& real;

        private:
            int mode_;
        } forced(random, mode);
        animateLetters(t, forced);
        ASSERT_EQ(t.colourMode, mode);
        // Undo the cycling step of the same tick to see the colours as drawn.
        auto c = t.letterTargetColour;
        // Mode 2 moves colours towards the first letter, so the last one is brought back to the
        // front; mode 4 is undone the other way round. Without this, the pair joined by the
        // wrap-around would be compared as neighbours.
        if (mode == 2)
            std::rotate(c.rbegin(), c.rbegin() + 1, c.rend());
        else
            std::rotate(c.begin(), c.begin() + 1, c.end());
        for (std::size_t i = 0; i < c.size(); ++i) {
            EXPECT_GE(c[i][0] + c[i][1] + c[i][2], 1);
            if (i == 0)
                continue;
            bool apart = false;
            // One channel that differs by 0.4 or more is enough to tell two neighbours apart.
            for (std::size_t k = 0; k < 3; ++k)
                apart = apart || std::fabs(c[i][k] - c[i - 1][k]) >= 0.4;
            EXPECT_TRUE(apart) << mode << " " << i;
        }
    }
}

// A shift happens at phase 0 and again at 30, not in between. Mode 4 turns red, green, blue into
// blue, red, green, and mode 2 at phase 30 shifts it back. In mode 1 the phase stands still.
TEST(TitleAnimation, ColoursCycleEveryThirtyTicks) {
    TitleAnimation t;
    sizeLetters(t, 3);
    ScriptedRandom random;
    t.letterTargetColour = {Colour{1, 0, 0}, Colour{0, 1, 0}, Colour{0, 0, 1}};
    t.colourMode = 4;
    t.colourPhase = 0;
    animateLetters(t, random);
    EXPECT_EQ(t.letterTargetColour[0], (Colour{0, 0, 1})); // towards the last letter
    EXPECT_EQ(t.letterTargetColour[1], (Colour{1, 0, 0}));
    for (int i = 1; i < 30; ++i)
        animateLetters(t, random);
    EXPECT_EQ(t.letterTargetColour[0], (Colour{0, 0, 1}));
    t.colourMode = 2;
    animateLetters(t, random);                             // phase 30
    EXPECT_EQ(t.letterTargetColour[0], (Colour{1, 0, 0})); // towards the first
    t.colourMode = 1;
    const int phase = t.colourPhase;
    animateLetters(t, random);
    EXPECT_EQ(t.colourPhase, phase);
}

TEST(TitleAnimation, OneLetterGetsTheDarkColourInModeThree) {
    TitleAnimation t;
    sizeLetters(t, 1);
    t.modeTimer = 200;
    ScriptedRandom random;
    // 2 asks for a colour change and 3 is the new mode. The first three reals are halved into the
    // dark colour, 0.2, 0.4, 0.6 giving 0.1, 0.2, 0.3; the last three belong to the light colour,
    // which a single letter does not show.
    random.ints = {2, 3};
    random.reals = {0.2, 0.4, 0.6, 0.1, 0.1, 0.1};
    animateLetters(t, random);
    EXPECT_EQ(random.realDraws, 6); // the light colour is drawn all the same
    EXPECT_EQ(t.letterTargetColour[0], (Colour{0.1, 0.2, 0.3}));
}

TEST(TitleAnimation, CameraGoals) {
    CameraState c;
    setTitleCameraGoal(c, 0, false, 0, 0, 0);
    EXPECT_EQ(c.goalEye, (Vec3{0, 0, 140}));
    EXPECT_EQ(c.goalLook, (Vec3{0, 0, 100}));
    EXPECT_EQ(c.camWeight, 40);
    // The same state is reused, so this call must replace the goals of the first. Eye and look
    // share x = 2 and y = 15, which leaves a view straight along z from 28 to 3.
    setTitleCameraGoal(c, 0, true, 5, 15, 7);
    EXPECT_EQ(c.goalEye, (Vec3{2, 15, 28}));
    EXPECT_EQ(c.goalLook, (Vec3{2, 15, 3}));
    EXPECT_EQ(c.goalUp, (Vec3{0, 1, 0}));
}

} // namespace
} // namespace kk::presentation
