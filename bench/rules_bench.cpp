// Cost of the rules' play step on the largest well (15 x 15 floor, 20 layers,
// half full): while a block falls, while the cubes settle after a landing, and
// whole games with random keys in ticks per second. The budget is well under
// 1 % of the 16.7 ms tick, about 20 us per step.
#include "kk/rules/game.h"
#include "kk/rules/play_step.h"
#include "kk/rules/testing/block_fixtures.h"
#include "kk/rules/testing/scripted_actions.h"
#include "kk/rules/well.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>

namespace {

using namespace kk;
using namespace kk::rules;
using kk::rules::testing::makeSet;
using kk::rules::testing::makeShape;
using kk::rules::testing::ScriptedActions;

struct Silent final : SoundPlayer, GameShell {
    bool over = false;
    void play(int, bool, double, double, double, int) override {}
    void gameOver() override { over = true; }
    void openPauseMenu() override {}
};

BlockSetState benchSet() {
    return makeSet({makeShape(2, 2, 2, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}),
                    makeShape(4, 1, 1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {1, 0, 0}),
                    makeShape(3, 2, 1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}}, {1, 0, 0})});
}

struct Bench {
    TSettings settings = defaultSettings();
    ScriptedActions keys;
    SeededRandom random{7};
    Silent silent;
    Game game{GamePorts{settings, random, silent, silent}};

    Bench() {
        settings.optWellWidth = 15;
        settings.optWellDepth = 15;
        settings.optWellHeight = 20;
        settings.optSlowShow = 0;
        settings.optBonuses = 0;
        startGame(game, benchSet(), 7);
        // Layers 0..9 full but for one hole each, so no layer clears.
        for (int y = 0; y < 10; ++y)
            for (int z = 0; z < 15; ++z)
                for (int x = 0; x < 15; ++x) {
                    if (x == (y * 7) % 15 && z == (y * 4) % 15)
                        continue;
                    TWellCell& c = game.well.cell(x, y, z);
                    c.filled = 1;
                    c.colour = static_cast<std::uint8_t>((x + y + z) % 8);
                    c.shownX = x;
                    c.shownY = y;
                    c.shownZ = z;
                    c.opacity = 1;
                }
        updateProjections(game);
    }
};

void BM_PlayStepFalling(benchmark::State& state) {
    Bench b;
    Tkloc& block = b.game.currentBlock;
    block.posY = 16;
    int i = 0;
    for (auto _ : state) {
        // Glide to and fro across the well, so moves and slides are measured too.
        b.keys.previous = b.keys.now;
        b.keys.now[actionBlockLeft] = (i / 60) % 2 == 0;
        b.keys.now[actionBlockRight] = !b.keys.now[actionBlockLeft];
        playStep(b.game, b.keys.input());
        block.fallCountdown = block.fallInterval; // keep it in the air
        ++i;
    }
    if (b.game.gamePhase != phaseFalling)
        state.SkipWithError("the block landed");
}
BENCHMARK(BM_PlayStepFalling)->Unit(benchmark::kMicrosecond);

void liftCubes(Game& g) {
    for (int z = 0; z < 15; ++z)
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 15; ++x) {
                TWellCell& c = g.well.cell(x, y, z);
                c.shownY = y + 10;
                c.speedY = 0;
            }
    g.gamePhase = phaseSettling;
}

void BM_PlayStepSettling(benchmark::State& state) {
    Bench b;
    liftCubes(b.game);
    for (auto _ : state) {
        playStep(b.game, b.keys.input());
        if (b.game.gamePhase != phaseSettling) {
            state.PauseTiming();
            liftCubes(b.game);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PlayStepSettling)->Unit(benchmark::kMicrosecond);

void BM_WholeGameTicks(benchmark::State& state) {
    Bench b;
    b.settings.optBonuses = 1;
    b.settings.optWellFilling = 8;
    std::mt19937 keys(11);
    std::uint64_t seed = 1;
    for (auto _ : state) {
        b.keys.previous = b.keys.now;
        b.keys.now.fill(false);
        const unsigned r = keys();
        if (r % 3 == 0)
            b.keys.now[(r >> 8) % (actionRotateWithArrows + 1)] = true;
        playStep(b.game, b.keys.input());
        tickChores(b.game);
        if (b.silent.over) {
            state.PauseTiming();
            b.silent.over = false;
            startGame(b.game, benchSet(), ++seed);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeGameTicks)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
