// The screen flow of the game program outside the rules: the title with its
// new-game and options menus, the information column, the pause menu, the
// game-over screen with its name entry, the record table of the chosen block
// set, and the title's per-tick animation step. Every routine acts on the one
// Program; processTick calls the per-tick ones (titleTick, titleMenus,
// pauseActions, nameEntry) in the game's fixed order.
//
// Menu values change only through these routines, and a changed value rewrites
// only its item's text: hit boxes stay those computed when the menu was built.
#pragma once

#include "kk/rules/scoring.h"
#include "kk/shell/high_score_file.h"
#include "kk/shell/program.h"

#include <array>
#include <string>

namespace kk::shell {

struct TWellPreset {
    const char* name;
    int width, depth, height;
};
// Entry 0, "USER", stands for sizes that match no preset.
inline constexpr std::array<TWellPreset, 6> wellPresets{{
    {"USER", 0, 0, 0},
    {"CLASSIC ROWFALL", 10, 1, 20},
    {"VORTA", 6, 6, 12},
    {"CUBISTO: FLAT FUN", 5, 5, 12},
    {"CUBISTO: 3-D MANIA", 3, 3, 10},
    {"CUBISTO: OUT OF CONTROL", 5, 5, 10},
}};

inline constexpr const char* kNoBlockSetCaption = "Error!";
inline constexpr const char* kNoBlockSetText = "There is no blocks set in game directory!";
// Our own notice for a chosen set that cannot be read any more when a game starts.
inline constexpr const char* kSetUnreadableNotice = "THE BLOCKS SET CANNOT BE READ";
// Our own notice for a record file that is there but cannot be read.
inline constexpr const char* kRecordsUnreadableNotice =
    "THE HIGH SCORES OF THIS SET CANNOT BE READ";
// Our own notice for a game that plays silently because no sound device could
// be opened (the font has every glyph of it).
inline constexpr const char* kNoSoundDeviceNotice = "NO SOUND DEVICE - PLAYING SILENTLY";
inline constexpr std::int32_t kTitleNoticeTicks = rules::kMessageTicks;
// The title and the game-over screen start their clock at a random tick below
// this, so no two visits begin with the same picture.
inline constexpr std::int32_t kScreenClockStartRange = 9999;

inline constexpr double kInfoScrollStart = kInfoBottomY - kInfoTopY; // -300
inline constexpr double kInfoScrollStep = 0.6;

// The name of the chosen set (entry optBlockSet of blockSetNames), empty when
// there is none.
std::string chosenSetName(const Program& program);

// The screen's transitions. enterTitle (program.h) leads to the title from
// anywhere; gameOver leaves a game for the game-over screen, with the name
// entry when the score enters the record table.
void gameOver(Program& program);
void openOptions(Program& program);
// Back from the options to the title's new-game menu.
void closeOptions(Program& program);
// From play to the pause menu, and back.
void pauseGame(Program& program);
void resumeGame(Program& program);
// What the title and the game-over screen both set up as they appear:
// no particles, the clock and its generator restarted, the screen camera, no
// level phase.
void setUpScreenStage(Program& program);
// The new-game menu's "NEW GAME": starts the game, or re-enters the title with
// a notice when it cannot start.
void startGame(Program& program);
// The same with the seed of the game's generator given (a replay's).
void startGame(Program& program, std::uint64_t seed);
// The title's notice line shows `notice`, for kTitleNoticeTicks.
void showTitleNotice(Program& program, const std::string& notice);
// What every tick does after its screen's work: effects and message timers,
// the menu input, the clicks cleared, tickCount, the sound's update.
void finishTick(Program& program);

void buildNewGameMenu(Program& program, bool resetSelection);
void buildOptionsMenu(Program& program, bool resetSelection);
void buildPauseMenu(Program& program, bool resetSelection);
void closeMenu(Program& program);
void detectWellPreset(Program& program);
void buildInfoLines(Program& program, bool restartScroll);

// The per-tick action steps of the menus: they act on menuActivate and
// menuDecrease as menuInput left them in the previous tick.
void titleMenus(Program& program);
void pauseActions(Program& program);

// One tick of the title and game-over screens: camera step, camera goal,
// information column, letters, notice.
void titleTick(Program& program);

// The game-over screen's name entry, once per tick; finishing it with an
// entry commits the entry (high_score_file.h), without one writes nothing.
void nameEntry(Program& program);

} // namespace kk::shell
