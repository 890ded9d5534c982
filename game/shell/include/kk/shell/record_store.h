// One block set's records and replays as they are kept in the program folder:
// the record table "Klocki/<set>.rek", the last finished game's replay
// "Klocki/<set>.last.kkr", and the replays of the table's entries
// "Klocki/<set>.rep/<place>.kkr" (place 0 is the best). Every path to them is
// made here.
//
// The record file is the player's: a symbolic link there is followed and its
// target replaced. The replays and their folder are the game's own: they are
// never written or removed through a link (a link in their place is replaced
// by a file or folder of the game's, its target left as it is).
//
// commit is the one way a finished game reaches the disk: the table is written
// first, and the replays move to follow their entries only once it is, so a
// failure leaves every file as it was. A replay that cannot be read (a FIFO, a
// folder, no permission) is left where it is, never removed or written over.
#pragma once

#include "kk/expected.h"
#include "kk/shell/records.h"
#include "kk/shell/replay_file.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kk::shell {

// The table as read: the file's entries over the defaults, sorted. A file that
// is there but cannot be read gives the defaults and `unreadable`: it holds
// scores the game cannot see, so it is never written over.
struct StoredTable {
    RecordTable table{};
    bool unreadable = false;
};

// What a commit wrote: the table as it now stands and the finished game's
// place in it.
struct Committed {
    RecordTable table{};
    int place = -1;
};

// Why a commit wrote nothing. `fileKept`: the record file could not be read
// when the set was chosen and is left alone (the player was told then).
struct CommitRefused {
    bool fileKept = false;
    std::string reason;
};

// Writes a whole file; true when it now holds the bytes.
using FileWriter = std::function<bool(const std::filesystem::path&, std::span<const std::uint8_t>)>;

// Whether the entry is this replay's game, as far as an entry tells.
bool replayMadeEntry(const Replay& replay, const TScoreEntry& entry);

// The place each entry came from when the table is sorted: order[p] is the
// index before the sort of the entry that ends at p (sortRecords is stable).
std::array<int, kRecordCount> recordOrder(const RecordTable& table);

class RecordStore {
public:
    explicit RecordStore(std::string setName);
    // The record file written through `writeTable` (a test's failing disk).
    RecordStore(std::string setName, FileWriter writeTable);

    const std::string& setName() const { return setName_; }
    std::filesystem::path recordFile() const;
    std::filesystem::path lastReplayFile() const;
    std::filesystem::path replayFolder() const;
    std::filesystem::path entryReplayFile(int place) const;

    StoredTable readTable() const;
    // The last finished game's replay, whatever it scored; true when written.
    bool keepLastReplay(std::span<const std::uint8_t> replay) const;
    // The finished game's entry over the last of `current` (the table as it is
    // on disk), sorted in and written; then the replays follow their entries,
    // the game's own `replay` (may be empty) going with its entry.
    Expected<Committed, CommitRefused> commit(const StoredTable& current, const TScoreEntry& entry,
                                              std::span<const std::uint8_t> replay) const;

    // What lies at an entry's replay place before a commit.
    struct ReplaySlot {
        enum class Kind { absent, bytes, link, unreadable } kind = Kind::absent;
        std::vector<std::uint8_t> bytes;
    };

private:
    // The replays follow their entries: the entry at place p of `table` came
    // from order[p], whose replay is sources[order[p]]; what is at p now is
    // occupants[p] (one that cannot be read stays).
    void moveReplays(const std::array<ReplaySlot, kRecordCount>& occupants,
                     const std::array<const ReplaySlot*, kRecordCount>& sources,
                     const std::array<int, kRecordCount>& order, const RecordTable& table) const;

    std::string setName_;
    FileWriter writeTable_;
};

// A replay kept in the program folder (the current directory): the last game's
// of a set (no place) or an entry's.
struct KeptReplay {
    std::filesystem::path file;
    std::string setName;
    std::optional<int> place;
};
// Every kept replay, sorted by file name. Never throws: a folder that cannot
// be read lists what could be read of it.
std::vector<KeptReplay> listKeptReplays();

// The program folder a kept replay lies in (the one whose "Klocki" holds
// "<set>.last.kkr" or "<set>.rep/<n>.kkr"); nothing for a file kept elsewhere.
std::optional<std::filesystem::path> programFolderOfReplay(const std::filesystem::path& file);

} // namespace kk::shell
