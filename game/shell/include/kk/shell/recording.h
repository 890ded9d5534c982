// Recording every game while it is played: begun as the game starts, one tick
// appended as the play saw it (the tick's resolved player input, exactly as
// the play step is given it), and the finished game's replay kept as the
// set's last game when it ends (record_store.h says where). A replay that
// cannot be written costs the player nothing else, so it shows no message.
// A program playing a replay records and writes nothing.
#pragma once

#include "kk/rules/player_input.h"
#include "kk/shell/program.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kk::shell {

// The hash a replay keeps of its set's file; none when the file cannot be read.
std::optional<std::uint64_t> setFileHash(const std::string& setName);

void beginRecording(Program& program, std::uint64_t seed);
void recordTick(Program& program, const rules::PlayerInput& tick);
// The finished game's replay: kept in replays.lastReplay for the record
// table's commit, and written as the set's last game.
void finishRecording(Program& program);

} // namespace kk::shell
