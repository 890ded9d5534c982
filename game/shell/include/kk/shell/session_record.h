// The program's state as one JSON object, and the recorder that notes what it
// needs of a run: every sound by the run's tick, and the game's own log while
// a game is on. The session runner prints this JSON; the real game writes the
// same bytes when asked (KK_STATE_OUT), so a test can prove the two runs
// equal. Texts are converted from Windows-1250 to UTF-8; numbers are written
// in their shortest exact form, so the same state always gives the same bytes.
#pragma once

#include "kk/rules/game_json.h"
#include "kk/shell/program.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kk::shell {

struct SoundEntry {
    std::int64_t tick = 0; // the run's tick, from 0
    int number = 0;
    bool positioned = false;
    double x = 0, y = 0, z = 0;
    int frequency = 0;
};

struct RunSummary {
    std::int64_t ticks = 0;
    bool closed = false;
    std::vector<SoundEntry> sounds;
    bool hasGame = false;
    std::string gameJson; // the game's object when hasGame
};

// With a final newline.
std::string sessionJson(const Program& program, const RunSummary& run);

// Sits between the program and its sound system, passing everything on, and
// observes the game's course. Give it to the Program as its sound and its
// observer, call beforeTick and afterTick around every processTick, and
// summary() at the end.
class SessionRecorder final : public SoundSystem, public GameObserver {
public:
    explicit SessionRecorder(SoundSystem& output) : output_(output) {}
    // The program whose tickCount times the game's log; before the first tick.
    void watch(const Program& program) { program_ = &program; }

    void beforeTick();
    void afterTick();
    RunSummary summary(bool closed) const;

    void play(int n, bool positioned, double x, double y, double z, int f) override;
    void setEffectsVolume(int volume) override { output_.setEffectsVolume(volume); }
    void setListener(const presentation::ListenerValues& listener) override {
        output_.setListener(listener);
    }
    void update() override { output_.update(); }

    void gameStarted() override;
    void gameOver() override;
    void messageShown(const std::string& text) override { log_.message(gameTick(), text); }
    void pointsShown(const std::string& text) override { log_.point(gameTick(), text); }

private:
    std::int64_t gameTick() const { return program_ ? program_->tickCount() : 0; }

    SoundSystem& output_;
    const Program* program_ = nullptr;
    std::int64_t runTick_ = 0;
    std::vector<SoundEntry> sounds_;
    bool hasGame_ = false, inGame_ = false;
    std::int64_t gameTicks_ = 0;
    rules::GameLog log_;
};

} // namespace kk::shell
