/*
 * Emits debris and fire into the game's fixed particle array and checks what each emission writes
 * and how sprites end. The tests read slots by index, which works because a started game has no
 * live sprites and an emission takes the first free slot.
 */
#include "kk/rules/particles.h"

#include "test_support.h"

#include <cmath>

namespace kk::rules::testing {
namespace {

using ParticlesTest = GameFixture;

TEST_F(ParticlesTest, DebrisStartsNearTheCubeInItsColourAndFadesInFortyTicks) {
    start(3, 3, 8);
    emitDebris(game, 3, 5, 1, 5, 2);
    const TParticle& p = game.particles[0];
    ASSERT_TRUE(p.alive);
    EXPECT_EQ(p.texture, textureDebris);
    EXPECT_GE(p.size, 0.3);
    EXPECT_LT(p.size, 0.5);
    EXPECT_LE(std::abs(p.x - 1), 1.0);
    EXPECT_LT(std::sqrt(p.vx * p.vx + p.vy * p.vy + p.vz * p.vz), 0.03);
    EXPECT_EQ(p.red, game.palette.layerColours[3].base[0]);
    int ticks = 0;
    // The cap of 100 turns a sprite that never dies into a wrong count instead of an endless loop.
    while (game.particles[0].alive && ticks < 100) {
        stepParticles(game);
        ++ticks;
    }
    EXPECT_EQ(ticks, 40);
}

TEST_F(ParticlesTest, WithLevelColouringDebrisTakesTheColourOfItsLayer) {
    settings.optLevelColouring = 1;
    start(3, 3, 8);
    // The cube's own colour is 0 and its layer is 3, so the green value must come from palette
    // entry 3, not entry 0.
    emitDebris(game, 0, 3, 1, 3, 1);
    EXPECT_EQ(game.particles[0].green, game.palette.layerColours[3].base[1]);
}

TEST_F(ParticlesTest, FireParticlesStayInTheirRanges) {
    start(3, 3, 8);
    // Sizes and offsets are random, so fifty sprites, filling slots 0 to 49, sample each range.
    for (int i = 0; i < 50; ++i)
        emitExplosion(game, 1, 1, 1);
    for (int i = 0; i < 50; ++i) {
        const TParticle& p = game.particles[i];
        EXPECT_EQ(p.texture, textureFire);
        EXPECT_GE(p.size, 1.0);
        EXPECT_LT(p.size, 2.25);
        EXPECT_LE(std::abs(p.x - 1), 1.5);
        EXPECT_GT(p.alpha, 0.8);
        EXPECT_GE(p.blue, 0.01);
    }
}

TEST_F(ParticlesTest, AnEmissionTakesTheFirstFreeSlotOrOverwritesOneLiveSprite) {
    start(15, 15, 10);
    for (int i = 0; i < kParticleCount; ++i)
        emitDebris(game, 0, 0, 7, 0, 7);
    ASSERT_EQ(liveParticleCount(game), kParticleCount);
    // This makes slot 123 the sole free one, far from the start of the array.
    game.particles[123].alive = 0;
    emitExplosion(game, 0, 0, 0);
    EXPECT_EQ(game.particles[123].texture, textureFire);
    // With every slot alive, one debris sprite gives way to the fire.
    emitExplosion(game, 0, 0, 0);
    int fire = 0;
    for (const TParticle& p : game.particles)
        fire += p.alive && p.texture == textureFire;
    EXPECT_TRUE(fire == 2 || fire == 1) << fire; // 1: it overwrote slot 123 again
    EXPECT_EQ(liveParticleCount(game), kParticleCount);
    clearParticles(game);
    EXPECT_EQ(liveParticleCount(game), 0);
}

} // namespace
} // namespace kk::rules::testing
