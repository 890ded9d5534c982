#include "kk/shell/high_score_file.h"

#include "kk/shell/screens.h"

namespace kk::shell {

void wczytajrekordy(Program& program) {
    const StoredTable stored = RecordStore(chosenSetName(program)).readTable();
    program.records.table = stored.table;
    program.records.fileUnreadable = stored.unreadable;
    // The player is told once why the table shows the defaults.
    if (stored.unreadable) {
        program.title.notice = kRecordsUnreadableNotice;
        program.title.noticeTimer = kTitleNoticeTicks;
    }
}

Expected<Committed, CommitRefused> zapiszrekordy(Program& program, const TScoreEntry& entry) {
    const RecordStore store(chosenSetName(program));
    auto result = store.commit({program.records.table, program.records.fileUnreadable}, entry,
                               program.lastReplay);
    // The table in memory stays the one on disk, so that the replays always
    // follow the entries as the file holds them.
    if (result)
        program.records.table = result->table;
    else if (!result.error().fileKept)
        program.ports.messages.show(kRecordWriteCaption, kRecordWriteText, MessageIcon::Error);
    return result;
}

} // namespace kk::shell
