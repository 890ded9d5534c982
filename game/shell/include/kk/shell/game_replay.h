// Playing a replay through the game's own processTick: startReplay starts the
// recorded game as the new-game menu would have (same set, settings and seed,
// and the rest of that tick), then ReplayInput gives each recorded tick as
// the tick's input until the replay's game has ended. A program playing a
// replay records and writes nothing. Recording is in recording.h.
#pragma once

#include "kk/shell/program.h"
#include "kk/shell/replay_file.h"

#include <filesystem>
#include <optional>
#include <string>

namespace kk::shell {

// Reading a replay file; the error is a message for the player that names
// the reason (missing, not a regular file, too large, ...).
Expected<Replay, std::string> readReplayFile(const std::filesystem::path& path);

// Starts the replay's game on a program that has loaded and shows the title,
// with replays.replaying set: nothing of its game is recorded or written.
// The game's set is the folder's when that is the set it was played with,
// else the one the replay carries (replaying->ownSet), read in memory.
// Nothing when it started; otherwise a message for the player (the set is not
// in the folder or is not the set the game was played with, and the replay
// does not carry it; or the well is not one the game offers or is too small
// for the set).
std::optional<std::string> startReplay(Program& program, const Replay& replay);

class ReplayInput {
public:
    explicit ReplayInput(const Replay& replay) : replay_(replay) {}
    // The next recorded tick; once all are played, a tick with no input.
    TickInput next();
    bool finished() const { return run_ >= replay_.runs.size(); }
    std::int64_t played() const { return played_; }

private:
    const Replay& replay_;
    std::size_t run_ = 0;
    std::uint32_t inRun_ = 0;
    std::int64_t played_ = 0;
    double lastX_ = 0, lastY_ = 0; // where the pointer stays once all are played
};

// Whether the played replay ended as recorded: the game-over screen with the
// recorded score, level and layers.
bool replayCameOutAsRecorded(const Program& program, const Replay& replay);
// Whether the replay's game has ended: every tick the replay still holds
// would come after its recorded game over, which no game of the program
// records, so such ticks are never played.
bool replayGameEnded(const Program& program);

} // namespace kk::shell
