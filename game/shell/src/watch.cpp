/*
 * Plays a replay by feeding its recorded inputs to the program through runTick, and describes the
 * kept replays as lines of text. start() must succeed before tick() is used; each tick() reads the
 * watcher's keys, runs none, one or several recorded ticks, and rebuilds the status line. Leaving
 * is only noted here, and the owner has to ask for it and act.
 */
#include "kk/shell/watch.h"

#include "kk/shell/record_store.h"
#include "kk/text_encoding.h"

#include <filesystem>

namespace kk::shell {

namespace {

// The only actions of the watcher that are passed on to the program with the recorded input.
constexpr std::array<int, 4> kCameraActions{actionCameraLeft, actionCameraRight,
                                            actionCameraDefault, actionOtherSide};

// The watcher's camera keys as actions, beside the recorded ones.
void addCameraKeys(rules::Controls& controls, const TickInput& watcher,
                   const KeyBindings& bindings) {
    for (int a : kCameraActions) {
        const std::size_t key = bindings[static_cast<std::size_t>(a)];
        controls.add(a, watcher.held[key], watcher.pressed[key]);
    }
}

} // namespace

// The line is made after startReplay because it reads the record and set that
// program.replays.replaying holds by then.
std::optional<std::string> Watch::start(Program& program) {
    auto refused = startReplay(program, replay_);
    makeLine(program);
    return refused;
}

void Watch::tick(const TickInput& watcher, const Program& program,
                 const std::function<void(const TickInput&)>& runTick) {
    const auto pressed = [&watcher](int key) {
        return watcher.pressed[static_cast<std::size_t>(key)];
    };
    // The second leave key works only once the replay has ended; until then only the first one
    // leaves.
    if (pressed(kWatchLeaveKey) || (ended() && pressed(kWatchLeaveKey2)))
        leave_ = true;
    if (pressed(kWatchPauseKey))
        paused_ = !paused_;
    if (pressed(kWatchFastKey))
        fast_ = !fast_;
    // Pausing overrides the speed without forgetting it: a paused watch runs one tick when the
    // step key is pressed and none otherwise, and a fast one is fast again when resumed.
    int count = fast_ ? kWatchFastTicks : 1;
    if (paused_)
        count = pressed(kWatchStepKey) ? 1 : 0;
    // The end is tested before every recorded tick, so a fast step stops at the last input and
    // does not run past it.
    for (int i = 0; i < count && !ended(); ++i) {
        TickInput input = input_.next();
        addCameraKeys(input.controls, watcher, program.input.keyBindings);
        runTick(input);
        // The game has ended with recorded input still left over.
        if (replayGameEnded(program) && !input_.finished())
            cut_ = true;
    }
    makeLine(program);
}

// Built whole each time, for example "REPLAY  ANNA  12345  PAUSED". The name appears only when the
// replay has a record with one, and the pause mark takes the place of the speed.
void Watch::makeLine(const Program& program) {
    line_ = "REPLAY";
    if (program.replays.replaying && program.replays.replaying->record &&
        !program.replays.replaying->record->name.empty())
        line_ += "  " + program.replays.replaying->record->name;
    line_ += "  " + std::to_string(replay_.score);
    if (program.replays.replaying && program.replays.replaying->ownSet)
        line_ += "  OWN SET";
    if (paused_)
        line_ += "  PAUSED";
    else if (fast_)
        line_ += "  " + std::to_string(kWatchFastTicks) + "X";
}

namespace {

std::string describe(const Replay& r) {
    return "set " + cp1250ToUtf8(r.setName) + ", score " + std::to_string(r.score) + ", level " +
           std::to_string(r.level) + ", layers " + std::to_string(r.lines) + ", well " +
           std::to_string(r.settings.wellWidth) + "x" + std::to_string(r.settings.wellDepth) + "x" +
           std::to_string(r.settings.wellHeight);
}

// The entry at the replay's place when the replay is its game.
std::string entryNote(const KeptReplay& kept, const Replay& r) {
    // A replay without a place is the set's last game. For the others the table is read again and
    // compared, since the entry at that place may belong to a different game; then nothing is
    // added. The place is shown counting from one.
    if (!kept.place)
        return " (the last game)";
    const StoredTable stored = RecordStore(kept.setName).readTable();
    const TScoreEntry& e = stored.table[static_cast<std::size_t>(*kept.place)];
    if (!replayMadeEntry(r, e))
        return {};
    return ", place " + std::to_string(*kept.place + 1) + " \"" + cp1250ToUtf8(e.name) + "\"";
}

} // namespace

// A replay that cannot be read still gets its line, with the error in place of the description, so
// every kept file is listed. If the absolute path cannot be found, the path is given as it was
// stored.
std::vector<std::string> listReplays() {
    std::vector<std::string> lines;
    for (const KeptReplay& kept : listKeptReplays()) {
        std::error_code ec;
        const auto whole = std::filesystem::absolute(kept.file, ec);
        const auto replay = readReplayFile(kept.file);
        lines.push_back((ec ? kept.file : whole).string() + ": " +
                        (replay ? describe(*replay) + entryNote(kept, *replay) : replay.error()));
    }
    return lines;
}

} // namespace kk::shell
