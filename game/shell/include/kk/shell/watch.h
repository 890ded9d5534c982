// Watching a replay (kostkarka --watch FILE): the recorded game runs through
// the game's own tick at real speed, drawn and heard as it was played. The
// watcher's keys never reach the game, except the camera keys, which turn the
// camera as they do in play; Space pauses and resumes, the right cursor key
// steps one tick while paused, F runs four times faster (and back), Escape
// leaves. The replay's ticks end at its game's end: any the file holds after
// it are cut off, never played. The game-over screen then stays, with the
// name of the record the game made and no name entry, until the watcher
// leaves with Escape or Enter. Nothing the replay does is written: no record,
// no replay, no configuration.
//
// listReplays gives the replays kept beside the record tables, for the
// program's "--watch" without a file.
#pragma once

#include "kk/shell/game_replay.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kk::shell {

inline constexpr int kWatchPauseKey = 57, kWatchStepKey = 205, kWatchFastKey = 33;
inline constexpr int kWatchLeaveKey = 1, kWatchLeaveKey2 = 28;
inline constexpr int kWatchFastTicks = 4;

class Watch {
public:
    explicit Watch(Replay replay) : replay_(std::move(replay)), input_(replay_) {}
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // Starts the recorded game on the program at its title; a message for the
    // player when it cannot be played here.
    std::optional<std::string> start(Program& program);
    // One tick of the window, given the watcher's own input: runs the game's
    // ticks for it through `runTick` (none while paused, four when fast), and
    // none once the replay's game has ended.
    void tick(const TickInput& watcher, const Program& program,
              const std::function<void(const TickInput&)>& runTick);
    bool leaveAsked() const { return leave_; }
    // The replay's game has ended, or all its ticks have run.
    bool ended() const { return cut_ || input_.finished(); }
    // The replay held ticks after its game's end, which were not played.
    bool cutShort() const { return cut_; }
    const Replay& replay() const { return replay_; }
    // What the screen says of the replay: "REPLAY", the record's name and
    // score, OWN SET when it plays from the set it carries, and PAUSED or 4X
    // when so.
    const std::string& line() const { return line_; }

private:
    void makeLine(const Program& program);

    Replay replay_;
    ReplayInput input_;
    bool paused_ = false, fast_ = false, leave_ = false, cut_ = false;
    std::string line_;
};

// "FILE: ..." lines, one per replay kept under Klocki/ of the current folder:
// the set, the entry's place and name where the replay belongs to one, the
// score, level and layers; a replay that cannot be read says why. Sorted by
// file name.
std::vector<std::string> listReplays();

} // namespace kk::shell
