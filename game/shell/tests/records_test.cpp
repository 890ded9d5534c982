/*
 * Checks the record file from its bytes up to the title screen that lists it. The plain tests
 * encode, decode and sort tables in memory. The fixture tests put something at Klocki/Cubes.rek,
 * call start, which loads it into program->records and fills the title's info lines, and then save
 * through zapiszrekordy. What lies at that path before start decides whether later saves are
 * allowed, so the order of those two steps matters.
 */
#include "program_fixture.h"

#include "kk/shell/records.h"

#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace kk::shell::test {
namespace {

// A file that cannot be opened gives an empty vector, which equals no encoded table.
std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RecordFile, ByteLayout) {
    RecordTable table = defaultRecordTable();
    table[0] = {"AB", 0x0102030405060708LL, 3, 258, 10, 1, 20};
    const auto bytes = encodeRecordFile(table);
    const std::vector<std::uint8_t> first{0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, // score
                                          3,    0,    0,    0,                            // level
                                          2,    1,    0,    0,                            // lines
                                          10,   1,    20,                                 // sizes
                                          2,    0,    0,    0,    'A',  'B'};             // name
    ASSERT_GE(bytes.size(), first.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 25), first);
    // Nine empty names, each stored as length 2 and the bytes 01 02.
    EXPECT_EQ(bytes.size(), 230u + 10 * 2);
    const std::vector<std::uint8_t> emptyName{2, 0, 0, 0, 1, 2};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 6, bytes.end()), emptyName);
    // The 01 02 written for an empty name has to come back as an empty name, or the tables would
    // differ.
    EXPECT_EQ(decodeRecordFile(bytes), table);
}

// Names such as P0 have two characters, hence 23 + 2 = 25 bytes an entry. A cut at 3 * 25 + 20 =
// 95 leaves the fourth entry its whole score but not its end, so only three entries come from the
// file and the others are the defaults of their own places, unsorted.
TEST(RecordFile, PartialReadsKeepTheDefaults) {
    RecordTable table{};
    for (int i = 0; i < kRecordCount; ++i)
        table[static_cast<std::size_t>(i)] = {"P" + std::to_string(i), 100 + i, 2, 3, 4, 5, 7};
    const auto bytes = encodeRecordFile(table);
    struct Case {
        std::size_t length;
        int fromFile;
    };
    // Each entry is 25 bytes here; a cut inside an entry drops that entry.
    for (const Case c :
         {Case{0, 0}, Case{24, 0}, Case{25, 1}, Case{3 * 25 + 20, 3}, Case{250, 10}}) {
        const RecordTable read =
            decodeRecordFile(std::span<const std::uint8_t>(bytes.data(), c.length));
        for (int i = 0; i < kRecordCount; ++i) {
            const auto& e = read[static_cast<std::size_t>(i)];
            if (i < c.fromFile)
                EXPECT_EQ(e, table[static_cast<std::size_t>(i)]) << c.length << " " << i;
            else
                EXPECT_EQ(e, defaultRecordTable()[static_cast<std::size_t>(i)])
                    << c.length << " " << i;
        }
    }
}

TEST(RecordFile, NamesAreCutAtSixty) {
    RecordTable table = defaultRecordTable();
    table[0].name = std::string(70, 'X');
    table[1].name = std::string(25, 'Y');
    const RecordTable read = decodeRecordFile(encodeRecordFile(table));
    EXPECT_EQ(read[0].name, std::string(60, 'X'));
    EXPECT_EQ(read[1].name, std::string(25, 'Y'));
    // The entry after the cut names still decodes, so shortening a name does not shift where the
    // next entry starts.
    EXPECT_EQ(read[2], table[2]);
}

// Names carry the starting index. The two 9s stood at 3 and 8, the 7s at 1 and 6 and the 5s at 0,
// 2 and 4; equal scores keep that order, followed by 1, 0 and -3 from 9, 5 and 7.
TEST(RecordFile, SortIsStable) {
    RecordTable table = defaultRecordTable();
    const std::int64_t scores[10] = {5, 7, 5, 9, 5, 0, 7, -3, 9, 1};
    for (std::size_t i = 0; i < 10; ++i) {
        table[i].score = scores[i];
        table[i].name = std::to_string(i);
    }
    sortRecords(table);
    std::string order;
    for (const auto& e : table)
        order += e.name;
    EXPECT_EQ(order, "3816024957");
}

class RecordFileTest : public ProgramTest {};

TEST_F(RecordFileTest, MissingFifoAndShortFilesGiveTheDefaults) {
    writeSet("Cubes");
    // Opening a FIFO for reading normally blocks until a writer appears, and there is none here.
    ASSERT_EQ(::mkfifo("Klocki/Cubes.rek", 0644), 0);
    start(); // must not wait on the FIFO
    EXPECT_EQ(program->records.table[0].score, 9);
    EXPECT_EQ(program->records.table[9].score, 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RecordFileTest, LoadingSortsAndTheInfoColumnListsTheTable) {
    writeSet("Cubes");
    RecordTable table = defaultRecordTable();
    table[4] = {std::string(25, 'N'), 1234, 12, 345, 10, 1, 20};
    ASSERT_TRUE(replaceFileSafely("Klocki/Cubes.rek", encodeRecordFile(table)));
    start();
    EXPECT_EQ(program->records.table[0].score, 1234);
    const auto& lines = program->title.infoLines;
    ASSERT_EQ(lines.size(), 78u);
    EXPECT_EQ(lines[6].text, " 1." + std::string(25, 'N') + " 0001234  ");
    EXPECT_EQ(lines[7].text, "  LEVEL:12  LINES:0345 10X1X20");
    EXPECT_EQ(lines[8].text, " 2." + std::string(21, ' ') + " 0000009  ");
    EXPECT_EQ(lines[24].text, "10." + std::string(21, ' ') + " 0000000  ");
    EXPECT_EQ(lines[25].text, "   LEVEL:01  LINES:0001 6X6X15");
    // Row colours: (f, 1, f) for even rows, (1, f, f) for odd, f = 0.5 - 0.04 i.
    EXPECT_DOUBLE_EQ(lines[6].colour.red, 0.5);
    EXPECT_DOUBLE_EQ(lines[9].colour.green, 0.46);
    EXPECT_DOUBLE_EQ(lines[9].colour.red, 1);
    EXPECT_EQ(lines[3].text, "Cubes");
    EXPECT_EQ(lines[36].text, "KOSTKARKA");
    EXPECT_EQ(program->title.infoScroll, -300);
}

TEST_F(RecordFileTest, DefaultColumnShowsTenEmptyNames) {
    writeSet("Cubes");
    start();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(program->title.infoLines[static_cast<std::size_t>(6 + 2 * i)].text,
                  (i < 9 ? " " : "") + std::to_string(i + 1) + "." + std::string(21, ' ') +
                      " 000000" + std::to_string(9 - i) + "  ");
    for (const TInfoLine& line : program->title.infoLines) {
        if (line.text.empty()) {
            EXPECT_EQ(line.colour.red + line.colour.green + line.colour.blue, 0);
        }
    }
}

TEST_F(RecordFileTest, AFailedWriteIsReportedAndTheGameGoesOn) {
    writeSet("Cubes");
    // Started before the folder exists, so loading finds no file and saving stays allowed. The
    // write itself then fails, which gives a message box and fileKept false; a folder present at
    // loading would be refused without a box.
    start();
    // A folder in the file's place: the replacement cannot land.
    std::filesystem::create_directories("Klocki/Cubes.rek/keep");
    const RecordTable before = program->records.table;
    const auto written = zapiszrekordy(*program, {"NEW", 500, 2, 10, 6, 6, 15});
    ASSERT_FALSE(written);
    EXPECT_FALSE(written.error().fileKept);
    // The table stays the one the file holds.
    EXPECT_EQ(program->records.table, before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, "Błąd");
    EXPECT_EQ(messages.shown[0].second, "Błąd podczas zapisu pliku rekordów!");
    EXPECT_TRUE(std::filesystem::is_directory("Klocki/Cubes.rek/keep"));
}

TEST_F(RecordFileTest, WriteReplacesTheWholeFile) {
    writeSet("Cubes");
    // Names read back are at most 60 long, so a table encodes to no more than 10 * 83 = 830 bytes.
    // Any of the 1000 old bytes left behind the new table would fail the comparison below.
    ASSERT_TRUE(replaceFileSafely("Klocki/Cubes.rek", std::vector<std::uint8_t>(1000, 0xEE)));
    start();
    const auto written = zapiszrekordy(*program, {"NEW", 500, 2, 10, 6, 6, 15});
    ASSERT_TRUE(written);
    EXPECT_EQ(written->place, 0);
    EXPECT_EQ(program->records.table[0].name, "NEW");
    EXPECT_EQ(fileBytes("Klocki/Cubes.rek"), encodeRecordFile(program->records.table));
}

// A record file that is there but cannot be read holds scores the game cannot
// see: the table shows the defaults, the title says so, and the file outlives
// the next game-over screen. Once the file is gone the set saves again.
TEST_F(RecordFileTest, AFileThatIsThereButUnreadableIsNeverWrittenOver) {
    namespace fs = std::filesystem;
    const fs::path file = "Klocki/Cubes.rek";
    struct Case {
        const char* what;
        std::function<void()> make;
        fs::file_type type; // of the file afterwards
    };
    // Each case blocks reading in its own way; the link points at its own name and so resolves to
    // nothing.
    std::vector<Case> cases = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, fs::file_type::fifo},
        {"folder", [&] { fs::create_directories(file / "inside"); }, fs::file_type::directory},
        {"link loop", [&] { fs::create_symlink("Cubes.rek", file); }, fs::file_type::symlink},
    };
    // Root reads any file whatever its mode.
    if (::geteuid() != 0)
        cases.push_back({"no read permission",
                         [&] {
                             // Holds ten zero entries: had it been read, the table would not show
                             // the defaults.
                             ASSERT_TRUE(replaceFileSafely(file, encodeRecordFile(RecordTable{})));
                             fs::permissions(file, fs::perms::owner_write);
                         },
                         fs::file_type::regular});
    writeSet("Cubes");
    for (const Case& c : cases) {
        fs::remove_all(file);
        c.make();
        start();
        EXPECT_EQ(program->records.table, [] {
            RecordTable t = defaultRecordTable();
            sortRecords(t);
            return t;
        }()) << c.what;
        EXPECT_EQ(program->title.notice, "THE HIGH SCORES OF THIS SET CANNOT BE READ") << c.what;
        EXPECT_EQ(program->title.noticeTimer, kTitleNoticeTicks) << c.what;
        const auto written = zapiszrekordy(*program, {"NEW", 500, 2, 10, 6, 6, 15});
        ASSERT_FALSE(written) << c.what;
        EXPECT_TRUE(written.error().fileKept) << c.what;
        // No box for a refused save, unlike a failed write; the title's notice has already told
        // the player.
        EXPECT_TRUE(messages.shown.empty()) << c.what;
        EXPECT_EQ(fs::symlink_status(file).type(), c.type) << c.what;
    }
    fs::remove_all(file);
    // Loading again with the file gone clears fileUnreadable, and the save below goes through.
    wczytajrekordy(*program);
    EXPECT_FALSE(program->records.fileUnreadable);
    ASSERT_TRUE(zapiszrekordy(*program, {"NEW", 500, 2, 10, 6, 6, 15}));
    EXPECT_EQ(fileBytes(file.string()), encodeRecordFile(program->records.table));
}

TEST_F(RecordFileTest, AFileFarLongerThanATableIsReadForItsEntries) {
    writeSet("Cubes");
    RecordTable table = defaultRecordTable();
    // Outscores the defaults, so it is first after sorting only if the front of the file was read.
    // Excess length alone does not count as unreadable.
    table[3] = {"FRONT", 4321, 5, 50, 6, 6, 15};
    ASSERT_TRUE(replaceFileSafely("Klocki/Cubes.rek", encodeRecordFile(table)));
    // Past the read cap, as a sparse file.
    std::filesystem::resize_file("Klocki/Cubes.rek", kMaxDataFileBytes + 4096);
    start();
    EXPECT_EQ(program->records.table[0].name, "FRONT");
    EXPECT_EQ(program->records.table[0].score, 4321);
    EXPECT_TRUE(program->title.notice.empty());
    EXPECT_FALSE(program->records.fileUnreadable);
}

} // namespace
} // namespace kk::shell::test
