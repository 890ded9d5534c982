// The game program's whole state outside the platform, in the parts that own
// it: the player's input (bindings, pad mapping, the tick's resolved input),
// the menus, the title, the block sets and their records, the replays, the
// camera, the one random generator and the game of the rules engine. Drawing
// reads a Program by const reference; what moves it is elsewhere, one concept
// a file: the tick (tick.h), the screen flow, the menus and their actions, the
// name entry, the records, the title and the replays.
//
// A Program holds references into itself (the game's ports), so it is neither
// copied nor moved.
#pragma once

#include "kk/game_options.h"
#include "kk/pad_mapping.h"
#include "kk/presentation/camera.h"
#include "kk/presentation/menu_screen.h"
#include "kk/presentation/screen.h"
#include "kk/presentation/title_animation.h"
#include "kk/rules/game.h"
#include "kk/rules/scoring.h"
#include "kk/settings.h"
#include "kk/shell/menu_model.h"
#include "kk/shell/ports.h"
#include "kk/shell/records.h"
#include "kk/shell/replay_file.h"
#include "kk/shell/resolved_tick.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kk::shell {

using presentation::kInfoBottomY;
using presentation::kInfoCentreX;
using presentation::kInfoGlyphSize;
using presentation::kInfoPitch;
using presentation::kInfoTopY;
using presentation::TInfoLine;

// The player's input as the program keeps it: how keys and buttons map to
// actions, and the input of the tick being processed, resolved. Between ticks
// `tick` is the last tick's: the frame drawn after it shows what it held.
struct InputPart {
    KeyBindings keyBindings{};
    PadMapping padMapping = defaultPadMapping();
    // The player's options file, and whether the running game's moves follow
    // the camera: taken from the options when a game starts, so that a
    // change of the file never turns a game half way.
    GameOptions options;
    bool movesFollowCamera = false;
    ResolvedTick tick;
};

// The menu on the screen (the new-game, options, pause or game-over one), the
// new-game menu's well preset, and the game-over screen's name entry: the
// keys held when it appeared, none of which types until it has been let go (a
// player dropping blocks with Space must not start the name with spaces).
struct MenusPart {
    MenuState menu;
    int wellPreset = 0;
    KeySnapshot keysHeldAtNameEntry{};
};

// How long the title's notice line shows.
inline constexpr std::int32_t kTitleNoticeTicks = rules::kMessageTicks;

// What the title screen shows beside its menu: the information column, its
// scroll, the notice and the logo's letters.
struct TitleState {
    std::vector<TInfoLine> infoLines;
    double infoScroll = kInfoBottomY - kInfoTopY;
    std::string notice;
    std::int32_t noticeTimer = 0;
    presentation::TitleAnimation animation;
};

// The block sets found in the program folder and the chosen set's records.
struct BlockSetRecords {
    std::vector<std::string> setNames;
    RecordTable table{};
    // The chosen set's record file is there but could not be read: the table
    // holds the defaults and is not written over the file.
    bool fileUnreadable = false;
};

// A replay being played: the record of the table its game made, if any, and
// whether it plays from the set it carries (the folder's is missing or not
// the one it was played with).
struct ReplayShown {
    std::optional<TScoreEntry> record;
    int place = -1;
    bool ownSet = false;
};

struct ReplaysPart {
    // The running game's replay as it is recorded (none while a replay
    // plays), and the last finished game's.
    std::optional<Replay> recording;
    std::vector<std::uint8_t> lastReplay;
    // Set while a replay plays (watched or checked): nothing of its game is
    // recorded or written, and its game-over screen has no name entry.
    std::optional<ReplayShown> replaying;
};

// One line of the theatre: a record of the chosen set, or the set's last
// game, and the replay that plays it, or why there is none (one word).
struct TheatreRow {
    std::string name; // Windows-1250 bytes
    std::int64_t score = 0;
    std::int32_t level = 0;
    int width = 0, depth = 0, height = 0;
    bool lastGame = false;
    std::filesystem::path replayFile;
    std::string refused; // empty when the replay can be watched
};

// The theatre of the kept replays: its rows, the replay the player asked to
// watch (taken up by the watch after the tick, theatre_watch.h), and the key
// help laid over the title, the pause menu or the theatre.
struct TheatrePart {
    std::vector<TheatreRow> rows;
    std::optional<std::filesystem::path> watchAsked;
    std::vector<presentation::TKeyHelpLine> keyHelp; // empty while it is closed
};

// Told of the game's course; the session runner records through it. Every
// call comes from inside processTick.
class GameObserver {
public:
    virtual ~GameObserver() = default;
    virtual void gameStarted() {}
    virtual void gameOver() {}
    virtual void messageShown(const std::string& /*text*/) {}
    virtual void pointsShown(const std::string& /*text*/) {}
};

class Program {
public:
    Program(ShellPorts ports, const TSettings& settings, const KeyBindings& keyBindings);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    ShellPorts ports;
    TSettings settings;
    InputPart input;
    rules::SeededRandom random;

    // The screen shown. A game is paused by the rules' own flag
    // (game().gamePaused, which the play step sets on a click on the HUD's
    // MENU label and reads to stop the game's clock), so the program keeps
    // which screen is up apart from it and folds it in here: there is one
    // truth for the pause and no copy to keep in step.
    presentation::Screen screen() const;
    // The game-over screen of a score that enters the record table.
    bool nameEntryAllowed() const;
    // The one writer of the screen, for the transitions (screen_flow.h) and
    // for tests that stage a screen: paused and playing set the rules' flag,
    // every other screen clears it; the name entry goes with the game-over
    // screen.
    void setScreen(presentation::Screen screen, bool nameEntryAllowed = false);

    MenusPart menus;
    TitleState title;
    BlockSetRecords records;
    ReplaysPart replays;
    TheatrePart theatre;
    presentation::CameraState camera;

    // Set by "EXIT" and "EXIT TO SYSTEM"; the loop stops ticking and runs the
    // close sequence.
    bool closeRequested = false;
    // Optional; not owned.
    GameObserver* observer = nullptr;

    // The game of the rules engine (also tickCount, which the rules reset and
    // time their periodic work by).
    rules::Game& game() { return *game_; }
    const rules::Game& game() const { return *game_; }
    std::int64_t tickCount() const { return game_->tickCount; }

private:
    // The rules' way back into the program; built with the Program in
    // game_hooks.cpp, beside the screen flow it leads into.
    std::unique_ptr<rules::GameShell> hooks_;
    std::unique_ptr<rules::Game> game_;
    // Never Screen::paused: that is Screen::playing with the rules' flag set.
    presentation::Screen screen_ = presentation::Screen::title;
    bool nameEntryAllowed_ = false;
};

// The close sequence's file step: writes the configuration file through safe
// replacement, into `configFolder`; a failure shows its message and closing
// goes on.
void writeConfiguration(Program& program, const std::filesystem::path& configFolder = ".");

} // namespace kk::shell
