// The record table of the chosen set on disk: read when a set is chosen,
// written when the game-over screen is finished.
#include "kk/safe_file.h"
#include "kk/shell/screens.h"

namespace kk::shell {

void wczytajrekordy(Program& program) {
    // The entries stand at the front: a file of any length is read for them,
    // and only its first 64 KiB, which hold ten entries with names far longer
    // than any name entry types.
    const auto bytes = readFileStart(recordFilePath(chosenSetName(program)), 64 * 1024);
    program.records.table =
        bytes ? decodeRecordFile(*bytes) : decodeRecordFile(std::span<const std::uint8_t>{});
    sortRecords(program.records.table);
    // A missing file is a set without scores yet, and silent. One that is there
    // but cannot be read holds scores the game cannot see: it is never written
    // over, and the player is told once why the table shows the defaults.
    program.records.fileUnreadable = !bytes && bytes.error() == ReadFailure::Unreadable;
    if (program.records.fileUnreadable) {
        program.title.notice = kRecordsUnreadableNotice;
        program.title.noticeTimer = kTitleNoticeTicks;
    }
}

void zapiszrekordy(Program& program) {
    if (program.records.fileUnreadable)
        return;
    const std::vector<std::uint8_t> bytes = encodeRecordFile(program.records.table);
    if (!replaceFileSafely(recordFilePath(chosenSetName(program)), bytes))
        program.ports.messages.show(kRecordWriteCaption, kRecordWriteText, MessageIcon::Error);
}

} // namespace kk::shell
