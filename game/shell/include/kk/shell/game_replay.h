// Replays in the program: every game is recorded while it is played and its
// replay written when it ends ("Klocki/<set>.last.kkr"); an entry of the
// record table keeps the replay of its game ("Klocki/<set>.rep/<n>.kkr", n the
// entry's place from 0), and when the table is rewritten the replays move with
// their entries and the replay of an entry that fell off is removed. All are
// written through safe replacement; a replay that cannot be written costs the
// player nothing else, so it shows no message.
//
// A replay is played through the game's own processTick: startReplay starts
// the recorded game as the new-game menu would have (same set, settings and
// seed, and the rest of that tick), then ReplayInput gives each recorded tick
// as the tick's input. A program playing a replay records nothing.
#pragma once

#include "kk/shell/program.h"
#include "kk/shell/replay_file.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace kk::shell {

std::filesystem::path lastReplayPath(const std::string& setName);
std::filesystem::path recordReplayPath(const std::string& setName, int entry);

// Recording, from the shell's own routines.
void beginRecording(Program& program, std::uint64_t seed);
// The tick as the play sees it, once the tick's input has been taken in.
void recordTick(Program& program, bool pauseRequested);
void finishRecording(Program& program);
// The place each entry came from when the table is sorted: order[p] is the
// index before the sort of the entry that ends at p (sortRecords is stable).
std::array<int, kRecordCount> recordOrder(const RecordTable& table);
// After the finished game's entry (index kRecordCount - 1 before the sort)
// went in: the replays follow `order`.
void moveReplaysWithRecords(Program& program, const std::array<int, kRecordCount>& order);

// Reading a replay file; the error is a message for the player.
Expected<Replay, std::string> readReplayFile(const std::filesystem::path& path);

// Starts the replay's game on a program that has loaded and shows the title.
// Nothing when it started; otherwise a message for the player (the set is not
// in the folder, or is not the set the game was played with).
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

} // namespace kk::shell
