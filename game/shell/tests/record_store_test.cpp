// A finished game's commit to its set's record table and replays: the table
// is written only when an entry was made, the replays move only once the
// table is on disk, files the game generates are never written or removed
// through a symbolic link, and a replay that cannot be read is left alone.
#include "program_fixture.h"

#include "kk/shell/game_replay.h"
#include "kk/shell/record_store.h"

#include <functional>
#include <sys/stat.h>

namespace kk::shell::test {
namespace {

namespace fs = std::filesystem;

constexpr int kEnter = 28, kEscape = 1;

// A replay that is the game of a default entry of this score (level 1,
// one layer, a 6 x 6 x 15 well).
std::vector<std::uint8_t> replayOfDefaultEntry(std::int64_t score) {
    Replay r;
    r.setName = "Cubes";
    r.score = score;
    r.level = 1;
    r.lines = 1;
    r.settings.wellWidth = r.settings.wellDepth = 6;
    r.settings.wellHeight = 15;
    return encodeReplay(r);
}

class RecordCommitTest : public ProgramTest {
protected:
    // The default table (9 down to 0) on disk, each entry with its replay.
    void keepTableWithReplays(const fs::path& replayFolder = "Klocki/Cubes.rep") {
        RecordTable table = defaultRecordTable();
        sortRecords(table);
        ASSERT_TRUE(replaceFileSafely("Klocki/Cubes.rek", encodeRecordFile(table)));
        fs::create_directories(replayFolder);
        for (int p = 0; p < kRecordCount; ++p)
            ASSERT_TRUE(replaceFileSafely(replayFolder / (std::to_string(p) + ".kkr"),
                                          replayOfDefaultEntry(9 - p)));
    }
    // A game started from the new-game menu that ends with this score on a
    // 6 x 6 x 15 well, at the game-over screen.
    void endAGame(std::int64_t score) {
        TSettings s = defaultSettings();
        s.optWellWidth = s.optWellDepth = 6;
        s.optWellHeight = 15;
        start(s);
        tick();
        tick({kEnter});
        tick();
        ASSERT_TRUE(presentation::inGame(program->screen()));
        rules::Game& game = program->game();
        game.score = score;
        game.level = game.linesCleared = 1;
        gameOver(*program);
        ASSERT_EQ(program->screen(), presentation::Screen::gameOver);
        tick();
    }
};

// A game of 5 enters between the two fives and the zero falls off: the
// replays of places 5..8 move one down, the game's own goes to place 5.
TEST_F(RecordCommitTest, AnEntryMovesTheReplaysWithTheTable) {
    writeSet("Cubes");
    keepTableWithReplays();
    endAGame(5);
    ASSERT_TRUE(program->nameEntryAllowed());
    tick({kEnter});
    const std::int64_t expected[kRecordCount] = {9, 8, 7, 6, 5, 5, 4, 3, 2, 1};
    for (int p = 0; p < kRecordCount; ++p) {
        const auto r = readReplayFile(RecordStore("Cubes").entryReplayFile(p));
        ASSERT_TRUE(r) << p;
        EXPECT_EQ(r->score, expected[p]) << p;
    }
    EXPECT_EQ(readWholeFile(RecordStore("Cubes").entryReplayFile(5)),
              readWholeFile(RecordStore("Cubes").lastReplayFile()));
}

// Replays of entries whose scores are 90, 80, ..., 0, written straight
// through the store; the finished game scores 55 and goes in between 60 and
// 50. Place 2 has lost its replay and keeps none.
TEST_F(RecordCommitTest, TheStoreMovesReplaysOnlyOnceTheTableIsWritten) {
    writeSet("Cubes");
    start();
    const auto replayScoring = [](std::int64_t score) {
        Replay r;
        r.setName = "Cubes";
        r.score = score;
        r.level = r.lines = 1;
        r.settings.wellWidth = r.settings.wellDepth = 6;
        return encodeReplay(r);
    };
    const RecordStore store("Cubes");
    StoredTable onDisk;
    fs::create_directories(store.replayFolder());
    for (int p = 0; p < kRecordCount; ++p) {
        TScoreEntry& e = onDisk.table[static_cast<std::size_t>(p)];
        e.score = 90 - 10 * p;
        if (p != 2) {
            ASSERT_TRUE(replaceFileSafely(store.entryReplayFile(p), replayScoring(e.score)));
        }
    }
    const TScoreEntry game{"NEW", 55, 1, 1, 6, 6, 15};

    // A disk that takes nothing: not even the replays move.
    const auto before = folderSnapshot(".");
    const RecordStore failing("Cubes",
                              [](const fs::path&, std::span<const std::uint8_t>) { return false; });
    const auto refused = failing.commit(onDisk, game, replayScoring(55));
    ASSERT_FALSE(refused);
    EXPECT_FALSE(refused.error().fileKept);
    EXPECT_EQ(changedEntries(before, folderSnapshot(".")), "");

    const auto done = store.commit(onDisk, game, replayScoring(55));
    ASSERT_TRUE(done) << done.error().reason;
    EXPECT_EQ(done->place, 4);
    EXPECT_EQ(store.readTable().table, done->table);
    const std::int64_t expected[kRecordCount] = {90, 80, -1, 60, 55, 50, 40, 30, 20, 10};
    for (int p = 0; p < kRecordCount; ++p) {
        const auto r = readReplayFile(store.entryReplayFile(p));
        if (expected[p] < 0) {
            EXPECT_FALSE(r) << p;
            continue;
        }
        ASSERT_TRUE(r) << p;
        EXPECT_EQ(r->score, expected[p]) << p;
    }
}

// Leaving the game-over screen without an entry, by any of its ways out,
// writes nothing.
TEST_F(RecordCommitTest, LeavingWithoutAnEntryWritesNothing) {
    writeSet("Cubes");
    struct Way {
        const char* what;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"Escape", [&] { tick({kEscape}); }},
        {"Enter", [&] { tick({kEnter}); }},
        {"BACK TO TITLE",
         [&] {
             activate(0);
             tick();
         }},
    };
    for (const Way& way : ways) {
        fs::remove_all("Klocki/Cubes.rek");
        endAGame(0);
        ASSERT_FALSE(program->nameEntryAllowed());
        const auto before = folderSnapshot(".");
        way.leave();
        EXPECT_EQ(program->screen(), presentation::Screen::title) << way.what;
        EXPECT_EQ(changedEntries(before, folderSnapshot(".")), "") << way.what;
    }
}

// The record file cannot be written when the entry is made: nothing of the
// folder changes (the replays keep following the table on disk) and the
// player is told.
TEST_F(RecordCommitTest, ATableThatCannotBeWrittenMovesNoReplay) {
    writeSet("Cubes");
    struct Case {
        const char* what;
        std::function<void()> spoil; // after the set's table was read
    };
    const Case cases[] = {
        {"read-only file", [] { fs::permissions("Klocki/Cubes.rek", fs::perms::owner_read); }},
        {"folder in its place",
         [] {
             fs::remove("Klocki/Cubes.rek");
             fs::create_directories("Klocki/Cubes.rek/keep");
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all("Klocki/Cubes.rek");
        fs::remove_all("Klocki/Cubes.rep");
        keepTableWithReplays();
        endAGame(5);
        c.spoil();
        const auto before = folderSnapshot(".");
        messages.shown.clear();
        tick({kEnter});
        EXPECT_EQ(changedEntries(before, folderSnapshot(".")), "") << c.what;
        ASSERT_EQ(messages.shown.size(), 1u) << c.what;
        EXPECT_EQ(messages.shown[0].second, kRecordWriteText) << c.what;
        EXPECT_EQ(program->screen(), presentation::Screen::title) << c.what;
    }
}

// Links a set pack may carry where the game keeps its own files: the game
// writes a file of its own in the link's place and never touches the
// link's target.
TEST_F(RecordCommitTest, TheGamesOwnFilesAreNeverWrittenThroughALink) {
    writeSet("Cubes");
    const fs::path outside = "outside";
    struct Case {
        const char* what;
        fs::path link;
        fs::path target;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"last game's replay", "Klocki/Cubes.last.kkr", outside / "victim",
         [&] { ASSERT_TRUE(replaceFileSafely(outside / "victim", std::vector<std::uint8_t>{1})); }},
        {"an entry's replay", "Klocki/Cubes.rep/5.kkr", outside / "victim",
         [&] { ASSERT_TRUE(replaceFileSafely(outside / "victim", std::vector<std::uint8_t>{1})); }},
        // Replays the game would move or remove, in the link's target.
        {"replay folder", "Klocki/Cubes.rep", outside / "reps",
         [&] { keepTableWithReplays(outside / "reps"); }},
    };
    for (const Case& c : cases) {
        fs::remove_all(outside);
        fs::remove_all("Klocki/Cubes.rep");
        fs::remove_all("Klocki/Cubes.last.kkr");
        fs::create_directories(outside);
        keepTableWithReplays();
        c.make();
        fs::remove_all(c.link);
        fs::create_symlink(fs::absolute(c.target), c.link);
        const auto kept = folderSnapshot(outside);
        endAGame(5);
        tick({kEnter});
        EXPECT_EQ(changedEntries(kept, folderSnapshot(outside)), "") << c.what;
        EXPECT_FALSE(fs::is_symlink(c.link)) << c.what;
        EXPECT_TRUE(readReplayFile(RecordStore("Cubes").entryReplayFile(5))) << c.what;
        EXPECT_TRUE(readReplayFile(RecordStore("Cubes").lastReplayFile())) << c.what;
    }
}

// A FIFO and a folder where replays should be: they cannot be read, so
// they stay as they are while the others move around them.
TEST_F(RecordCommitTest, AReplayThatCannotBeReadIsLeftAlone) {
    writeSet("Cubes");
    keepTableWithReplays();
    fs::remove("Klocki/Cubes.rep/7.kkr");
    ASSERT_EQ(::mkfifo("Klocki/Cubes.rep/7.kkr", 0644), 0);
    fs::remove("Klocki/Cubes.rep/8.kkr");
    fs::create_directory("Klocki/Cubes.rep/8.kkr");
    endAGame(5);
    tick({kEnter});
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status("Klocki/Cubes.rep/7.kkr")));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status("Klocki/Cubes.rep/8.kkr")));
    const auto sixth = readReplayFile(RecordStore("Cubes").entryReplayFile(6));
    ASSERT_TRUE(sixth);
    EXPECT_EQ(sixth->score, 4);
    // Place 9 would have got the replay of the FIFO's entry: there is none.
    EXPECT_FALSE(fs::exists(RecordStore("Cubes").entryReplayFile(9)));
}

} // namespace
} // namespace kk::shell::test
