/*
 * Captures a game's input as it is played, so that the game can be run again from the same start.
 * beginRecording opens a Replay with the set, seed and settings, recordTick appends input to it,
 * and finishRecording adds the result and encodes it. The optional program.replays.recording is
 * the switch the three share: while it is empty, ticks are dropped and finishing produces no
 * replay.
 */
#include "kk/shell/recording.h"

#include "kk/block_set_file.h"
#include "kk/program_files.h"
#include "kk/safe_file.h"
#include "kk/shell/block_set_records.h"
#include "kk/shell/record_store.h"
#include "regular_file.h"

namespace kk::shell {

std::optional<std::uint64_t> setFileHash(const std::string& setName) {
    const auto bytes = readWholeFile(blockSetPath(setName), kMaxDataFileBytes);
    if (!bytes)
        return std::nullopt;
    return blockSetHash(*bytes);
}

void beginRecording(Program& program, std::uint64_t seed) {
    ReplaysPart& replays = program.replays;
    replays.recording.reset();
    if (replays.replaying)
        return;
    const std::string name = chosenSetName(program);
    auto set = readWholeFile(blockSetPath(name), kMaxDataFileBytes);
    if (!set)
        return;
    Replay& r = replays.recording.emplace();
    r.setName = name;
    // The hash has to be taken before the bytes are moved into the replay below.
    r.setHash = blockSetHash(*set);
    // The replay carries its set, so that it plays where the set is missing
    // or has been edited since.
    if (set->size() <= kMaxReplaySetBytes)
        r.setBytes = std::move(*set);
    r.seed = seed;
    r.settings = replaySettingsOf(program.settings);
    r.lastPointer = program.menus.menu.lastPointer;
}

void recordTick(Program& program, const rules::PlayerInput& tick) {
    if (program.replays.recording)
        program.replays.recording->append(tick);
}

void finishRecording(Program& program) {
    ReplaysPart& replays = program.replays;
    // Cleared before the check, so a game that was not recorded does not leave the previous game's
    // bytes here.
    replays.lastReplay.clear();
    if (!replays.recording)
        return;
    Replay& r = *replays.recording;
    const rules::Game& game = program.game();
    r.score = game.score;
    r.level = game.level;
    r.lines = game.linesCleared;
    replays.lastReplay = encodeReplay(r);
    (void)RecordStore(r.setName).keepLastReplay(replays.lastReplay);
    replays.recording.reset();
}

} // namespace kk::shell
