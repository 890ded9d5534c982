#include "kk/shell/game_replay.h"

#include "kk/rules/play_step.h"
#include "kk/shell/block_set_records.h"
#include "kk/shell/recording.h"
#include "kk/shell/screen_flow.h"
#include "kk/shell/tick.h"
#include "regular_file.h"

#include <algorithm>

namespace kk::shell {

Expected<Replay, std::string> readReplayFile(const std::filesystem::path& path) {
    const auto bytes = readSmallFile(path, kMaxReplayBytes, true);
    if (!bytes)
        return unexpected("The replay file " + path.string() + " " + describe(bytes.error()) + ".");
    return decodeReplay(*bytes);
}

namespace {

std::string wellText(const ReplaySettings& s) {
    return std::to_string(s.wellWidth) + " x " + std::to_string(s.wellDepth) + " x " +
           std::to_string(s.wellHeight);
}

// The settings the replay's game starts with, when the game offers them: a
// game on settings the menus would have changed is some other game.
std::optional<std::string> replaySettingsRefused(const Replay& replay, const TSettings& settings) {
    TSettings offered = settings;
    rules::clampWellSettings(offered);
    if (offered.optWellWidth == settings.optWellWidth &&
        offered.optWellDepth == settings.optWellDepth &&
        offered.optWellHeight == settings.optWellHeight &&
        offered.optWellFilling == settings.optWellFilling &&
        offered.optStartLevel == settings.optStartLevel)
        return std::nullopt;
    return "The replay's well (" + wellText(replay.settings) + ", " +
           std::to_string(replay.settings.filling) + " layers filled, level " +
           std::to_string(replay.settings.startLevel) + ") is not one the game offers.";
}

// The record of the table that the replay's game made, if it made one.
ReplayShown recordOfReplay(const Program& program, const Replay& replay) {
    ReplayShown shown;
    const RecordTable& table = program.records.table;
    for (std::size_t p = 0; p < table.size(); ++p)
        if (replayMadeEntry(replay, table[p])) {
            shown.record = table[p];
            shown.place = static_cast<int>(p);
            break;
        }
    return shown;
}

} // namespace

std::optional<std::string> startReplay(Program& program, const Replay& replay) {
    const auto& names = program.records.setNames;
    const auto found = std::find(names.begin(), names.end(), replay.setName);
    const bool inFolder = found != names.end();
    const bool folderMatches = inFolder && setFileHash(replay.setName) == replay.setHash;
    // The set carried is the one the hash names (the file's reader holds it
    // to that), so either copy plays the same game; the folder's is used
    // when it is that set.
    const bool ownSet = !folderMatches && !replay.setBytes.empty() &&
                        blockSetHash(replay.setBytes) == replay.setHash;
    if (!inFolder && !ownSet)
        return "The replay was played with the blocks set \"" + replay.setName +
               "\", which is not in the game's folder.";
    if (!folderMatches && !ownSet)
        return "The blocks set \"" + replay.setName +
               "\" has changed since the replay was recorded, so it cannot be played.";
    program.replays.recording.reset();
    program.replays.lastReplay.clear();
    if (inFolder) {
        program.settings.optBlockSet = static_cast<std::int32_t>(found - names.begin());
        wczytajrekordy(program);
    } else {
        // A set that is not here has no table here either; the table of
        // whichever set was chosen is not the replay's.
        program.records.table = defaultRecordTable();
        sortRecords(program.records.table);
    }
    applyReplaySettings(replay.settings, program.settings);
    if (auto refused = replaySettingsRefused(replay, program.settings))
        return refused;
    std::optional<ReplayShown>& replaying = program.replays.replaying;
    replaying = recordOfReplay(program, replay);
    replaying->ownSet = ownSet;
    // The game-over screen shows the name of the record the game made, if it
    // made one, rather than the watcher's.
    if (replaying->record)
        program.settings.playerName = replaying->record->name;
    MenuState& menu = program.menus.menu;
    menu.lastPointer = replay.lastPointer;
    menu.menuActivate = menu.menuDecrease = false;
    if (ownSet)
        startGame(program, replay.seed, replay.setName, replay.setBytes);
    else
        startGame(program, replay.seed);
    if (!presentation::inGame(program.screen())) {
        replaying.reset();
        // The start left its reason on the title's notice.
        if (program.title.notice == rules::kWellTooSmallNotice)
            return "The replay's well of " + wellText(replay.settings) +
                   " is too small for the blocks set \"" + replay.setName + "\".";
        return "The blocks set \"" + replay.setName + "\" cannot be read.";
    }
    // The new-game menu starts a game inside a tick; the rest of that tick,
    // which had no click.
    menu.menuSelection = -1;
    ResolvedTick rest = program.input.tick;
    rest.player.leftClicked = rest.player.rightClicked = false;
    finishTick(program, rest);
    return std::nullopt;
}

TickInput ReplayInput::next() {
    TickInput input;
    input.pointerX = lastX_;
    input.pointerY = lastY_;
    if (finished())
        return input;
    const rules::PlayerInput& t = replay_.runs[run_].tick;
    input.controls = t.controls;
    input.pointerX = t.pointerX;
    input.pointerY = t.pointerY;
    input.leftClicked = t.leftClicked;
    input.rightClicked = t.rightClicked;
    input.pauseRequested = t.away;
    lastX_ = t.pointerX;
    lastY_ = t.pointerY;
    if (++inRun_ >= replay_.runs[run_].count) {
        ++run_;
        inRun_ = 0;
    }
    ++played_;
    return input;
}

bool replayGameEnded(const Program& program) {
    return program.screen() == presentation::Screen::gameOver;
}

bool replayCameOutAsRecorded(const Program& program, const Replay& replay) {
    const rules::Game& game = program.game();
    // A playback still in progress, or one left for the title, fails on the screen test whatever
    // its score.
    return program.screen() == presentation::Screen::gameOver && game.score == replay.score &&
           game.level == replay.level && game.linesCleared == replay.lines;
}

} // namespace kk::shell
