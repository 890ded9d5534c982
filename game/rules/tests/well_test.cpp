#include "kk/rules/well.h"

#include "kk/rules/scoring.h"
#include "test_support.h"

#include <cmath>

namespace kk::rules::testing {
namespace {

using WellTest = GameFixture;

// With a filling of 3, cubes may appear only in layers 0 to 2. The opacity range drops by 0.1 per
// layer, so layer 2 starts within -0.2 to 0.2 and tends to become visible after layer 0.
TEST_F(WellTest, PrefilledLayersHoldAboutHalfTheirCellsAndFadeInFromTheBottom) {
    settings.optWellFilling = 3;
    int filled = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        start(3, 3, 7, cubeSet(), seed);
        for (int z = 0; z < 3; ++z)
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 3; ++x) {
                    const TWellCell& c = game.well.cell(x, y, z);
                    if (!c.filled)
                        continue;
                    ASSERT_LT(y, 3);
                    ++filled;
                    EXPECT_GE(c.opacity, -y / 10.0);
                    EXPECT_LT(c.opacity, 0.4 - y / 10.0);
                    EXPECT_EQ(c.shownY, y);
                    EXPECT_EQ(c.angleA % 90, 0);
                    EXPECT_LT(c.colour, 8);
                }
    }
    // 20 games x 27 cells, each a cube with probability 1/2.
    EXPECT_GT(filled, 200);
    // The mean is 270 cubes with a standard deviation near 11.6, so both limits lie about six
    // deviations away.
    EXPECT_LT(filled, 340);
}

TEST_F(WellTest, LayerColoursStayApartAsDrawn) {
    start(5, 5, 20);
    const auto& colours = game.palette.layerColours;
    // One entry more than the well's 20 layers.
    ASSERT_EQ(colours.size(), 21u);
    // Two colours are near only if all three channels differ by less than d; a single distant
    // channel is enough to keep them apart.
    auto within = [](const TLayerColour& a, const TLayerColour& b, double d) {
        for (int k = 0; k < 3; ++k)
            if (std::abs(a.base[k] - b.base[k]) >= d)
                return false;
        return true;
    };
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const TLayerColour& c = colours[i];
        EXPECT_FALSE(c.base[0] < 0.3 && c.base[1] < 0.3 && c.base[2] < 0.3);
        for (int k = 0; k < 3; ++k)
            EXPECT_GE(c.base[k], 0.2);
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(within(c, colours[j], 0.2)) << i << " vs " << j;
        }
        // Neighbouring layers must meet the stricter distance of 0.4, other pairs only 0.2.
        if (i > 0) {
            EXPECT_FALSE(within(c, colours[i - 1], 0.4)) << i;
        }
    }
}

// Hands out the given reals in turn (then zeros); integers are always 0.
class QueuedRandom final : public RandomSource {
public:
    explicit QueuedRandom(std::vector<double> reals) : reals_(std::move(reals)) {}
    void seed(std::uint64_t) override {}
    std::int32_t Random(std::int32_t) override { return 0; }
    // The zeros given after the list runs out do not advance next_, so used() counts only queued
    // values.
    double Random() override { return next_ < reals_.size() ? reals_[next_++] : 0; }
    std::size_t used() const { return next_; }

private:
    std::vector<double> reals_;
    std::size_t next_ = 0;
};

TEST_F(WellTest, ALayerColourIsRedrawnNearItsNeighbourAndLightensWithinCaps) {
    // Channels come out as 0.2 + 0.8 u.
    auto u = [](double channel) { return (channel - 0.2) / 0.8; };
    QueuedRandom queued({u(0.2), u(0.3), u(0.5),    // entry 0
                         u(0.3), u(0.4), u(0.6),    // entry 1: too near entry 0, again
                         u(0.25), u(0.25), u(0.95), // blue is far from entry 0: kept
                         u(0.9), u(0.9), u(0.9)});
    Game g{GamePorts{settings, queued, sound, shell}};
    g.palette.layerColours.assign(2, TLayerColour{});
    drawLayerColour(g, 0, false);
    drawLayerColour(g, 1, false);
    EXPECT_EQ(queued.used(), 9u);
    const TLayerColour& first = g.palette.layerColours[0];
    const Colour light{0.8, 1.0, 1.0}, bright{0.65, 0.78, 1.0};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(first.light[k], light[k], 1e-12) << k;
        EXPECT_NEAR(first.bright[k], bright[k], 1e-12) << k;
    }
    EXPECT_NEAR(g.palette.layerColours[1].base[2], 0.95, 1e-12);
}

TEST_F(WellTest, CollisionTestMarksWallsFloorAndCubesButNotTheSkyAboveTheWell) {
    start(3, 3, 7);
    for (int y = 0; y < 7; ++y)
        fill(1, y, 1); // a full column
    struct Case {
        int x, y, z;
        bool blocked;
    };
    // The column's top cube is in layer 6, so y 7 and 9 over the same column are free, while the
    // walls and the floor block just outside the grid.
    const Case cases[] = {
        {-1, 3, 1, true}, {3, 3, 1, true},  {1, 3, -1, true}, {1, 3, 3, true},  {0, -1, 0, true},
        {1, 6, 1, true},  {0, 0, 0, false}, {1, 7, 1, false}, {1, 9, 1, false}, {2, 6, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blockCellBlocked(game, c.x, c.y, c.z), c.blocked)
            << c.x << "," << c.y << "," << c.z;
}

TEST_F(WellTest, BlockRestsOnTheFloorOrOnACubeButNotWhileAboveTheWell) {
    start(3, 3, 7);
    fill(0, 6, 0);
    const Tkloc bar = makeShape(2, 1, 1, {{0, 0, 0}, {1, 0, 0}});
    struct Case {
        int x, y, z;
        bool rests;
    };
    const Case cases[] = {
        {1, 0, 1, true},  // on the floor
        {1, 3, 1, false}, // mid-air
        {0, 7, 0, true},  // on the cube of the top layer
        {1, 7, 0, false}, // beside it: x 1 and 2 are clear
        {0, 8, 0, false}, // a layer above the top: not yet resting
    };
    // placeBlock leaves the grid alone, so the cases share the one cube at (0, 6, 0) and do not
    // affect each other.
    for (const Case& c : cases) {
        placeBlock(bar, c.x, c.y, c.z);
        EXPECT_EQ(blockRestsOnWell(game, game.currentBlock), c.rests) << c.x << "," << c.y;
    }
}

TEST_F(WellTest, FixingABlockThatSticksOutRaisesGameOverOnceAndWritesTheRest) {
    start(3, 3, 7);
    // A column of three: the top two cubes stand above the well.
    const Tkloc column = makeShape(1, 3, 1, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
    placeBlock(column, 2, 6, 2);
    game.well.cell(2, 6, 2).vanishAge = 33; // left over from a cube that vanished
    fixBlockInWell(game, game.currentBlock);
    EXPECT_TRUE(game.gameOverRaised);
    // The shell hears of it once, when the step that ended the game is done.
    EXPECT_EQ(shell.gameOvers, 0);
    game.tellGameOver();
    game.tellGameOver();
    EXPECT_EQ(shell.gameOvers, 1);
    const TWellCell& c = game.well.cell(2, 6, 2);
    EXPECT_TRUE(c.filled);
    EXPECT_EQ(c.opacity, 0);
    EXPECT_EQ(c.vanishAge, 0);
    EXPECT_EQ(filledCount(), 1);
}

// Lets the play step check the layers and run the vanishing phase until the
// full layers are removed; returns the ticks spent vanishing.
int clearLayers(GameFixture& f) {
    // Setting the phase by hand skips the fall of a block. The first tick does the check and is
    // not counted; the limit of 100 keeps a phase that never ends from hanging the test.
    f.game.gamePhase = phaseCheckLayers;
    f.tick();
    int ticks = 0;
    while (f.game.gamePhase == phaseVanishing && ticks < 100) {
        f.tick();
        ++ticks;
    }
    return ticks;
}

TEST_F(WellTest, FullLayersVanishThenTheLayersAboveComeDown) {
    start(5, 5, 10);
    fillLayer(0);
    fillLayer(1, {{0, 0}});
    fillLayer(2);
    // Layers 0 and 2 are full. Layer 1 has one removed layer beneath it and drops to 0; this cube
    // has two and drops from 3 to 1. Its colour 5 lets the test recognise it after the move.
    fill(4, 3, 4, 5);
    const int ticks = clearLayers(*this);
    // 21..40 ticks of vanishing, then one tick that removes the layers.
    EXPECT_GE(ticks, 22);
    EXPECT_LE(ticks, 41);
    EXPECT_EQ(game.gamePhase, phaseSettling);
    EXPECT_EQ(game.score, 50 + 200);
    EXPECT_EQ(shell.points.back(), "200 PTS!");
    EXPECT_EQ(sound.count(soundLayersFull), 1);
    EXPECT_EQ(filledCount(), 24 + 1);
    EXPECT_FALSE(game.well.cell(0, 0, 0).filled); // the old layer 1 with its hole
    EXPECT_TRUE(game.well.cell(1, 0, 0).filled);
    const TWellCell& moved = game.well.cell(4, 1, 4); // the old layer 3
    EXPECT_TRUE(moved.filled);
    EXPECT_EQ(moved.colour, 5);
    EXPECT_EQ(moved.shownY, 3); // drawn where it was; it slides down while settling
    for (int y = 2; y < 10; ++y)
        EXPECT_FALSE(game.well.layerOccupied[y]) << y;
    EXPECT_EQ(game.linesCleared, 2);
    // Every vanished cube burst into debris.
    int alive = 0;
    for (const TParticle& p : game.particles)
        alive += p.alive;
    // The 50 vanished cubes are enough to use up the whole particle pool.
    EXPECT_EQ(alive, kParticleCount);
}

TEST_F(WellTest, EmptyingTheWellByClearingLayersGivesTheBonusOnce) {
    start(5, 5, 10);
    fillLayer(0);
    fillLayer(1);
    clearLayers(*this);
    EXPECT_EQ(filledCount(), 0);
    // Both layers go in one clearing, so the 250 is added once; a bonus for each layer would give
    // 750.
    EXPECT_EQ(game.score, 50 + 200 + 250);
    EXPECT_EQ(shell.messages, std::vector<std::string>{"THE WELL IS EMPTY!! BONUS 250 PTS."});
    ASSERT_EQ(sound.count(soundLevel), 1);
    EXPECT_EQ(sound.calls.back().frequency, 32000);
    EXPECT_FALSE(sound.calls.back().positioned);
}

TEST_F(WellTest, LevelColouringMovesLayerColoursDownWithTheirLayers) {
    settings.optLevelColouring = 1;
    start(3, 3, 8);
    fillLayer(1);
    // Copied before clearing, which overwrites the palette. Removing layer 1 moves entry 2 to 1
    // and entry 7 to 6, and entry 7 must then hold a different colour.
    const TLayerColour above = game.palette.layerColours[2];
    const TLayerColour belowTop = game.palette.layerColours[7];
    clearLayers(*this);
    EXPECT_EQ(game.palette.layerColours[1].base, above.base);
    EXPECT_EQ(game.palette.layerColours[6].base, belowTop.base);
    EXPECT_NE(game.palette.layerColours[7].base, belowTop.base);
}

TEST_F(WellTest, ACubeThrownUpRisesSlowerAndSlowerThenFallsBackWithAnImpact) {
    start(3, 3, 7);
    fill(1, 2, 1, 3);
    TWellCell& c = game.well.cell(1, 2, 1);
    // The cube belongs at height 2 and is drawn slightly above it, moving up. Each step takes 0.02
    // off its speed, giving 0.38 and then 0.36, until it turns and falls back.
    c.shownY = 2.08;
    c.speedY = 0.4;
    ASSERT_TRUE(settleStep(game));
    EXPECT_NEAR(c.speedY, 0.38, 1e-12);
    ASSERT_TRUE(settleStep(game));
    EXPECT_NEAR(c.speedY, 0.36, 1e-12);
    int ticks = 2;
    // settleStep returns false once nothing moves any more; the limit ends the loop if a cube
    // never comes to rest.
    while (settleStep(game) && ticks < 200)
        ++ticks;
    EXPECT_EQ(c.shownY, 2);
    EXPECT_EQ(c.speedY, 0);
    ASSERT_EQ(sound.count(soundLanding), 1);
    const SoundCall& s = sound.calls.back();
    EXPECT_TRUE(s.positioned);
    EXPECT_EQ(s.y, 4);
    EXPECT_GT(game.effects.shakeAmount, 0);
    EXPECT_LE(game.effects.shakeAmount, 1.5);
    EXPECT_EQ(game.effects.shakeTimer, 1);
    EXPECT_FALSE(settleStep(game));
}

TEST_F(WellTest, ImpactsCapTheShakeAndSoundOnlyTheFirstFivePerTick) {
    start(5, 5, 10);
    fillLayer(0);
    // A step changes the speed to -0.32, which carries a cube from 0.05 past its place at 0. All
    // 25 cubes therefore land in the same tick, but only five are heard.
    for (TWellCell& c : game.well.wellCells)
        if (c.filled) {
            c.shownY = 0.05;
            c.speedY = -0.3;
        }
    // Starts above both caps, so the step has to bring the shake down to 1.5 and the timer to 20.
    game.effects.shakeAmount = 4;
    game.effects.shakeTimer = 60;
    settleStep(game);
    EXPECT_EQ(game.effects.shakeAmount, 1.5);
    EXPECT_EQ(game.effects.shakeTimer, 20);
    ASSERT_EQ(sound.count(soundLanding), 5);
    // s = 0.32: 25000 - 3200 - 0 = 21800.
    EXPECT_EQ(sound.calls[0].frequency, 21800);
}

TEST_F(WellTest, FadeInClimbsBy008AndStopsAtExactlyOne) {
    start(3, 3, 7);
    fill(0, 0, 0);
    TWellCell& c = game.well.cell(0, 0, 0);
    c.opacity = -0.1;
    fadeInStep(game);
    EXPECT_NEAR(c.opacity, -0.02, 1e-12);
    // From -0.02, twelve steps reach 0.94 and the thirteenth would give 1.02, so the remaining
    // steps prove that the value is held at exactly 1.
    for (int i = 0; i < 20; ++i)
        fadeInStep(game);
    EXPECT_EQ(c.opacity, 1.0);
}

TEST_F(WellTest, ProjectionsCountTheGridAndTheBlockAndFindLandingLayersAndHoles) {
    start(3, 3, 8);
    fill(0, 0, 0);
    fill(0, 2, 0); // a hole at layer 1 under it
    fill(0, 3, 0);
    fill(2, 1, 2);
    // An upright pair over column (0, 0), its lower cube in layer 6.
    placeBlock(makeShape(1, 2, 1, {{0, 0, 0}, {0, 1, 0}}), 0, 6, 0);
    const TWell& w = game.well;
    // Column (0, 0) holds three grid cubes and the two of the block. The row counts are indexed by
    // layer times 3 plus the place across, so 1 * 3 + 2 finds the cube at (2, 1, 2).
    EXPECT_EQ(w.columnCount[0], 3 + 2);
    EXPECT_EQ(w.rowCountX[6 * 3 + 0], 1);
    EXPECT_EQ(w.rowCountZ[2 * 3 + 2], 0);
    EXPECT_EQ(w.rowCountZ[1 * 3 + 2], 1);
    EXPECT_EQ(w.landingLayer[0], 3);
    // Column (2, 2) has a cube but no part of the block above it, hence -1.
    EXPECT_EQ(w.landingLayer[2 * 3 + 2], -1);
    EXPECT_TRUE(w.layerOccupied[3]);
    EXPECT_FALSE(w.layerOccupied[6]);        // the block is not part of the grid
    EXPECT_EQ(w.cell(0, 3, 0).holeFloor, 0); // the highest cube
    EXPECT_EQ(w.cell(0, 2, 0).holeFloor, 0); // covered directly
    EXPECT_EQ(w.cell(0, 0, 0).holeFloor, 1); // the floor of the hole
}

} // namespace
} // namespace kk::rules::testing
