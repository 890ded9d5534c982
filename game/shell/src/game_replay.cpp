/*
 * Records a game tick by tick, files the finished replay beside the record table, and plays one
 * back as tick input. beginRecording opens the recording, recordTick extends it, and
 * finishRecording stamps the result and encodes it into lastReplay. moveReplaysWithRecords then
 * files those bytes under the entry's place, using the order recordOrder took before the table was
 * sorted. For playback, startReplay sets the program up as it was when the game began, ReplayInput
 * feeds the ticks, and replayCameOutAsRecorded compares the two endings.
 */
#include "kk/shell/game_replay.h"

#include "kk/block_set_file.h"
#include "kk/program_files.h"
#include "kk/safe_file.h"
#include "kk/shell/screens.h"

#include <algorithm>
#include <numeric>

namespace kk::shell {

namespace {

constexpr std::size_t kMaxReplayBytes = 16u * 1024u * 1024u;

std::filesystem::path setFilePath(const std::string& setName) {
    return std::filesystem::path(blockSetPath(setName));
}

std::optional<std::uint64_t> setFileHash(const std::string& setName) {
    const auto bytes = readWholeFile(setFilePath(setName), kMaxDataFileBytes);
    if (!bytes)
        return std::nullopt;
    return blockSetHash(*bytes);
}

// Whether the entry is this replay's game, as far as the entry tells.
bool replayMadeEntry(const Replay& replay, const TScoreEntry& entry) {
    // The player's name is not compared because a replay carries none, so two games with equal
    // figures and well sizes match the same entry.
    return replay.score == entry.score && replay.level == entry.level &&
           replay.lines == entry.lines && replay.settings.wellWidth == entry.width &&
           replay.settings.wellDepth == entry.depth && replay.settings.wellHeight == entry.height;
}

// Bytes that do not decode count as no match, which makes moveReplaysWithRecords drop the file.
bool replayOfEntry(const std::vector<std::uint8_t>& bytes, const TScoreEntry& entry) {
    const auto replay = decodeReplay(bytes);
    return replay && replayMadeEntry(*replay, entry);
}

} // namespace

std::filesystem::path lastReplayPath(const std::string& setName) {
    return std::filesystem::path(kBlockSetFolder) / (setName + ".last.kkr");
}

std::filesystem::path recordReplayPath(const std::string& setName, int entry) {
    return std::filesystem::path(kBlockSetFolder) / (setName + ".rep") /
           (std::to_string(entry) + ".kkr");
}

void beginRecording(Program& program, std::uint64_t seed) {
    // Dropped before the early returns, so a game that is not recorded cannot add its ticks to an
    // older recording.
    program.recording.reset();
    if (!program.recordGames)
        return;
    const std::string name = chosenSetName(program);
    const auto hash = setFileHash(name);
    // Without the set's hash a later playback could not tell whether the set had changed, so the
    // game then runs unrecorded.
    if (!hash)
        return;
    Replay& r = program.recording.emplace();
    r.setName = name;
    r.setHash = *hash;
    r.seed = seed;
    r.settings = replaySettingsOf(program.settings);
    r.lastPointer = program.menu.lastPointer;
}

void recordTick(Program& program, bool pauseRequested) {
    if (!program.recording)
        return;
    ReplayTick t;
    // Actions are stored as resolved through the bindings, not as raw keys, so playback does not
    // depend on the watcher's key bindings. Only the fixed keys are stored by key.
    const InputActions& actions = program.actions;
    for (int a = 0; a < kActionCount; ++a) {
        t.input.actionsHeld |= actions.held(a) ? 1u << a : 0u;
        t.input.actionsPressed |= actions.newlyPressed(a) ? 1u << a : 0u;
    }
    for (int k = 0; k < kFixedKeyCount; ++k) {
        const int code = kFixedKeyScanCodes[static_cast<std::size_t>(k)];
        t.input.keysHeld =
            static_cast<std::uint8_t>(t.input.keysHeld | (actions.keyHeld(code) ? 1u << k : 0u));
        t.input.keysPressed = static_cast<std::uint8_t>(
            t.input.keysPressed | (actions.keyNewlyPressed(code) ? 1u << k : 0u));
    }
    const MenuState& menu = program.menu;
    t.pointerX = menu.menuMouseX;
    t.pointerY = menu.menuMouseY;
    t.leftClicked = menu.leftClicked;
    t.rightClicked = menu.rightClicked;
    t.pauseRequested = pauseRequested;
    // Equal ticks in a row only lengthen the last run, so a player idle for 600 ticks costs one
    // run.
    program.recording->append(t);
}

void finishRecording(Program& program) {
    // Cleared first, so that after an unrecorded game moveReplaysWithRecords finds it empty
    // instead of filing the previous game's replay.
    program.lastReplay.clear();
    if (!program.recording)
        return;
    Replay& r = *program.recording;
    const rules::Game& game = program.game();
    r.score = game.score;
    r.level = game.level;
    r.lines = game.linesCleared;
    program.lastReplay = encodeReplay(r);
    (void)replaceFileSafely(lastReplayPath(r.setName), program.lastReplay);
    // Must come last, since r refers into the recording.
    program.recording.reset();
}

// Result[p] is the old index of the entry that belongs at place p, so this must run before the
// table is sorted. With scores 90, 80, 70 and so on down to 10, and 85 in the last place, the
// order is 0, 9, 1, 2 up to 8. The sort is stable so that ties fall as they do in sortRecords.
std::array<int, kRecordCount> recordOrder(const RecordTable& table) {
    std::array<int, kRecordCount> order{};
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&table](int a, int b) {
        return table[static_cast<std::size_t>(a)].score > table[static_cast<std::size_t>(b)].score;
    });
    return order;
}

// Expects the table already sorted and the order taken before that sort, because old file order[p]
// is checked against the entry now at p.
void moveReplaysWithRecords(Program& program, const std::array<int, kRecordCount>& order) {
    const std::string set = chosenSetName(program);
    // Everything is read before anything is written: entries may swap places.
    std::array<std::optional<std::vector<std::uint8_t>>, kRecordCount> before;
    // Stops at index 8. Slot 9 stands for the game just finished, so it is filled from lastReplay
    // and stays empty when there is none.
    for (int i = 0; i + 1 < kRecordCount; ++i)
        before[static_cast<std::size_t>(i)] =
            readWholeFile(recordReplayPath(set, i), kMaxReplayBytes);
    if (!program.lastReplay.empty())
        before[kRecordCount - 1] = program.lastReplay;
    std::error_code ec;
    std::filesystem::create_directories(recordReplayPath(set, 0).parent_path(), ec);
    for (int p = 0; p < kRecordCount; ++p) {
        const int from = order[static_cast<std::size_t>(p)];
        const auto& bytes = before[static_cast<std::size_t>(from)];
        const auto path = recordReplayPath(set, p);
        // Matching the contents keeps a replay from standing beside a record it did not make; a
        // place with no matching replay loses its file. With the order 0, 9, 1, place 1 receives
        // the new replay and place 2 the bytes that were in 1.kkr.
        if (bytes && replayOfEntry(*bytes, program.records.table[static_cast<std::size_t>(p)])) {
            if (from != p)
                (void)replaceFileSafely(path, *bytes);
        } else {
            std::filesystem::remove(path, ec);
        }
    }
}

Expected<Replay, std::string> readReplayFile(const std::filesystem::path& path) {
    const auto bytes = readWholeFile(path, kMaxReplayBytes);
    if (!bytes)
        return unexpected("The replay file " + path.string() + " cannot be read.");
    return decodeReplay(*bytes);
}

std::optional<std::string> startReplay(Program& program, const Replay& replay) {
    const auto& names = program.records.setNames;
    const auto found = std::find(names.begin(), names.end(), replay.setName);
    if (found == names.end())
        return "The replay was played with the blocks set \"" + replay.setName +
               "\", which is not in the game's folder.";
    // An unreadable set file gives no hash, which also differs from the recorded one, so it is
    // refused here too. Up to this point the program is unchanged.
    if (setFileHash(replay.setName) != replay.setHash)
        return "The blocks set \"" + replay.setName +
               "\" has changed since the replay was recorded, so it cannot be played.";
    // Turned off before startGame so that the playback is not itself recorded and lastReplay is
    // not replaced by it.
    program.recordGames = false;
    program.recording.reset();
    // Chosen before the records are loaded, because the record table belongs to the chosen set.
    program.settings.optBlockSet = static_cast<std::int32_t>(found - names.begin());
    wczytajrekordy(program);
    applyReplaySettings(replay.settings, program.settings);
    // The game-over screen shows the name of the record the game made, if it
    // made one, rather than the watcher's.
    for (const TScoreEntry& entry : program.records.table)
        if (replayMadeEntry(replay, entry))
            program.settings.playerName = entry.name;
    MenuState& menu = program.menu;
    // The pointer the menus last saw is part of the starting state, while clicks and menu actions
    // left from the watcher's own input are cleared so they cannot reach the game.
    menu.lastPointer = replay.lastPointer;
    menu.leftClicked = menu.rightClicked = false;
    menu.menuActivate = menu.menuDecrease = false;
    startGame(program, replay.seed);
    // startGame returns no result, but a failed start leads back to the title, so the screen shown
    // tells whether it worked.
    if (!presentation::inGame(program.screen()))
        return std::string("The replay's game cannot start with this blocks set.");
    // The new-game menu starts a game inside a tick; the rest of that tick.
    menu.menuSelection = -1;
    finishTick(program);
    return std::nullopt;
}

TickInput ReplayInput::next() {
    TickInput input;
    // Once the runs are used up, each further tick has no actions or clicks and the pointer rests
    // where the last tick left it.
    input.pointerX = lastX_;
    input.pointerY = lastY_;
    if (finished())
        return input;
    const ReplayTick& t = replay_.runs[run_].tick;
    input.actions = t.input;
    input.pointerX = t.pointerX;
    input.pointerY = t.pointerY;
    input.leftClicked = t.leftClicked;
    input.rightClicked = t.rightClicked;
    input.pauseRequested = t.pauseRequested;
    lastX_ = t.pointerX;
    lastY_ = t.pointerY;
    // A run of count 3 is handed out three times: inRun_ goes 1, 2, and at 3 the next run begins
    // with inRun_ back at 0.
    if (++inRun_ >= replay_.runs[run_].count) {
        ++run_;
        inRun_ = 0;
    }
    ++played_;
    return input;
}

bool replayCameOutAsRecorded(const Program& program, const Replay& replay) {
    const rules::Game& game = program.game();
    // A playback still in progress, or one left for the title, fails on the screen test whatever
    // its score.
    return program.screen() == presentation::Screen::gameOver && game.score == replay.score &&
           game.level == replay.level && game.linesCleared == replay.lines;
}

} // namespace kk::shell
