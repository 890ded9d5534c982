// Seeded games with random keys, pauses and clicks on every well preset, bonuses
// on and pre-filled wells, checking the state's invariants after every tick.
// The normal suite runs a fixed number of ticks; KK_SOAK_SECONDS=<n> runs the
// same loop for about n seconds instead (for the sanitizer build).
#include "kk/rules/invariants.h"
#include "test_support.h"

#include <chrono>
#include <cstdlib>
#include <random>

namespace kk::rules::testing {
namespace {

struct Preset {
    int w, d, h;
};
constexpr Preset kPresets[] = {{10, 1, 20}, {6, 6, 12}, {5, 5, 12},
                               {3, 3, 10},  {5, 5, 10}, {15, 15, 20}};

BlockSetState solidSet() {
    return makeSet({
        makeShape(2, 2, 2, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}),
        makeShape(3, 1, 1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {1, 0, 0}),
        makeShape(2, 2, 2, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, {1, 0, 0}),
        makeShape(1, 1, 1, {{0, 0, 0}}),
        makeShape(3, 3, 1, {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {1, 2, 0}}, {1, 1, 0}),
    });
}

class Soak {
public:
    explicit Soak(std::uint64_t seed) : keys_(seed) {}

    // Runs one game until game over or `maxTicks`; returns the ticks run.
    int play(const Preset& p, std::uint64_t seed, int maxTicks) {
        settings_ = GameFixture::slimSettings();
        settings_.optWellWidth = p.w;
        settings_.optWellDepth = p.d;
        settings_.optWellHeight = p.h;
        settings_.optBonuses = 1;
        settings_.optWellFilling = static_cast<int>(seed % static_cast<std::uint64_t>(p.h - 3));
        settings_.optSlowShow = seed % 2;
        settings_.optLevelColouring = (seed / 2) % 2;
        settings_.optStartLevel = 1 + static_cast<int>(seed % 12);
        shell_.gameOvers = 0;
        const BlockSetState set = p.d == 1 ? flatFourSet() : solidSet();
        EXPECT_EQ(startGame(game_, set, seed), StartResult::Started);
        int t = 0;
        for (; t < maxTicks && shell_.gameOvers == 0; ++t) {
            tick();
            const auto problems = checkInvariants(game_);
            if (!problems.empty()) {
                ADD_FAILURE() << "preset " << p.w << "x" << p.d << "x" << p.h << " seed " << seed
                              << " tick " << t << ": " << problems.front();
                return -1;
            }
        }
        EXPECT_LE(shell_.gameOvers, 1);
        return t;
    }

private:
    void tick() {
        std::uniform_int_distribution<int> pct(0, 99), action(0, 22);
        HeldActions held{};
        // Mostly moves and turns; drops, speed-ups and display keys now and then.
        for (int i = 0, n = pct(keys_) % 4; i < n; ++i)
            held[pct(keys_) < 90 ? action(keys_) % (actionRotateWithArrows + 1) : action(keys_)] =
                true;
        actions_.nextTick(held);
        if (pct(keys_) == 0)
            game_.gamePaused = !game_.gamePaused;
        PointerState pointer;
        if (pct(keys_) == 0)
            pointer = {true, 30, 15};
        playStep(game_, pointer);
        tickChores(game_);
        if (game_.gamePaused && pct(keys_) < 10)
            game_.gamePaused = false;
    }

    std::mt19937_64 keys_;
    TSettings settings_;
    ScriptedActions actions_;
    SeededRandom random_{1};
    RecordingSound sound_;
    RecordingShell shell_;
    Game game_{GamePorts{settings_, actions_, random_, sound_, shell_}};
};

TEST(Soak, RandomGamesOnEveryPresetKeepTheInvariants) {
    const char* env = std::getenv("KK_SOAK_SECONDS");
    const double seconds = env ? std::atof(env) : 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    Soak soak(2024);
    std::uint64_t seed = 1;
    long long ticks = 0;
    for (int round = 0;; ++round) {
        for (const Preset& p : kPresets) {
            const int t = soak.play(p, seed++, 6000);
            ASSERT_GE(t, 0);
            ticks += t;
        }
        const bool more = seconds > 0 ? std::chrono::steady_clock::now() < deadline : round < 6;
        if (!more)
            break;
    }
    RecordProperty("ticks", std::to_string(ticks));
    EXPECT_GT(ticks, 0);
}

} // namespace
} // namespace kk::rules::testing
