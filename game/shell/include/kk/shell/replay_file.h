// The replay of one game: which block set it was played with (and, from
// version 2 on, the set's file itself), the well's settings, the seed the
// game's generator started from, and what the play saw of the player in every
// tick (the tick's resolved player input: actions and fixed keys held and
// newly pressed, the pointer, the clicks, a pause for a player who left),
// run-length coded.
// The rules are deterministic under these, so the game's own tick replays the
// whole game from them. The game's end as played (score, level, layers) comes
// along, so that a replay can be checked and matched with its record entry.
//
// File (little-endian): "KKRP", the version (1 or 2); the set's name (u8
// length, bytes) and its FNV-1a hash (u64); in version 2 only, the set's file
// (u32 length, bytes; length 0 when the replay does not carry it) and one byte
// of game options; the seed (u64); the settings; the pointer the menus last
// saw before the game (u8 flag, two f64); score (i64), level and layers (i32);
// the tick count and the run count (u32); the runs; and a CRC-32 of
// everything before it. A run is its length and the tick's bits (LEB128
// varints each), followed by the pointer when it moved since the run before:
// as two zigzag varints when it stepped by whole menu units (as the game's own
// pointer does), else as two f64. Anything that does not add up is refused
// with a message for the player, never played as some other game.
//
// A carried set must hash to the hash beside its name: the game played is then
// the same whether the folder's copy of the set or the replay's own is used.
// An option bit this version does not know is a game this version cannot
// play. A replay that carries no set and sets no option is written as
// version 1, so an old replay writes back to its own bytes.
#pragma once

#include "kk/expected.h"
#include "kk/rules/player_input.h"
#include "kk/settings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kk::shell {

// `count` ticks in a row that the play saw alike.
struct ReplayRun {
    std::uint32_t count = 0;
    rules::PlayerInput tick;
    bool operator==(const ReplayRun&) const = default;
};

// The settings the rules read, taken when the game started.
struct ReplaySettings {
    std::uint8_t wellWidth = 5, wellDepth = 5, wellHeight = 15;
    std::uint8_t startLevel = 1, filling = 0, bonuses = 1;
    std::uint8_t slowShow = 1, levelColouring = 0, smallWell = 1, rotateAxis = 1, blockGrid = 1;
    std::int32_t viewIndex = 2;
    std::array<double, 5> viewAdjust{};
    bool operator==(const ReplaySettings&) const = default;
};
ReplaySettings replaySettingsOf(const TSettings& settings);
void applyReplaySettings(const ReplaySettings& replay, TSettings& settings);

struct Replay {
    std::string setName; // Windows-1250 bytes
    std::uint64_t setHash = 0;
    // The set's file as the game read it; empty when the replay does not carry it.
    std::vector<std::uint8_t> setBytes;
    // Options of the game beyond the settings, bits of kReplayKnownOptions.
    std::uint8_t options = 0;
    std::uint64_t seed = 0;
    ReplaySettings settings;
    std::optional<std::pair<double, double>> lastPointer;
    std::int64_t score = 0;
    std::int32_t level = 0, lines = 0;
    std::vector<ReplayRun> runs;

    std::int64_t tickCount() const;
    // Adds a tick at the end (to the last run when it is the same).
    void append(const rules::PlayerInput& tick);
    bool operator==(const Replay&) const = default;
};

// Far more than the longest game takes (a run of ticks costs a few bytes);
// a larger file is none of the game's replays.
inline constexpr std::size_t kMaxReplayBytes = 16u * 1024u * 1024u;

// The option bits this version plays (none yet).
inline constexpr std::uint8_t kReplayKnownOptions = 0;
// A set file is a few hundred bytes; a replay only names a set far larger
// than this, and refuses to hold one.
inline constexpr std::size_t kMaxReplaySetBytes = 4u * 1024u * 1024u;

inline constexpr const char* kReplayNotAReplay = "This is not a replay file of Kostkarka.";
inline constexpr const char* kReplayDamaged = "The replay file is damaged and cannot be played.";
inline constexpr const char* kReplayTooNew = "The replay was made by a newer version of the game.";

std::uint64_t blockSetHash(std::span<const std::uint8_t> setBytes);
std::vector<std::uint8_t> encodeReplay(const Replay& replay);
// The error is one of the messages above.
Expected<Replay, std::string> decodeReplay(std::span<const std::uint8_t> bytes);

} // namespace kk::shell
