#include "kk/shell/block_set_records.h"

#include "kk/program_files.h"
#include "regular_file.h"

#include <algorithm>
#include <dirent.h>

namespace kk::shell {

namespace {

// The sets of the block set folder, sorted by the bytes of their names. The
// configuration keeps the chosen set as an index into this list, and a
// directory's own order is arbitrary on Linux (on tmpfs the newest comes
// first): only a fixed order keeps the index meaning the same set when a set
// is added or the folder is copied.
std::vector<std::string> listBlockSets() {
    std::vector<std::string> names;
    DIR* dir = ::opendir(kBlockSetFolder);
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string file = entry->d_name;
        if (file.size() < kBlockSetSuffix.size() ||
            file.compare(file.size() - kBlockSetSuffix.size(), kBlockSetSuffix.size(),
                         kBlockSetSuffix) != 0)
            continue;
        // Only regular files: a folder or a FIFO under a set's name is not a set.
        if (!isRegularFile(std::filesystem::path(kBlockSetFolder) / file))
            continue;
        names.push_back(file.substr(0, file.size() - kBlockSetSuffix.size()));
    }
    ::closedir(dir);
    // std::string compares its chars as unsigned: byte order, Polish letters last.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

bool findBlockSets(Program& program) {
    program.records.setNames = listBlockSets();
    const auto count = static_cast<std::int32_t>(program.records.setNames.size());
    if (program.settings.optBlockSet < 0 || program.settings.optBlockSet >= count)
        program.settings.optBlockSet = 0;
    if (count == 0) {
        program.ports.messages.show(kNoBlockSetCaption, kNoBlockSetText, MessageIcon::Error);
        return false;
    }
    wczytajrekordy(program);
    return true;
}

std::string chosenSetName(const Program& program) {
    const int i = program.settings.optBlockSet;
    if (i < 0 || static_cast<std::size_t>(i) >= program.records.setNames.size())
        return {};
    return program.records.setNames[static_cast<std::size_t>(i)];
}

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
                               program.replays.lastReplay);
    // The table in memory stays the one on disk, so that the replays always
    // follow the entries as the file holds them.
    if (result)
        program.records.table = result->table;
    else if (!result.error().fileKept)
        program.ports.messages.show(kRecordWriteCaption, kRecordWriteText, MessageIcon::Error);
    return result;
}

} // namespace kk::shell
