// Watching a replay in the game's window (kostkarka --watch FILE): the
// recorded game runs through the game's own tick at real speed, drawn and
// heard as it was played. The watcher's keys never reach the game, except the
// camera keys, which turn the camera as they do in play; Space pauses and
// resumes, the right cursor key steps one tick while paused, F runs four
// times faster (and back), Escape leaves. Once the recorded ticks have run,
// the game-over screen stays with the recorded score until the watcher leaves
// with Escape or Enter. Nothing the replay does is written: no record, no
// replay, no configuration.
//
// listReplays gives the replays kept beside the record tables, for the
// program's "--watch" without a file.
#pragma once

#include "kk/shell/game_replay.h"

#include <optional>
#include <string>
#include <vector>

namespace kk::platform {

inline constexpr int kWatchPauseKey = 57, kWatchStepKey = 205, kWatchFastKey = 33;
inline constexpr int kWatchLeaveKey = 1, kWatchLeaveKey2 = 28;

class Watch {
public:
    explicit Watch(shell::Replay replay) : replay_(std::move(replay)), input_(replay_) {}
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // Starts the recorded game on the program at its title; a message for the
    // player when it cannot be played here.
    std::optional<std::string> start(shell::Program& program);
    // The inputs of the game ticks to run in this tick of the window, given
    // the watcher's own input: none while paused, four when fast.
    std::vector<shell::TickInput> tick(const shell::TickInput& watcher,
                                       const shell::Program& program);
    bool leaveAsked() const { return leave_; }
    // All recorded ticks have run.
    bool ended() const { return input_.finished(); }
    const shell::Replay& replay() const { return replay_; }

private:
    shell::Replay replay_;
    shell::ReplayInput input_;
    bool paused_ = false, fast_ = false, leave_ = false;
};

// "FILE: ..." lines, one per replay under Klocki/ of the current folder: the
// set, the entry's place and name where the replay belongs to one, the score,
// level and layers. Sorted by file name.
std::vector<std::string> listReplays();

} // namespace kk::platform
