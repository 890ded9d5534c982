// Fakes of the rules' outward interfaces and a small fixture that owns one
// game, so each test builds exactly the well and blocks it talks about.
#pragma once

#include "kk/rules/game.h"
#include "kk/rules/play_step.h"
#include "kk/rules/testing/block_fixtures.h"
#include "kk/rules/testing/scripted_actions.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kk::rules::testing {

struct SoundCall {
    int number;
    bool positioned;
    double x, y, z;
    int frequency;
};

class RecordingSound : public SoundPlayer {
public:
    std::vector<SoundCall> calls;
    void play(int n, bool positioned, double x, double y, double z, int f) override {
        calls.push_back({n, positioned, x, y, z, f});
    }
    int count(SoundNumber n) const {
        int c = 0;
        for (const SoundCall& s : calls)
            c += s.number == n;
        return c;
    }
};

class RecordingShell : public GameShell {
public:
    int gameOvers = 0, pauseMenus = 0;
    std::vector<std::string> messages, points;
    // What the shell does on leaving the game, if anything.
    std::function<void()> onGameOver;
    void gameOver() override {
        ++gameOvers;
        if (onGameOver)
            onGameOver();
    }
    void openPauseMenu() override { ++pauseMenus; }
    void messageShown(const std::string& t) override { messages.push_back(t); }
    void pointsShown(const std::string& t) override { points.push_back(t); }
};

// A set of one 1 x 1 x 1 cube.
BlockSetState cubeSet();
// Flat shapes of four cubes (all sizeZ 1): they fit every well preset.
BlockSetState flatFourSet();

struct GameFixture : ::testing::Test {
    TSettings settings = slimSettings();
    ScriptedActions actions;
    SeededRandom random{1};
    RecordingSound sound;
    RecordingShell shell;
    Game game{GamePorts{settings, random, sound, shell}};

    static TSettings slimSettings();
    // Starts a game of `set` in a W x D x H well.
    void start(int w, int d, int h, BlockSetState set = cubeSet(), std::uint64_t seed = 1);
    // Fills cells directly (opacity 1, in place).
    void fill(int x, int y, int z, int colour = 0);
    // Fills a whole layer but the listed holes.
    void fillLayer(int y, std::vector<std::array<int, 2>> holesXZ = {});
    // Puts `shape` as the falling block with its centre at (x, y, z), at rest.
    void placeBlock(const Tkloc& shape, int x, int y, int z);
    int filledCount() const;
    // Runs playStep and the shell's chores, with the keys held as listed.
    void tick(std::initializer_list<Action> held = {});
};

} // namespace kk::rules::testing
