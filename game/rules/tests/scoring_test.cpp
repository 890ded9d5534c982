/*
 * Calls the scoring functions directly, without running whole steps, and checks points, levels,
 * the climbing score display and the drifting tint. The tests with a running game start it through
 * the fixture and set only the fields the function reads. The test of the tint draw uses a game of
 * its own, whose generator hands out chosen numbers.
 */
#include "kk/rules/scoring.h"

#include "test_support.h"

#include <cmath>
#include <deque>

namespace kk::rules::testing {
namespace {

using ScoringTest = GameFixture;

// The k-th layer found in one check earns 50 * k * k points. Four layers give 50 + 200 + 450 + 800
// = 1500, and the text shows only the last award, 800.
TEST_F(ScoringTest, FullLayersScoreBySquaresOfTheirRankInOneCheck) {
    struct Case {
        int layers;
        std::int64_t points;
        const char* lastLine;
    };
    const Case cases[] = {{1, 50, "50 PTS!"}, {2, 250, "200 PTS!"}, {4, 1500, "800 PTS!"}};
    for (const Case& c : cases) {
        start(5, 5, 12);
        for (int k = 1; k <= c.layers; ++k)
            awardFullLayer(game, k);
        EXPECT_EQ(game.score, c.points);
        EXPECT_EQ(game.pointsText, c.lastLine);
        EXPECT_EQ(game.pointsTimer, 150);
        EXPECT_EQ(game.linesCleared, c.layers);
        EXPECT_EQ(game.linesToNextLevel, 10 - c.layers);
    }
}

// The interval reaches 5 at level 12 and stays there, as level 40 shows.
TEST(LevelTable, FallIntervalShrinksWithTheLevelDownToFive) {
    const std::pair<int, int> table[] = {{1, 130}, {2, 95}, {3, 75}, {4, 60}, {5, 49},
                                         {6, 40},  {7, 32}, {8, 26}, {9, 20}, {10, 14},
                                         {11, 10}, {12, 5}, {40, 5}};
    for (const auto& [level, interval] : table)
        EXPECT_EQ(levelFallIntervalFor(level), interval) << level;
}

TEST_F(ScoringTest, LevelUpAddsTheLevelsLayersAndAnnouncesItself) {
    settings.optStartLevel = 5;
    start(5, 5, 12);
    EXPECT_EQ(game.level, 5);
    // A level needs 9 more layers than its number: 10 for level 1, 14 for level 5, 15 for level 6.
    EXPECT_EQ(game.linesToNextLevel, 14);
    EXPECT_EQ(game.palette.levelFallInterval, 49);
    EXPECT_NEAR(game.effects.levelPhaseStep, 9.0 / 150, 1e-12);
    const auto& t = game.palette.levelTint;
    EXPECT_GE(t[0] + t[1] + t[2], 1.2f);
    game.linesToNextLevel = -2; // a surplus carries over
    levelUp(game, true);
    EXPECT_EQ(game.linesToNextLevel, -2 + 15);
    EXPECT_EQ(game.messageText, "LEVEL 06");
    EXPECT_EQ(sound.count(soundLevel), 1);
    // Twenty more levels would push the step far beyond its limit; it must stop at exactly 0.2.
    for (int i = 0; i < 20; ++i)
        levelUp(game, false);
    EXPECT_EQ(game.effects.levelPhaseStep, 0.2);
}

// Hands out the listed reals in turn, then zeros.
class ListedRandom final : public RandomSource {
public:
    explicit ListedRandom(std::deque<double> reals) : reals_(std::move(reals)) {}
    void seed(std::uint64_t) override {}
    // Whole-number draws take nothing from the list, so they cannot shift the reals meant for the
    // tint.
    std::int32_t Random(std::int32_t) override { return 0; }
    double Random() override {
        if (reals_.empty())
            return 0;
        const double v = reals_.front();
        reals_.pop_front();
        return v;
    }

private:
    std::deque<double> reals_;
};

// The first three numbers must be refused and the next three taken. The last three would end the
// drawing if the second set were refused too, and the wrong tint would then show it; the zeros
// after the list could never reach the sum.
TEST_F(ScoringTest, TheLevelTintIsDrawnAgainUntilItsExactSumReachesOnePointTwo) {
    // 0.5 + 0.5 + the float below 0.2 falls short of 1.2 by about 1e-8, yet
    // the same sum taken in single precision rounds up to 1.2f.
    const double justShort = std::nextafter(0.2f, 0.0f);
    // 0.7f + 0.3f + 0.2f lies just above 1.2.
    ListedRandom listed({0.5, 0.5, justShort, 0.7, 0.3, 0.2, 0.9, 0.9, 0.9});
    Game g{GamePorts{settings, listed, sound, shell}};
    levelUp(g, false);
    EXPECT_EQ(g.palette.levelTint, (Colour{0.7f, 0.3f, 0.2f}));
}

// The step is a power of ten that shrinks with the gap: 23456 takes two steps of 10000, three of
// 1000, four of 100, five of 10 and six of 1. Tick 0 counts as a fifth tick.
TEST_F(ScoringTest, ShownScoreClimbsInShrinkingStepsOnEveryFifthTick) {
    start(5, 5, 12);
    game.score = 23456;
    std::vector<std::int64_t> steps;
    for (std::int64_t tick = 0; game.shownScore < game.score && tick < 1000; ++tick) {
        const std::int64_t before = game.shownScore;
        stepShownScore(game, tick);
        if (tick % 5 != 0) {
            ASSERT_EQ(game.shownScore, before);
            continue;
        }
        steps.push_back(game.shownScore - before);
    }
    const std::vector<std::int64_t> expected = {
        10000, 10000, 1000, 1000, 1000, 100, 100, 100, 100, 10, 10, 10, 10, 10, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(game.shownScore, 23456);
}

// Each channel moves by 0.004 per call. From 0 towards 0.01 it passes 0.004 and 0.008 and then
// stops at the target instead of 0.012; from 1 down to 0.5 takes 125 calls, well within the 200.
TEST_F(ScoringTest, TintDriftsTowardsTheLevelTintWithoutOvershooting) {
    start(5, 5, 12);
    game.effects.tint = {0, 1, 0.5};
    game.palette.levelTint = {0.01f, 0.5f, 0.5f};
    stepTint(game);
    EXPECT_DOUBLE_EQ(game.effects.tint[0], 0.004);
    EXPECT_DOUBLE_EQ(game.effects.tint[1], 0.996);
    EXPECT_DOUBLE_EQ(game.effects.tint[2], 0.5);
    for (int i = 0; i < 200; ++i)
        stepTint(game);
    EXPECT_DOUBLE_EQ(game.effects.tint[0], 0.01f);
    EXPECT_DOUBLE_EQ(game.effects.tint[1], 0.5);
}

} // namespace
} // namespace kk::rules::testing
