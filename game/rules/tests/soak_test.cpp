// Seeded games with random keys, pauses and clicks on every well preset, bonuses
// on and pre-filled wells, checking the state's invariants after every tick.
// The normal suite runs a fixed number of ticks; KK_SOAK_SECONDS=<n> runs the
// same loop for about n seconds instead (minutes, or under the sanitizers) and
// prints the ticks reached. Nothing grows with the length of the run: sounds
// are counted, not kept.
#include "kk/rules/invariants.h"
#include "test_support.h"

#include <array>
#include <chrono>
#include <cstdio>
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

// Counts the sounds by number; a recorder that kept every call would grow
// without bound over a long soak.
class CountingSound final : public SoundPlayer {
public:
    std::array<std::int64_t, kSoundCount> counts{};
    std::int64_t badNumbers = 0;
    void play(int n, bool, double, double, double, int) override {
        if (n >= 0 && n < kSoundCount)
            ++counts[static_cast<std::size_t>(n)];
        else
            ++badNumbers;
    }
};

class Soak {
public:
    explicit Soak(std::uint64_t seed) : keys_(seed) {}
    const CountingSound& sound() const { return sound_; }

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
        // Every third game plays single cubes, each steered to a lowest
        // column and dropped, which fills layers: clears, the empty-well
        // bonus and level-ups come up too.
        steering_ = seed % 3 == 0;
        const BlockSetState set = steering_ ? cubeSet() : p.d == 1 ? flatFourSet() : solidSet();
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
        EXPECT_EQ(sound_.badNumbers, 0);
        // The shell's lines are kept per game only.
        shell_.messages.clear();
        shell_.points.clear();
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
        if (steering_)
            steer(held);
        actions_.nextTick(held);
        if (pct(keys_) == 0)
            game_.gamePaused = !game_.gamePaused;
        PlayerInput input = actions_.input();
        if (pct(keys_) == 0) {
            input.leftClicked = true;
            input.pointerX = 30;
            input.pointerY = 15;
        }
        playStep(game_, input);
        tickChores(game_);
        if (game_.gamePaused && pct(keys_) < 10)
            game_.gamePaused = false;
    }

    // Moves the falling block towards its target column, then drops it.
    void steer(HeldActions& held) {
        const Tkloc& b = game_.currentBlock;
        if (b.posY > lastPosY_) // a new block has entered
            pickLowestColumn();
        lastPosY_ = b.posY;
        held = HeldActions{};
        if (b.posZ != targetZ_)
            held[b.posZ < targetZ_ ? actionBlockDown : actionBlockUp] = true;
        else if (b.posX != targetX_)
            held[b.posX < targetX_ ? actionBlockRight : actionBlockLeft] = true;
        else
            held[actionFastDrop] = !actions_.now[actionFastDrop];
    }

    // The target becomes a column whose stack is lowest (the first of them
    // from a random start), so the cubes fill layer after layer.
    void pickLowestColumn() {
        const TWell& w = game_.well;
        const int columns = w.wellWidth * w.wellDepth;
        const int start = std::uniform_int_distribution<int>(0, columns - 1)(keys_);
        int best = w.wellHeight + 1;
        for (int k = 0; k < columns; ++k) {
            const int c = (start + k) % columns, x = c % w.wellWidth, z = c / w.wellWidth;
            int top = 0;
            for (int y = 0; y < w.wellHeight; ++y)
                if (w.cell(x, y, z).filled)
                    top = y + 1;
            if (top < best) {
                best = top;
                targetX_ = x;
                targetZ_ = z;
            }
        }
    }

    bool steering_ = false;
    int targetX_ = 0, targetZ_ = 0, lastPosY_ = 0;
    std::mt19937_64 keys_;
    TSettings settings_;
    ScriptedActions actions_;
    SeededRandom random_{1};
    CountingSound sound_;
    RecordingShell shell_;
    Game game_{GamePorts{settings_, random_, sound_, shell_}};
};

TEST(Soak, RandomGamesOnEveryPresetKeepTheInvariants) {
    const char* env = std::getenv("KK_SOAK_SECONDS");
    const double seconds = env ? std::atof(env) : 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    Soak soak(2024);
    std::uint64_t seed = 1;
    long long ticks = 0;
    int games = 0;
    for (int round = 0;; ++round) {
        for (const Preset& p : kPresets) {
            const int t = soak.play(p, seed++, seconds > 0 ? 20000 : 2500);
            ASSERT_GE(t, 0);
            ticks += t;
            ++games;
        }
        const bool more = seconds > 0 ? std::chrono::steady_clock::now() < deadline : round < 6;
        if (!more)
            break;
    }
    RecordProperty("ticks", std::to_string(ticks));
    std::printf("soak: %lld ticks in %d games; sounds", ticks, games);
    for (std::int64_t c : soak.sound().counts)
        std::printf(" %lld", static_cast<long long>(c));
    std::printf("\n");
    EXPECT_GT(ticks, 0);
}

} // namespace
} // namespace kk::rules::testing
