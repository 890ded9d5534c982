/*
 * Exercises replacing and reading files on a real file system, in a folder made afresh for each
 * test. The writing half checks that a replacement either lands whole or leaves the old contents,
 * and that modes, links and long names survive it; counting the folder's entries afterwards shows
 * whether a temporary file stayed behind. The reading half covers missing files, things that are
 * not regular files, and size caps. The last test measures through the kernel's own counter how
 * much the configuration readers take in.
 */
#include "kk/config_file.h"
#include "kk/safe_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kk {
namespace {

namespace fs = std::filesystem;

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep apart the folders of tests running at the same
        // time.
        dir = fs::temp_directory_path() /
              ("kk_files_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::string contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir;
};

TEST_F(TempFolder, ReplaceWritesTheBytesAndLeavesNoTemporaryFile) {
    const fs::path target = dir / "a.bin";
    std::vector<std::uint8_t> first{1, 2, 3}, second{9};
    ASSERT_TRUE(replaceFileSafely(target, first));
    ASSERT_TRUE(replaceFileSafely(target, second));
    EXPECT_EQ(readWholeFile(target), second);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

TEST_F(TempFolder, AWriteCutOffByTheFileSizeLimitLeavesTheOldFileAndNoTemporaryFile) {
    const fs::path target = dir / "Kostkarka.kfg";
    ASSERT_TRUE(writeConfig(target, defaultSettings(), defaultKeyBindings()));
    const std::string before = contents(target);

    // A file-size limit stops the new contents half way, as a full disk would;
    // it binds root too. SIGXFSZ keeps its default action, which would end
    // the program with the temporary file left behind: a child takes the risk.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test framework, or it would go on with the parent's tests
    // and remove the shared folder in TearDown; hence _exit. Its status is 0 when the write was
    // refused, as it should be, and 1 when it was reported as done.
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit tiny {};
        ::getrlimit(RLIMIT_FSIZE, &tiny);
        // Only the soft limit changes, and only in the child, so the parent can go on writing
        // files of any size.
        tiny.rlim_cur = 40;
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        TSettings changed;
        changed.playerName = "OTHER";
        ::_exit(writeConfig(target, changed, defaultKeyBindings()) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by SIGXFSZ has no exit status, so the way it ended is checked before
    // WEXITSTATUS is used.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was reported as done";
    EXPECT_EQ(contents(target), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1)
        << "the temporary file was left behind";
}

TEST_F(TempFolder, FilesWithNamesNearTheLimitAreReplaced) {
    // Each name is 250 bytes: with a dot and a suffix its temporary's name
    // would pass the 255-byte limit of a name unless that is cut.
    std::string polish;
    while (polish.size() < 250)
        polish += "\xc5\x82"; // ł in UTF-8
    // By temporaryNameStem's sum, dot, marker and random letters take 14 bytes and 14 + 250 is
    // over 255. The hash with its "~" takes 9 more, which leaves 255 - 14 - 9 = 232 bytes of the
    // target's name. The Polish name is 125 letters of two bytes each, so that cut falls between
    // two letters.
    const std::string names[] = {std::string(250, 'a'), std::string(246, 'b') + ".rek", polish};
    for (const std::string& name : names) {
        ASSERT_TRUE(replaceFileSafely(dir / name, std::vector<std::uint8_t>{1, 2})) << name.size();
        ASSERT_TRUE(replaceFileSafely(dir / name, std::vector<std::uint8_t>{3})) << name.size();
        EXPECT_EQ(readWholeFile(dir / name), std::vector<std::uint8_t>{3});
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 3);
}

TEST_F(TempFolder, ReplacementKeepsTheModeOfTheOldFile) {
    // A new file gets what the umask leaves: 0644 with 022 and 0600 with 077. An existing file's
    // mode wins over the umask in both directions: 0600 is not widened under 022, nor 0664
    // narrowed under 077.
    const struct {
        const char* what;
        std::optional<fs::perms> before; // nothing: a new file
        mode_t umask;
        fs::perms after;
    } cases[] = {
        {"new file, usual umask", std::nullopt, 022, fs::perms(0644)},
        {"new file, private umask", std::nullopt, 077, fs::perms(0600)},
        {"private file", fs::perms(0600), 022, fs::perms(0600)},
        {"group-writable file", fs::perms(0664), 077, fs::perms(0664)},
    };
    for (const auto& c : cases) {
        const fs::path target = dir / "scores.rek";
        // The cases share one path, so the file of the case before has to go, or a "new file" row
        // would find an old mode to keep.
        fs::remove(target);
        if (c.before) {
            ASSERT_TRUE(replaceFileSafely(target, std::vector<std::uint8_t>{1}));
            fs::permissions(target, *c.before);
        }
        // The umask belongs to the whole process. It is put back before the first assertion, so a
        // failure cannot leave later tests with a umask of 077.
        const mode_t saved = ::umask(c.umask);
        const bool written = replaceFileSafely(target, std::vector<std::uint8_t>{2, 3});
        ::umask(saved);
        ASSERT_TRUE(written) << c.what;
        EXPECT_EQ(fs::status(target).permissions(), c.after) << c.what;
        EXPECT_EQ(readWholeFile(target), (std::vector<std::uint8_t>{2, 3})) << c.what;
    }
}

TEST_F(TempFolder, ALinkIsFollowedAndItsTargetReplacedInItsOwnFolder) {
    const fs::path shared = dir / "shared", own = dir / "own";
    fs::create_directories(shared);
    fs::create_directories(own);
    const struct {
        const char* what;
        fs::path link;   // in own/
        fs::path target; // what the link holds
        fs::path lands;  // the file that gets the bytes
    } cases[] = {
        {"relative link", own / "a.kfg", "../shared/a.kfg", shared / "a.kfg"},
        {"absolute link", own / "b.kfg", shared / "b.kfg", shared / "b.kfg"},
        {"link to a link", own / "c.kfg", "b.kfg", shared / "b.kfg"},
        {"link to a file not made yet", own / "d.kfg", "../shared/new.kfg", shared / "new.kfg"},
    };
    std::ofstream(shared / "a.kfg") << "old";
    std::ofstream(shared / "b.kfg") << "old";
    // The order of the rows matters: the third link points to own/b.kfg, which the second row
    // creates. Relative targets count from the folder of the link, not from the working folder.
    for (const auto& c : cases) {
        fs::create_symlink(c.target, c.link);
        ASSERT_TRUE(replaceFileSafely(c.link, std::vector<std::uint8_t>{'n', 'e', 'w'})) << c.what;
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.what;
        // The link has to hold the same text as before, so a relative link is not turned into an
        // absolute one.
        EXPECT_EQ(fs::read_symlink(c.link), c.target) << c.what;
        EXPECT_EQ(contents(c.lands), "new") << c.what;
    }
    // Nothing hidden is left in either folder.
    for (const fs::path& folder : {shared, own})
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

TEST_F(TempFolder, AReadOnlyFileIsNotReplaced) {
    const fs::path target = dir / "Kostkarka.kfg", link = dir / "link.kfg";
    std::ofstream(target) << "kept";
    fs::permissions(target, fs::perms(0444));
    fs::create_symlink("Kostkarka.kfg", link);
    // Putting a new file over this one would need write permission on the folder only, so the
    // refusal has to come from looking at the file's own mode, also when the path is a link to it.
    for (const fs::path& path : {target, link})
        EXPECT_FALSE(replaceFileSafely(path, std::vector<std::uint8_t>{1})) << path;
    EXPECT_EQ(contents(target), "kept");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0444));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 2);
}

TEST_F(TempFolder, ALinkLoopIsAFailureNotAHang) {
    fs::create_symlink("b", dir / "a");
    fs::create_symlink("a", dir / "b");
    EXPECT_FALSE(replaceFileSafely(dir / "a", std::vector<std::uint8_t>{1}));
    EXPECT_TRUE(fs::is_symlink(dir / "a"));
}

TEST_F(TempFolder, ReplaceIntoAMissingFolderFails) {
    EXPECT_FALSE(replaceFileSafely(dir / "nope" / "x", std::vector<std::uint8_t>{1}));
}

TEST_F(TempFolder, ReadersReportMissingAndOversizedFiles) {
    EXPECT_FALSE(readWholeFile(dir / "missing"));
    EXPECT_FALSE(readWholeFile(dir)); // a folder is not a file
    // Nor is a FIFO without a writer (reading it would wait for ever) or an
    // endless device.
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(readWholeFile(fifo));
    EXPECT_FALSE(readWholeFile("/dev/zero"));
    const fs::path big = dir / "big";
    std::ofstream(big) << std::string(100, 'x');
    // The cap is inclusive: 100 bytes are refused at 99 and read at 100. A file over the cap is a
    // failure here, not a shortened result.
    EXPECT_FALSE(readWholeFile(big, 99));
    EXPECT_EQ(readWholeFile(big, 100)->size(), 100u);

    auto game = readGameConfig(dir / "missing.kfg");
    ASSERT_FALSE(game);
    EXPECT_EQ(game.error(), ConfigReadError::CannotOpen);

    // readToolConfig reports no error; with a missing file it leaves the caller's values as they
    // were, so the brightness of 4 must still be there.
    TSettings tool;
    tool.brightness = 4;
    KeyBindings keys = defaultKeyBindings();
    readToolConfig(dir / "missing.kfg", tool, keys);
    EXPECT_EQ(tool.brightness, 4);
}

TEST_F(TempFolder, ReadingTheStartTellsAMissingFileFromAnUnreadableOne) {
    const fs::path fifo = dir / "fifo", big = dir / "big";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("loop", dir / "loop");
    std::ofstream(big) << std::string(100, 'x');
    // Nothing at the end of the path counts as Missing, a dangling link included; something there
    // that cannot be read as a file is Unreadable. Being longer than the cap is no failure: 100
    // bytes with a cap of 10 give the first 10.
    const struct {
        const char* what;
        fs::path path;
        std::optional<ReadFailure> failure;
        std::size_t size;
    } cases[] = {
        {"missing", dir / "missing", ReadFailure::Missing, 0},
        {"dangling link", dir / "dangling", ReadFailure::Missing, 0},
        {"folder", dir, ReadFailure::Unreadable, 0},
        {"FIFO", fifo, ReadFailure::Unreadable, 0},
        {"link loop", dir / "loop", ReadFailure::Unreadable, 0},
        {"device", "/dev/zero", ReadFailure::Unreadable, 0},
        {"longer than the cap", big, std::nullopt, 10},
    };
    // Can come after the table, which holds only paths; the link has to exist before the loop
    // reads it.
    fs::create_symlink("nowhere", dir / "dangling");
    for (const auto& c : cases) {
        const auto read = readFileStart(c.path, 10);
        if (c.failure) {
            ASSERT_FALSE(read) << c.what;
            EXPECT_EQ(read.error(), *c.failure) << c.what;
        } else {
            ASSERT_TRUE(read) << c.what;
            EXPECT_EQ(read->size(), c.size) << c.what;
        }
    }
}

// What this process has taken in through read() so far.
std::uint64_t bytesReadSoFar() {
    // The kernel lists a name with a colon and a number on each line, so words are taken in pairs.
    // Without the file or the rchar line the result is 0.
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

TEST_F(TempFolder, AConfigurationIsReadWhateverFollowsItsKeyTable) {
    // A gigabyte, as a sparse file: the readers take the record and stop.
    const fs::path target = dir / "Kostkarka.kfg";
    TSettings s = defaultSettings();
    s.playerName = "TRAILING";
    ASSERT_TRUE(writeConfig(target, s, defaultKeyBindings()));
    fs::resize_file(target, std::uintmax_t{1} << 30);
    const std::uint64_t before = bytesReadSoFar();
    auto game = readGameConfig(target);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->settings.playerName, "TRAILING");
    TSettings tool;
    // Starts zeroed, not with the defaults, so that the comparison below shows the bindings came
    // from the file.
    KeyBindings keys{};
    readToolConfig(target, tool, keys);
    EXPECT_EQ(tool.playerName, "TRAILING");
    EXPECT_EQ(keys, defaultKeyBindings());
    const std::uint64_t read = bytesReadSoFar() - before;
    // If the counter were not available, both readings would be 0 and the upper bound would pass
    // without proving anything.
    EXPECT_GT(read, 0u) << "/proc/self/io counts nothing here";
    EXPECT_LT(read, 256u * 1024u) << "both readers together";
}

} // namespace
} // namespace kk
