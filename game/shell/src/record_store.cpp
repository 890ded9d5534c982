/*
 * Keeps a block set's score table on disk together with the replay of each entry, and finds those
 * replays again. commit puts a new entry into the table, writes the table and then moves the
 * replay files so that the file numbered p belongs to the entry at place p. Replays are matched to
 * entries by their results, and one that does not match is not kept. The last replay of a set is a
 * separate file next to its table.
 */
#include "kk/shell/record_store.h"

#include "kk/program_files.h"
#include "kk/safe_file.h"
#include "regular_file.h"

#include <algorithm>
#include <numeric>

namespace kk::shell {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLastReplaySuffix = ".last.kkr";
constexpr std::string_view kReplayFolderSuffix = ".rep";
constexpr std::string_view kReplaySuffix = ".kkr";

using ReplaySlot = RecordStore::ReplaySlot;

// A link is not read: what it points at is none of the game's files.
ReplaySlot readSlot(const fs::path& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so the test comes before anything is opened.
    if (fs::is_symlink(fs::symlink_status(path, ec)))
        return {ReplaySlot::Kind::link, {}};
    auto bytes = readSmallFile(path, kMaxReplayBytes, false);
    if (bytes)
        return {ReplaySlot::Kind::bytes, std::move(*bytes)};
    // Absent and unreadable are kept apart: moveReplays may fill an absent place but leaves an
    // unreadable one alone.
    if (bytes.error() == FileProblem::missing)
        return {};
    return {ReplaySlot::Kind::unreadable, {}};
}

bool replayOfEntry(const ReplaySlot& slot, const TScoreEntry& entry) {
    if (slot.kind != ReplaySlot::Kind::bytes)
        return false;
    const auto replay = decodeReplay(slot.bytes);
    return replay && replayMadeEntry(*replay, entry);
}

} // namespace

// Compares score, level, lines and the three well dimensions. The player's name is not part of it,
// so two games with equal results count as the same.
bool replayMadeEntry(const Replay& replay, const TScoreEntry& entry) {
    return replay.score == entry.score && replay.level == entry.level &&
           replay.lines == entry.lines && replay.settings.wellWidth == entry.width &&
           replay.settings.wellDepth == entry.depth && replay.settings.wellHeight == entry.height;
}

// Gives, for each place after sorting, the index the entry had before. Equal scores keep their old
// order, so a new entry put in last stands below older ones with the same score. sortRecords has
// to order the table in the same way, because moveReplays pairs the two by place.
std::array<int, kRecordCount> recordOrder(const RecordTable& table) {
    std::array<int, kRecordCount> order{};
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&table](int a, int b) {
        return table[static_cast<std::size_t>(a)].score > table[static_cast<std::size_t>(b)].score;
    });
    return order;
}

RecordStore::RecordStore(std::string setName)
    : RecordStore(std::move(setName), [](const fs::path& path, std::span<const std::uint8_t> b) {
          // The default way to write the table. A caller may pass another writer to the second
          // constructor; the replay files do not go through it.
          return replaceFileSafely(path, b);
      }) {}

RecordStore::RecordStore(std::string setName, FileWriter writeTable)
    : setName_(std::move(setName)), writeTable_(std::move(writeTable)) {}

fs::path RecordStore::recordFile() const {
    return fs::path(kBlockSetFolder) / (setName_ + std::string(kRecordFileSuffix));
}

fs::path RecordStore::lastReplayFile() const {
    return fs::path(kBlockSetFolder) / (setName_ + std::string(kLastReplaySuffix));
}

fs::path RecordStore::replayFolder() const {
    return fs::path(kBlockSetFolder) / (setName_ + std::string(kReplayFolderSuffix));
}

fs::path RecordStore::entryReplayFile(int place) const {
    return replayFolder() / (std::to_string(place) + std::string(kReplaySuffix));
}

StoredTable RecordStore::readTable() const {
    // The entries stand at the front: a file of any length is read for them,
    // and only its first 64 KiB, which hold ten entries with names far longer
    // than any name entry types.
    const auto bytes = readFileStart(recordFile(), 64 * 1024);
    StoredTable stored;
    // No bytes are decoded as an empty file, so the caller gets a usable table in either case of
    // failure.
    stored.table =
        bytes ? decodeRecordFile(*bytes) : decodeRecordFile(std::span<const std::uint8_t>{});
    sortRecords(stored.table);
    // A missing file is a set without scores yet; one that is there but cannot
    // be read holds scores the game cannot see.
    stored.unreadable = !bytes && bytes.error() == ReadFailure::Unreadable;
    return stored;
}

bool RecordStore::keepLastReplay(std::span<const std::uint8_t> replay) const {
    return writeOwnFile(lastReplayFile(), replay);
}

// The entry takes the last place before sorting, whatever stood there; whether it deserves a place
// is for the caller to decide. An unreadable table is refused, since writing would replace scores
// that could not be loaded. The first field of the refusal tells the two causes apart: true for
// unreadable, false for a failed write.
Expected<Committed, CommitRefused> RecordStore::commit(const StoredTable& current,
                                                       const TScoreEntry& entry,
                                                       std::span<const std::uint8_t> replay) const {
    if (current.unreadable)
        return unexpected(CommitRefused{true, recordFile().string() + " could not be read"});
    RecordTable next = current.table;
    next[kRecordCount - 1] = entry;
    const auto order = recordOrder(next);
    sortRecords(next);

    // Everything is read before anything is written: entries may swap places.
    // A linked folder is not read; it is replaced below by a folder of ours.
    std::array<ReplaySlot, kRecordCount> occupants;
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(replayFolder(), ec)))
        for (int p = 0; p < kRecordCount; ++p)
            occupants[static_cast<std::size_t>(p)] = readSlot(entryReplayFile(p));
    // Pointers rather than copies: they refer to the locals around them, which outlive the call to
    // moveReplays, and their addresses later show whether a replay is already in its place.
    std::array<const ReplaySlot*, kRecordCount> sources;
    for (std::size_t p = 0; p < sources.size(); ++p)
        sources[p] = &occupants[p];
    const ReplaySlot own{ReplaySlot::Kind::bytes, {replay.begin(), replay.end()}};
    const ReplaySlot none;
    // The new entry's replay takes the slot of the one that dropped out. With no replay given, the
    // slot counts as absent and the old file is not carried over.
    sources[kRecordCount - 1] = replay.empty() ? &none : &own;

    // The table goes first: if it cannot be written, no replay file has been touched and the old
    // table and its replays still agree.
    if (!writeTable_(recordFile(), encodeRecordFile(next)))
        return unexpected(CommitRefused{false, "cannot write " + recordFile().string()});
    // If the new entry ranks fourth, order is 0, 1, 2, 9, 3 and so on, and the search for 9 gives
    // place 3.
    const int place =
        static_cast<int>(std::find(order.begin(), order.end(), kRecordCount - 1) - order.begin());
    // Without a folder of its own the table stands without replays.
    if (makeOwnFolder(replayFolder()))
        moveReplays(occupants, sources, order, next);
    return Committed{next, place};
}

void RecordStore::moveReplays(const std::array<ReplaySlot, kRecordCount>& occupants,
                              const std::array<const ReplaySlot*, kRecordCount>& sources,
                              const std::array<int, kRecordCount>& order,
                              const RecordTable& table) const {
    std::error_code ec;
    for (int p = 0; p < kRecordCount; ++p) {
        const ReplaySlot& occupant = occupants[static_cast<std::size_t>(p)];
        // What stands here could not be read, so it is neither overwritten nor deleted.
        if (occupant.kind == ReplaySlot::Kind::unreadable)
            continue;
        // order[p] is the place this entry came from. With order 0, 1, 2, 9, 3, place 3 receives
        // the new replay and place 4 the bytes that were in file 3.
        const ReplaySlot& source =
            *sources[static_cast<std::size_t>(order[static_cast<std::size_t>(p)])];
        const fs::path path = entryReplayFile(p);
        if (replayOfEntry(source, table[static_cast<std::size_t>(p)])) {
            // The same slot means the file is already right and need not be written again.
            if (&source != &occupant)
                (void)writeOwnFile(path, source.bytes);
        } else if (occupant.kind != ReplaySlot::Kind::absent) {
            // A leftover here belongs to a different entry. For a link, remove deletes the link
            // and not its target.
            fs::remove(path, ec);
        }
    }
}

std::vector<KeptReplay> listKeptReplays() {
    std::vector<KeptReplay> kept;
    std::error_code ec;
    // A folder that is missing or fails midway ends the loop without throwing; what was found up
    // to then is returned.
    for (fs::directory_iterator it(kBlockSetFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The length test demands a set name before the suffix: "A.last.kkr" belongs to set A,
        // while a bare ".last.kkr" is passed over.
        if (name.size() > kLastReplaySuffix.size() && name.ends_with(kLastReplaySuffix)) {
            kept.push_back(
                {it->path(), name.substr(0, name.size() - kLastReplaySuffix.size()), {}});
            continue;
        }
        std::error_code typeError;
        if (name.size() <= kReplayFolderSuffix.size() || !name.ends_with(kReplayFolderSuffix) ||
            !fs::is_directory(it->symlink_status(typeError)))
            continue;
        // The store serves here just to build the paths, so the naming of the files stays in one
        // place.
        const RecordStore store(name.substr(0, name.size() - kReplayFolderSuffix.size()));
        for (int place = 0; place < kRecordCount; ++place)
            if (fs::exists(fs::symlink_status(store.entryReplayFile(place), typeError)))
                kept.push_back({store.entryReplayFile(place), store.setName(), place});
    }
    // Directory order is unspecified, so sorting by path gives a stable list.
    std::sort(kept.begin(), kept.end(),
              [](const KeptReplay& a, const KeptReplay& b) { return a.file < b.file; });
    return kept;
}

// Works on the path's text alone and does not touch the disk. A last replay lies one folder below
// the program folder, an entry's replay two folders below. For a relative path that starts at the
// block set folder the result is an empty path, which is not the same as no match.
std::optional<fs::path> programFolderOfReplay(const fs::path& file) {
    const std::string name = file.filename().string();
    const fs::path folder = file.parent_path();
    if (name.size() > kLastReplaySuffix.size() && name.ends_with(kLastReplaySuffix) &&
        folder.filename() == kBlockSetFolder)
        return folder.parent_path();
    const std::string folderName = folder.filename().string();
    // Exactly one digit before the suffix: "3.kkr" passes, "10.kkr" does not.
    const bool placeName = name.size() == 1 + kReplaySuffix.size() && name[0] >= '0' &&
                           name[0] <= '9' && name.ends_with(kReplaySuffix);
    if (placeName && folderName.size() > kReplayFolderSuffix.size() &&
        folderName.ends_with(kReplayFolderSuffix) &&
        folder.parent_path().filename() == kBlockSetFolder)
        return folder.parent_path().parent_path();
    return std::nullopt;
}

} // namespace kk::shell
