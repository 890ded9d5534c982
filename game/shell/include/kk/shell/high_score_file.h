// The chosen set's record table on disk, for the program: read when a set is
// chosen, and a finished game's entry committed with its replay when the
// game-over screen is finished with one (record_store.h keeps the files).
#pragma once

#include "kk/expected.h"
#include "kk/shell/program.h"
#include "kk/shell/record_store.h"

namespace kk::shell {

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
