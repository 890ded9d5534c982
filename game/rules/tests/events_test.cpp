/*
 * Runs events and explosions on small wells laid out by hand, then reads back the cells, effects,
 * sounds and phase they leave. A test starts a well, fills chosen cells and triggers one event or
 * blast, or steps the vanishing itself. Where an event picks its cells at random, the test goes
 * through several seeds instead of relying on one draw.
 */
#include "kk/rules/events.h"

#include "kk/rules/well.h"
#include "test_support.h"

namespace kk::rules::testing {
namespace {

using EventsTest = GameFixture;

TEST_F(EventsTest, FallingBlocksAddCubesOnlyBelowTheTwoTopLayersAndDrawThemFromTheTop) {
    start(3, 3, 8);
    runEvent(game, eventFallingBlocks);
    EXPECT_GT(filledCount(), 0);
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x) {
            const TWellCell& c = game.well.cell(x, 0, z);
            if (c.filled) {
                // An added cube is stored in layer 0 but drawn at 7, the top of the 8 layers, and
                // falls from there.
                EXPECT_EQ(c.shownY, 7);
                EXPECT_LE(c.speedY, 0);
            }
        }
    EXPECT_EQ(game.gamePhase, phaseEventSettling);

    // Every column already reaches layer height - 3: nothing is added, but the
    // warning, its sound and the phase still come.
    start(3, 3, 8);
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x)
            fill(x, 5, z);
    runEvent(game, eventFallingBlocks);
    EXPECT_EQ(filledCount(), 9);
    EXPECT_EQ(game.messageText, "WARNING! FALLING BLOCKS!!");
    EXPECT_EQ(sound.count(soundEventWarning), 1);
    EXPECT_EQ(game.gamePhase, phaseEventSettling);
}

TEST_F(EventsTest, DisappearingMarksNothingOnAnEmptyWellAndASingleCubeOnce) {
    start(3, 3, 8);
    runEvent(game, eventDisappearing);
    for (const TWellCell& c : game.well.wellCells)
        EXPECT_EQ(c.vanishTimer, 0);
    EXPECT_EQ(game.messageText, "WARNING! DISAPPEARING!!");

    start(1, 3, 8);
    fill(0, 0, 1);
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        // Cleared for each seed, so a timer left by the last round cannot pass for a new mark.
        game.well.cell(0, 0, 1).vanishTimer = 0;
        random.seed(seed);
        runEvent(game, eventDisappearing);
        const TWellCell& c = game.well.cell(0, 0, 1);
        EXPECT_GE(c.vanishTimer, 21);
        EXPECT_LE(c.vanishTimer, 40);
        EXPECT_EQ(c.vanishKind, 2);
    }
}

TEST_F(EventsTest, ADisappearingCubeVanishesWithItsOwnSound) {
    start(3, 3, 8);
    fill(1, 0, 1);
    // From 2 the first vanishStep only lowers the timer to 1; the second removes the cube and
    // plays its sound.
    game.well.cell(1, 0, 1).vanishTimer = 2;
    game.well.cell(1, 0, 1).vanishKind = 2;
    vanishStep(game);
    vanishStep(game);
    EXPECT_FALSE(game.well.cell(1, 0, 1).filled);
    ASSERT_EQ(sound.count(soundPop), 1);
    // The cube's cell has x 1 but the sound comes at 2, so the position handed to the player is
    // not the bare cell index.
    EXPECT_EQ(sound.calls.back().x, 2);
}

TEST_F(EventsTest, EarthquakeDropsACubeIntoTheGapBelowAndShakesTheWell) {
    struct Case {
        int supportLayer; // -1: the column is empty down to the floor
        int expectedLayer;
    };
    // Supports in layers 0 and 1 stop the cube at 2; with -1 the filling loop below does not run
    // and the cube reaches the floor.
    for (const Case c : {Case{1, 2}, Case{-1, 0}}) {
        // A draw hits the one movable cube only now and then: try seeds until one does.
        for (std::uint64_t seed = 1; seed <= 50; ++seed) {
            start(1, 1, 8, cubeSet(), seed);
            fill(0, 5, 0);
            for (int y = 0; y <= c.supportLayer; ++y)
                fill(0, y, 0);
            runEvent(game, eventEarthquake);
            if (!game.well.cell(0, 5, 0).filled)
                break;
        }
        EXPECT_FALSE(game.well.cell(0, 5, 0).filled);
        EXPECT_TRUE(game.well.cell(0, c.expectedLayer, 0).filled);
        EXPECT_EQ(game.well.cell(0, c.expectedLayer, 0).shownY, 5); // it falls while settling
        EXPECT_EQ(game.effects.shakeAmount, 4);
        EXPECT_EQ(game.effects.shakeTimer, 60);
        EXPECT_EQ(game.gamePhase, phaseEventSettling);
    }
}

TEST_F(EventsTest, BombEventsReplaceOnlyTheNextBlock) {
    start(5, 5, 10);
    const std::int32_t fallingX = game.currentBlock.posX;
    runEvent(game, eventBigBomb);
    EXPECT_EQ(game.nextBlock.kind, kindBigBomb);
    EXPECT_EQ(game.currentBlock.kind, kindOrdinary);
    EXPECT_EQ(game.currentBlock.posX, fallingX);
    EXPECT_EQ(game.gamePhase, phaseFalling);
    // No warning is raised while the bomb is still only the next block.
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(EventsTest, ABigBombOnTheFloorClearsThreeLayersAndThrowsTheNextTwoUp) {
    start(3, 3, 7);
    for (int y = 0; y < 5; ++y)
        fillLayer(y);
    explode(game, 1, 0, 1, 2);
    // Of 45 cubes the blast removes layers 0 to 2, 27 in all, which leaves the 18 of layers 3 and
    // 4.
    EXPECT_EQ(filledCount(), 18);
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x) {
            EXPECT_FALSE(game.well.cell(x, 2, z).filled);
            for (int y : {3, 4}) {
                const TWellCell& c = game.well.cell(x, y, z);
                // The thrown cubes keep their cells; only the speed and the drawn height point
                // upwards.
                EXPECT_GT(c.speedY, 0);
                EXPECT_GT(c.shownY, y);
            }
        }
    EXPECT_EQ(game.effects.shakeAmount, 2);
    EXPECT_EQ(game.effects.shakeTimer, 10);
    EXPECT_EQ(sound.count(soundBomb), 1);
    int fire = 0;
    for (const TParticle& p : game.particles)
        fire += p.alive && p.texture == textureFire;
    EXPECT_GE(fire, 21);
    EXPECT_LE(fire, 30);
}

TEST_F(EventsTest, ExplosionPushesCubesBelowItDownwards) {
    start(3, 3, 10);
    fill(1, 1, 1);
    explode(game, 1, 4, 1, 1);
    const TWellCell& c = game.well.cell(1, 1, 1);
    // distance 3: e = (6 - 3) / 10
    EXPECT_DOUBLE_EQ(c.speedY, -0.3);
    // The drawn height also moves at once, by 0.06, a fifth of the speed.
    EXPECT_DOUBLE_EQ(c.shownY, 1 - 0.06);
}

TEST_F(EventsTest, WithBonusesOffNoEventOrBombEverComes) {
    start(5, 5, 12, cubeSet(), 3);
    for (int i = 0; i < 20000 && shell.gameOvers == 0; ++i) {
        tick({actionFastDrop});
        // Clears the previous state as well, so fast drop counts as newly pressed in every tick
        // and each block can be dropped. The loop ends early when the well has filled up.
        actions.releaseAll();
        ASSERT_NE(game.gamePhase, phaseEventSettling);
        ASSERT_EQ(game.nextBlock.kind, kindOrdinary);
    }
}

} // namespace
} // namespace kk::rules::testing
