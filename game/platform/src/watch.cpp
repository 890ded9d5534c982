/*
 * Plays a recorded game back under the watcher's control and lists the replays found under Klocki.
 * Watch::tick turns one tick of the watcher's keys into none, one or four ticks of input for the
 * game, taken from input_ with the watcher's camera keys added. listReplays stands apart from
 * that: it reads the replay files and gives back one line of text for each.
 */
#include "kk/platform/watch.h"

#include "kk/safe_file.h"
#include "kk/shell/records.h"
#include "kk/text_encoding.h"

#include <algorithm>
#include <filesystem>

namespace kk::platform {

namespace {

// These actions are the ones the watcher may add to a recorded game.
constexpr std::array<int, 4> kCameraActions{actionCameraLeft, actionCameraRight,
                                            actionCameraDefault, actionOtherSide};

// The watcher's camera keys as actions, beside the recorded ones.
void addCameraKeys(shell::ActionInput& actions, const shell::TickInput& watcher,
                   const KeyBindings& bindings) {
    for (int a : kCameraActions) {
        // A binding gives the key's place in the watcher's held and pressed tables, while the
        // action number gives the bit to set.
        const std::size_t key = bindings[static_cast<std::size_t>(a)];
        if (watcher.held[key])
            actions.actionsHeld |= 1u << a;
        if (watcher.pressed[key])
            actions.actionsPressed |= 1u << a;
    }
}

} // namespace

std::optional<std::string> Watch::start(shell::Program& program) {
    return shell::startReplay(program, replay_);
}

// The caller has to run the returned inputs in order, and an empty vector means that the game
// stands still for this tick.
std::vector<shell::TickInput> Watch::tick(const shell::TickInput& watcher,
                                          const shell::Program& program) {
    const auto pressed = [&watcher](int key) {
        return watcher.pressed[static_cast<std::size_t>(key)];
    };
    // The second leave key counts once the replay has ended; before that it does nothing here.
    if (pressed(kWatchLeaveKey) || (ended() && pressed(kWatchLeaveKey2)))
        leave_ = true;
    // Handled before the count is worked out, so a press of pause already stops this tick.
    if (pressed(kWatchPauseKey))
        paused_ = !paused_;
    if (pressed(kWatchFastKey))
        fast_ = !fast_;
    int count = fast_ ? 4 : 1;
    // Pause overrides fast: with both on, the step key gives 1 tick, not 4. The fast setting is
    // kept for when play goes on.
    if (paused_)
        count = pressed(kWatchStepKey) ? 1 : 0;
    std::vector<shell::TickInput> ticks;
    for (int i = 0; i < count; ++i) {
        shell::TickInput input = input_.next();
        addCameraKeys(input.actions, watcher, program.keyBindings);
        ticks.push_back(input);
    }
    return ticks;
}

namespace {

std::string describe(const shell::Replay& r) {
    return "set " + cp1250ToUtf8(r.setName) + ", score " + std::to_string(r.score) + ", level " +
           std::to_string(r.level) + ", layers " + std::to_string(r.lines) + ", well " +
           std::to_string(r.settings.wellWidth) + "x" + std::to_string(r.settings.wellDepth) + "x" +
           std::to_string(r.settings.wellHeight);
}

// The record entry at `place` of the set's table, when the replay is its game.
std::string entryNote(const std::string& setName, int place, const shell::Replay& r) {
    const auto bytes = readWholeFile(shell::recordFilePath(setName));
    // A record file that cannot be read costs the line its note, not the whole line.
    if (!bytes)
        return {};
    const shell::RecordTable table = shell::decodeRecordFile(*bytes);
    const shell::TScoreEntry& e = table[static_cast<std::size_t>(place)];
    // The table may hold another game at this place by now; a differing score shows that, and no
    // place or name is claimed.
    if (e.score != r.score)
        return {};
    // Places count from 0 in the table and from 1 in the text.
    return ", place " + std::to_string(place + 1) + " \"" + cp1250ToUtf8(e.name) + "\"";
}

} // namespace

std::vector<std::string> listReplays() {
    namespace fs = std::filesystem;
    std::vector<std::string> lines;
    std::error_code ec;
    const auto add = [&lines](const fs::path& file, const std::string& note) {
        const auto replay = shell::readReplayFile(file);
        // A replay that cannot be read still gets its line, with the error in place of the
        // description.
        lines.push_back(fs::absolute(file).string() + ": " +
                        (replay ? describe(*replay) + note : replay.error()));
    };
    // The path is relative to the working directory. If the folder cannot be opened, ec takes the
    // error and the loop has nothing to visit.
    for (const auto& entry : fs::directory_iterator("Klocki", ec)) {
        const std::string name = entry.path().filename().string();
        constexpr std::string_view kLast = ".last.kkr", kRep = ".rep";
        // The size test wants at least one character before the ending, so a bare ".last.kkr" is
        // passed over.
        if (name.size() > kLast.size() && name.ends_with(kLast)) {
            add(entry.path(), " (the last game)");
        } else if (name.size() > kRep.size() && name.ends_with(kRep) && entry.is_directory(ec)) {
            const std::string set = name.substr(0, name.size() - kRep.size());
            for (int place = 0; place < shell::kRecordCount; ++place) {
                const fs::path file = shell::recordReplayPath(set, place);
                if (!fs::exists(file, ec))
                    continue;
                // Read here for the score that entryNote compares; add reads the file again for
                // its description or error.
                const auto replay = shell::readReplayFile(file);
                add(file, replay ? entryNote(set, place, *replay) : "");
            }
        }
    }
    // Directory order is unspecified, so sorting gives the same list for the same files.
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace kk::platform
