// The theatre of the kept replays: from the title, one key (or a pad button)
// shows the chosen set's ten records and its last game, each with the replay
// that plays it or, in one word, why none can (missing, damaged, made with a
// set that has changed since and that the replay does not carry, ...). The
// cursor keys, the pointer and the pad choose, Enter asks to watch (the watch
// itself starts after the tick, theatre_watch.h), Left and Right change the
// set as the new-game menu does, and Escape goes back to the title. The theatre reads the set's
// files and writes nothing.
#pragma once

#include "kk/shell/program.h"
#include "kk/shell/resolved_tick.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kk::shell {

// F7 and the pad's Y: no action is bound to them by default, and no screen's
// own pad controls use Y.
inline constexpr int kTheatreKey = 65;
inline constexpr int kTheatrePadButton = padY;

// The words of a replay that cannot be watched.
inline constexpr const char* kReplayMissing = "MISSING";
inline constexpr const char* kReplayUnreadable = "UNREADABLE";
inline constexpr const char* kReplayBroken = "DAMAGED";
inline constexpr const char* kReplayNewer = "TOO NEW";
inline constexpr const char* kReplayOtherSet = "OTHER SET";
inline constexpr const char* kReplayOtherGame = "OTHER GAME";
inline constexpr const char* kReplayRefused = "REFUSED";

// The theatre's menu: the set, the ten records, the last game, back.
inline constexpr int kTheatreSetItem = 0;
inline constexpr int kTheatreFirstRecordItem = 1;
inline constexpr int kTheatreLastGameItem = kTheatreFirstRecordItem + kRecordCount;
inline constexpr int kTheatreBackItem = kTheatreLastGameItem + 1;

// The notice of a replay that was refused as it started.
inline constexpr const char* kTheatreRefusedNotice = "THIS REPLAY CANNOT BE PLAYED HERE";

// Why the replay in `file` cannot be watched as the game of `entry` (none: the
// set's last game) of the set; empty when it can.
std::string replayRefusal(const std::filesystem::path& file, const std::string& setName,
                          const std::optional<TScoreEntry>& entry);
// The set's records in table order, then its last game.
std::vector<TheatreRow> theatreRows(const std::string& setName);

// Whether the tick asks for the theatre (its key or pad button newly pressed).
bool theatreAsked(const ResolvedTick& tick);
void enterTheatre(Program& program);
// Reads the chosen set's rows again and rebuilds the menu.
void buildTheatre(Program& program, bool resetSelection);
// One tick of the theatre: the menu's activation of the last tick, and this
// tick's Escape, Left and Right.
void theatreActions(Program& program, const ResolvedTick& tick);

} // namespace kk::shell
