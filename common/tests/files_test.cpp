#include "kk/config_file.h"
#include "kk/safe_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kk {
namespace {

namespace fs = std::filesystem;

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("kk_files_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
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

TEST_F(TempFolder, FailedReplaceLeavesTheOldFileWhole) {
    const fs::path target = dir / "Kostkarka.kfg";
    ASSERT_TRUE(writeConfig(target, defaultSettings(), defaultKeyBindings()));
    const std::string before = contents(target);

    // A file-size limit makes the write of the new contents fail half way, as a
    // full disk would; it binds root too.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = saved;
    tiny.rlim_cur = 40;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    TSettings changed;
    changed.playerName = "OTHER";
    bool written = writeConfig(target, changed, defaultKeyBindings());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(contents(target), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1)
        << "the temporary file was left behind";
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
    EXPECT_FALSE(readWholeFile(big, 99));
    EXPECT_EQ(readWholeFile(big, 100)->size(), 100u);

    auto game = readGameConfig(dir / "missing.kfg");
    ASSERT_FALSE(game);
    EXPECT_EQ(game.error(), ConfigReadError::CannotOpen);

    TSettings tool;
    tool.brightness = 4;
    KeyBindings keys = defaultKeyBindings();
    readToolConfig(dir / "missing.kfg", tool, keys);
    EXPECT_EQ(tool.brightness, 4);
}

} // namespace
} // namespace kk
