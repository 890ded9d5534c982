// The block sets of the program folder and the chosen set's record table, for
// the program: the sets found at the start, the table read when a set is
// chosen, and a finished game's entry committed with its replay when the
// game-over screen is finished with one (record_store.h keeps the files).
#pragma once

#include "kk/expected.h"
#include "kk/shell/program.h"
#include "kk/shell/record_store.h"

#include <string>

namespace kk::shell {

inline constexpr const char* kNoBlockSetCaption = "Error!";
inline constexpr const char* kNoBlockSetText = "There is no blocks set in game directory!";
// Our own notice for a record file that is there but cannot be read.
inline constexpr const char* kRecordsUnreadableNotice =
    "THE HIGH SCORES OF THIS SET CANNOT BE READ";

// Finds the block sets (an error message through ports.messages and false
// when there is none: the program then ends with exit code 0) and loads the
// chosen set's record table.
bool findBlockSets(Program& program);
// The name of the chosen set (entry optBlockSet of the names found), empty
// when there is none.
std::string chosenSetName(const Program& program);

// A record file that is there but cannot be read gives the defaults, the
// notice kRecordsUnreadableNotice and records.fileUnreadable.
void wczytajrekordy(Program& program);
// The entry goes in over the table's last and the table is written, then the
// replays follow their entries. Once written, records.table is the new table;
// on a failure every file and the table stay as they were, the write error's
// message box is shown (not for a record file kept because it could not be
// read) and the game goes on.
Expected<Committed, CommitRefused> zapiszrekordy(Program& program, const TScoreEntry& entry);

} // namespace kk::shell
