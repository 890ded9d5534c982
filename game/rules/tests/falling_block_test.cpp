#include "kk/rules/falling_block.h"

#include "kk/rules/well.h"
#include "test_support.h"

#include <cmath>

namespace kk::rules::testing {
namespace {

using FallingBlockTest = GameFixture;

// An L in the x-y plane plus one cube behind: no two cells map alike.
Tkloc asymmetric() {
    return makeShape(3, 2, 2, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 0, 1}}, {1, 0, 0});
}

std::vector<std::array<int, 3>> filledCells(const Tkloc& b) {
    std::vector<std::array<int, 3>> out;
    for (int z = 0; z < b.sizeZ; ++z)
        for (int y = 0; y < b.sizeY; ++y)
            for (int x = 0; x < b.sizeX; ++x)
                if (b.cell(x, y, z).filled)
                    out.push_back({x, y, z});
    return out;
}

TEST(TurnBlock, EachTurnMovesCellsAndCentreAsItsRuleSays) {
    struct Case {
        int turn;
        std::array<int, 3> size;
        std::array<int, 3> placeOfX2Y0Z1; // where the cube (2, 0, 1) goes
        std::array<int, 3> centre;        // where the centre (1, 0, 0) goes
    };
    const Case cases[] = {
        {1, {3, 2, 2}, {2, 1, 1}, {1, 0, 1}}, {2, {3, 2, 2}, {2, 0, 0}, {1, 1, 0}},
        {3, {2, 2, 3}, {0, 0, 2}, {1, 0, 1}}, {4, {2, 2, 3}, {1, 0, 0}, {0, 0, 1}},
        {5, {2, 3, 2}, {0, 0, 1}, {0, 1, 0}}, {6, {2, 3, 2}, {1, 2, 1}, {1, 1, 0}},
        {7, {3, 2, 2}, {0, 0, 1}, {1, 0, 0}}, {8, {3, 2, 2}, {2, 1, 1}, {1, 1, 0}},
        {9, {3, 2, 2}, {2, 0, 0}, {1, 0, 1}},
    };
    Tkloc b = asymmetric();
    b.cell(2, 0, 1).colour = 7;
    for (const Case& c : cases) {
        Tkloc t;
        turnBlock(b, c.turn, t);
        EXPECT_EQ((std::array<int, 3>{t.sizeX, t.sizeY, t.sizeZ}), c.size) << c.turn;
        EXPECT_EQ(t.cell(c.placeOfX2Y0Z1[0], c.placeOfX2Y0Z1[1], c.placeOfX2Y0Z1[2]).colour, 7)
            << c.turn;
        EXPECT_EQ((std::array<int, 3>{t.centreX, t.centreY, t.centreZ}), c.centre) << c.turn;
        EXPECT_EQ(filledCells(t).size(), 5u);
    }
    // The even turns undo the odd ones.
    for (int turn : {1, 3, 5}) {
        Tkloc once, back;
        turnBlock(b, turn, once);
        turnBlock(once, turn + 1, back);
        EXPECT_EQ(filledCells(back), filledCells(b)) << turn;
        EXPECT_EQ(back.centreX, b.centreX);
        EXPECT_EQ(back.centreY, b.centreY);
    }
}

TEST_F(FallingBlockTest, OneMoveDirectionPerTickInPriorityOrder) {
    struct Case {
        std::initializer_list<Action> held;
        int dx, dz;
    };
    const Case cases[] = {
        {{actionBlockLeft, actionBlockRight}, -1, 0}, // left beats right
        {{actionBlockUp, actionBlockLeft}, 0, -1},    // up beats left
        {{actionBlockDown, actionBlockRight}, 0, 1},
        {{actionBlockRight}, 1, 0},
        // with rotate-with-arrows held the arrows never move
        {{actionRotateWithArrows, actionBlockLeft}, 0, 0},
    };
    for (const Case& c : cases) {
        start(7, 7, 12);
        actions.releaseAll();
        const int x = game.currentBlock.posX, z = game.currentBlock.posZ;
        tick(c.held);
        EXPECT_EQ(game.currentBlock.posX - x, c.dx);
        EXPECT_EQ(game.currentBlock.posZ - z, c.dz);
    }
}

TEST_F(FallingBlockTest, WithRotateWithArrowsTheArrowsTurnInsteadOfMoving) {
    start(7, 7, 12);
    placeBlock(makeShape(2, 1, 1, {{0, 0, 0}, {1, 0, 0}}), 3, 8, 3);
    tick({actionRotateWithArrows, actionBlockLeft}); // left pressed: turn 4, about the vertical
    const Tkloc& b = game.currentBlock;
    EXPECT_EQ(b.posX, 3);
    EXPECT_EQ(b.sizeX, 1);
    EXPECT_EQ(b.sizeZ, 2);
    EXPECT_EQ(b.turnAxis, 1);
    EXPECT_EQ(b.turnAngle, -90 + 15); // the animation already eased one step
    EXPECT_EQ(sound.count(soundTurn), 1);
    tick({actionRotateWithArrows, actionBlockLeft}); // held, not newly pressed: nothing more
    EXPECT_EQ(sound.count(soundTurn), 1);
    EXPECT_EQ(b.turnAngle, -60);
}

TEST_F(FallingBlockTest, LaterTurnKeysOverrideEarlierOnes) {
    start(7, 7, 12);
    placeBlock(makeShape(2, 1, 1, {{0, 0, 0}, {1, 0, 0}}), 3, 8, 3);
    tick({actionRotateXLeft,
          actionRotateZRight}); // turn 3 (vertical), then turn 6 (z direction) wins
    EXPECT_EQ(game.currentBlock.turnAxis, 2);
    EXPECT_EQ(game.currentBlock.sizeY, 2);
}

TEST_F(FallingBlockTest, HoldingRightGlidesFromCellToCellAndStopsExactlyOnRelease) {
    start(15, 3, 12);
    placeBlock(makeShape(1, 1, 1, {{0, 0, 0}}), 1, 10, 1);
    Tkloc& b = game.currentBlock;
    tick({actionBlockRight});
    EXPECT_EQ(b.posX, 2);
    EXPECT_NEAR(b.speedX, 0.02, 1e-12);
    tick({actionBlockRight});
    EXPECT_NEAR(b.speedX, 0.04, 1e-12);
    for (int i = 0; i < 30; ++i) {
        tick({actionBlockRight});
        // It steps on once the drawn block is within half a cell of it.
        ASSERT_LE(b.posX - b.shownX, 1.5);
    }
    EXPECT_GT(b.posX, 4);
    for (int i = 0; i < 40; ++i)
        tick();
    EXPECT_EQ(b.shownX, b.posX);
    EXPECT_EQ(b.speedX, 0);
}

TEST_F(FallingBlockTest, ReversingWhileSlidingDropsTheSpeedToZeroFirst) {
    start(15, 3, 12);
    placeBlock(makeShape(1, 1, 1, {{0, 0, 0}}), 7, 10, 1);
    Tkloc& b = game.currentBlock;
    for (int i = 0; i < 8; ++i)
        tick({actionBlockLeft});
    ASSERT_LT(b.speedX, -0.1);
    tick({actionBlockRight});
    // The slide starts again from rest: one step of 0.02 this tick.
    EXPECT_NEAR(std::abs(b.speedX), 0.02, 1e-12);
}

TEST_F(FallingBlockTest, ATurnOutsideTheWallIsShiftedBackButACubeInTheWayRefusesIt) {
    start(5, 5, 10);
    const Tkloc upright = makeShape(1, 3, 1, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, {0, 1, 0});
    placeBlock(upright, 0, 5, 2);
    tick({actionRotateZLeft}); // turn 5: lies along x with the centre in the middle
    EXPECT_EQ(game.currentBlock.sizeX, 3);
    EXPECT_EQ(game.currentBlock.posX, 1);
    EXPECT_EQ(game.currentBlock.shownX, 1);

    start(5, 5, 10);
    placeBlock(upright, 2, 5, 2);
    fill(1, 5, 2);
    tick({actionRotateZLeft});
    EXPECT_EQ(game.currentBlock.sizeY, 3);
    EXPECT_EQ(game.currentBlock.posX, 2);
    EXPECT_EQ(sound.count(soundTurn), 0);
}

TEST_F(FallingBlockTest, FastDropKeepsTheShareOfTheWaitAndScoresEachLayer) {
    start(5, 5, 15);
    placeBlock(makeShape(1, 1, 1, {{0, 0, 0}}), 2, 10, 2);
    Tkloc& b = game.currentBlock;
    ASSERT_EQ(b.fallInterval, 130);
    b.fallCountdown = 65;
    tick({actionFastDrop});
    EXPECT_EQ(b.fallInterval, 3);
    EXPECT_EQ(b.fallCountdown, 2 - 1); // round(1.5) = 2, then one tick of the fall
    EXPECT_TRUE(b.dropping);
    EXPECT_EQ(sound.count(soundFastDrop), 1);
    // Ten layers down to the floor, then the landing.
    for (int i = 0; i < 40 && game.gamePhase == phaseFalling; ++i)
        tick();
    EXPECT_EQ(game.score, 10);
    EXPECT_TRUE(game.well.cell(2, 0, 2).filled);
    ASSERT_EQ(sound.count(soundLanding), 1);
    EXPECT_EQ(sound.calls.back().frequency, 27000);
}

TEST_F(FallingBlockTest, SpeedUpKeyFallsAtFiveTicksPerLayerWhileHeld) {
    start(5, 5, 15);
    placeBlock(makeShape(1, 1, 1, {{0, 0, 0}}), 2, 10, 2);
    Tkloc& b = game.currentBlock;
    b.fallCountdown = 26; // a fifth of 130 left
    tick({actionSpeedUp});
    EXPECT_EQ(b.fallInterval, 5);
    EXPECT_EQ(b.fallCountdown, 0 + 5); // round(1) - 1 = 0: fell a layer at once
    EXPECT_EQ(b.posY, 9);
    tick();
    EXPECT_EQ(b.fallInterval, 130);
    EXPECT_EQ(b.fallCountdown, 130 - 1);
}

TEST_F(FallingBlockTest, ABlockEnteringOverAFilledTopLayerEndsTheGame) {
    start(5, 5, 10);
    fill(2, 9, 2);
    advanceBlocks(game, kindOrdinary);
    EXPECT_TRUE(game.gameOverRaised);
}

TEST_F(FallingBlockTest, TheNextBlockWaitsAboveTheMiddleInAnOrientationThatFits) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        start(4, 3, 10, flatFourSet(), seed);
        const Tkloc& n = game.nextBlock;
        for (int z = 0; z < n.sizeZ; ++z)
            for (int y = 0; y < n.sizeY; ++y)
                for (int x = 0; x < n.sizeX; ++x) {
                    if (!n.cell(x, y, z).filled)
                        continue;
                    const CellPos p = blockCellPos(n, x, y, z);
                    ASSERT_TRUE(game.well.insideFloor(p.X, p.Z)) << seed;
                    ASSERT_GE(p.Y, 0);
                }
        EXPECT_EQ(n.cell(n.centreX, n.centreY, n.centreZ).isCentre, 1);
        EXPECT_EQ(n.fallCountdown, 130);
    }
}

// A solid 4 x 3 x 1 slab, and a 1 x 3 floor that holds it only standing on end
// with its height along z.
Tkloc fullSlab() {
    Tkloc slab = makeShape(4, 3, 1, {}, {0, 0, 0});
    for (TBlockCell& c : slab.cells)
        c.filled = 1;
    return slab;
}

void useOneByThreeWell(TSettings& settings) {
    settings.optWellWidth = 1;
    settings.optWellDepth = 3;
    settings.optWellHeight = 12;
}

TEST_F(FallingBlockTest, ABlockNeedingTwoQuarterTurnsToFitIsStillBroughtIn) {
    // 4 wide, 3 high, 1 deep: the floor 1 x 3 holds it only standing 4 high
    // with its height along z, which no single turn or mirror reaches.
    const Tkloc slab = fullSlab();
    useOneByThreeWell(settings);
    ASSERT_EQ(startGame(game, makeSet({slab}), 5), StartResult::Started);
    EXPECT_EQ(game.currentBlock.sizeX, 1);
    EXPECT_EQ(game.currentBlock.sizeZ, 3);
    EXPECT_EQ(game.currentBlock.sizeY, 4);
}

TEST_F(FallingBlockTest, ABlockNoSingleTurnFitsIsRedrawnWhileTheSetHasOneThatFits) {
    // The slab of the test above next to a cube: a candidate round for the
    // slab always fails, so a new block is drawn until it is the cube.
    const Tkloc slab = fullSlab();
    useOneByThreeWell(settings);
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        ASSERT_EQ(startGame(game, makeSet({slab, makeShape(1, 1, 1, {{0, 0, 0}})}), seed),
                  StartResult::Started);
        for (int i = 0; i < 40; ++i) {
            ASSERT_EQ(filledCells(game.nextBlock).size(), 1u) << seed << " " << i;
            advanceBlocks(game, kindOrdinary);
        }
    }
}

TEST_F(FallingBlockTest, ABombLandsExplodesAndTheNextBlockEntersInTheSameTick) {
    start(5, 5, 10);
    fillLayer(0, {{2, 2}});
    advanceBlocks(game, kindBomb);     // the next block becomes a bomb
    advanceBlocks(game, kindOrdinary); // and falls
    ASSERT_EQ(game.currentBlock.kind, kindBomb);
    EXPECT_EQ(shell.messages.back(), "WARNING! A BOMB!");
    placeBlock(makeShape(1, 1, 1, {{0, 0, 0}}), 2, 0, 2);
    game.currentBlock.kind = kindBomb;
    game.currentBlock.fallCountdown = 1;
    tick();
    EXPECT_EQ(game.currentBlock.kind, kindOrdinary);
    EXPECT_EQ(game.gamePhase, phaseCheckLayers);
    EXPECT_EQ(sound.count(soundBomb), 1);
    EXPECT_EQ(filledCount(), 24 - 8); // the 3 x 3 around the bomb cleared
    EXPECT_FALSE(game.well.cell(2, 0, 2).filled);
    EXPECT_EQ(game.effects.shakeAmount, 1);
}

} // namespace
} // namespace kk::rules::testing
