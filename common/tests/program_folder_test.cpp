// The choice of the program folder against a fake install in a temporary
// folder: <root>/usr/bin is the programs' folder, the build's installed data
// folder beside it the shipped data, <root>/xdg, <root>/config and <root>/home
// the player's.
#include "kk/program_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

namespace kk {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string, so
// comparing the result with a non-empty text also fails when the file is missing.
std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Creates the missing parent folders and replaces an existing file. The temporary stream is closed
// at the end of the statement, so the text is on disk before the next line of a test runs.
void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("kk_folder_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        shipped = installedDataFolder(root / "usr" / "bin");
        fs::create_directories(root / "usr" / "bin");
        write(shipped / "dane" / "font.tga", "font");
        write(shipped / "Klocki" / "Small.zkloc", "small set");
        write(shipped / "Klocki" / "Big Mix.zkloc", "big set");
        write(shipped / "Klocki" / "Small.rek", "shipped by mistake");
        write(shipped / "Kostkarka.kfg", "default configuration");
        // Installed files are often read-only; the player's copies must not be.
        fs::permissions(shipped / "Kostkarka.kfg", fs::perms::owner_read | fs::perms::group_read);
        env = {root / "usr" / "bin", (root / "xdg").string(), (root / "home").string(),
               (root / "config").string()};
    }
    void TearDown() override { fs::remove_all(root); }

    ProgramFolders folders() {
        auto folders = chooseProgramFolders(env);
        EXPECT_TRUE(folders) << folders.error();
        return folders ? *folders : ProgramFolders{};
    }
    fs::path chosen() { return folders().program; }
    std::string failure() {
        auto folders = chooseProgramFolders(env);
        EXPECT_FALSE(folders);
        return folders ? std::string() : folders.error();
    }
    fs::path user() const { return root / "xdg" / "kostkarka"; }
    fs::path config() const { return root / "config" / "kostkarka"; }

    fs::path root, shipped;
    FolderEnvironment env;
};

TEST_F(ProgramFolder, IsTheExecutablesOwnFolderWhenItHoldsTheData) {
    fs::create_directories(env.exeFolder / "dane");
    const ProgramFolders chosen = folders();
    EXPECT_EQ(chosen.program, env.exeFolder);
    EXPECT_EQ(chosen.config, env.exeFolder);
    EXPECT_EQ(chosen.data, env.exeFolder);
    EXPECT_EQ(shippedDataFolder(env), env.exeFolder);
    EXPECT_FALSE(fs::exists(root / "xdg"));
    EXPECT_FALSE(fs::exists(root / "config"));
}

TEST_F(ProgramFolder, PerUserFoldersFollowTheEnvironment) {
    const struct {
        std::string xdg;
        fs::path expected; // relative to root
    } cases[] = {
        {(root / "xdg").string(), "xdg/kostkarka"},
        {"", "home/.local/share/kostkarka"},
        {"relative/xdg", "home/.local/share/kostkarka"}, // invalid: ignored
    };
    for (const auto& c : cases) {
        env.xdgDataHome = c.xdg;
        env.xdgConfigHome = c.xdg.empty() || c.xdg[0] != '/' ? c.xdg : (root / "config").string();
        const ProgramFolders chosen = folders();
        EXPECT_EQ(chosen.program, root / c.expected) << "XDG_DATA_HOME=" << c.xdg;
        EXPECT_EQ(chosen.config, c.xdg == cases[0].xdg ? config() : root / "home/.config/kostkarka")
            << "XDG_CONFIG_HOME=" << env.xdgConfigHome;
        EXPECT_EQ(chosen.data, shipped);
        EXPECT_EQ(shippedDataFolder(env), shipped);
    }
    env.home = "";
    const struct {
        std::string data, config, unset;
    } unsetCases[] = {
        {"", (root / "config").string(), "XDG_DATA_HOME"},
        {(root / "xdg").string(), "", "XDG_CONFIG_HOME"},
    };
    for (const auto& c : unsetCases) {
        env.xdgDataHome = c.data;
        env.xdgConfigHome = c.config;
        const std::string error = failure();
        EXPECT_NE(error.find("HOME is not set and " + c.unset), std::string::npos) << error;
    }
}

TEST_F(ProgramFolder, FirstStartCopiesTheSetsAndTheConfigurationAndLinksNothing) {
    const ProgramFolders chosen = folders();
    EXPECT_EQ(chosen.program, user());
    EXPECT_EQ(chosen.config, config());
    EXPECT_EQ(contents(chosen.data / "dane" / "font.tga"), "font");
    EXPECT_EQ(contents(user() / "Klocki" / "Small.zkloc"), "small set");
    EXPECT_EQ(contents(user() / "Klocki" / "Big Mix.zkloc"), "big set");
    EXPECT_FALSE(fs::exists(user() / "Klocki" / "Small.rek"));
    EXPECT_EQ(contents(config() / "Kostkarka.kfg"), "default configuration");
    const auto perms = fs::status(config() / "Kostkarka.kfg").permissions();
    EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none);
    // Nothing that would dangle once the game is removed, and no second copy.
    EXPECT_FALSE(fs::exists(fs::symlink_status(user() / "dane")));
    EXPECT_FALSE(fs::exists(user() / "Kostkarka.kfg"));
}

TEST_F(ProgramFolder, LaterStartsKeepThePlayersFilesAndRestoreMissingSets) {
    ASSERT_EQ(chosen(), user());
    write(config() / "Kostkarka.kfg", "changed configuration");
    write(user() / "Klocki" / "Small.zkloc", "edited by the player");
    write(user() / "Klocki" / "Small.rek", "scores");
    write(user() / "Klocki" / "Mine.zkloc", "own set");
    fs::remove(user() / "Klocki" / "Big Mix.zkloc");
    EXPECT_EQ(chosen(), user());
    EXPECT_EQ(contents(config() / "Kostkarka.kfg"), "changed configuration");
    EXPECT_EQ(contents(user() / "Klocki" / "Small.zkloc"), "edited by the player");
    EXPECT_EQ(contents(user() / "Klocki" / "Small.rek"), "scores");
    EXPECT_EQ(contents(user() / "Klocki" / "Mine.zkloc"), "own set");
    EXPECT_EQ(contents(user() / "Klocki" / "Big Mix.zkloc"), "big set");
}

TEST_F(ProgramFolder, ASetUpKilledInTheMiddleOfACopyLeavesNoPartOfAFile) {
    const std::string small(64 * 1024, 's'), big(64 * 1024, 'b'), configuration(64 * 1024, 'c');
    write(shipped / "Klocki" / "Small.zkloc", small);
    write(shipped / "Klocki" / "Big Mix.zkloc", big);
    fs::remove(shipped / "Kostkarka.kfg");
    write(shipped / "Kostkarka.kfg", configuration);
    // A file-size limit kills the first start at its first 4 KiB of a copy
    // (SIGXFSZ), as a power cut or a kill would: a child takes it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        (void)chooseProgramFolders(env);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    const std::pair<fs::path, const std::string*> copies[] = {
        {user() / "Klocki" / "Small.zkloc", &small},
        {user() / "Klocki" / "Big Mix.zkloc", &big},
        {config() / "Kostkarka.kfg", &configuration},
    };
    for (const auto& [copy, whole] : copies)
        EXPECT_TRUE(!fs::exists(copy) || contents(copy).size() == whole->size())
            << copy << " holds " << contents(copy).size() << " bytes, only a part";
    // The next start, with room to write, copies everything whole.
    EXPECT_EQ(chosen(), user());
    for (const auto& [copy, whole] : copies)
        EXPECT_TRUE(contents(copy) == *whole) << copy;
}

// The folder an older version kept: everything beside the sets, the data
// through a link into the install.
TEST_F(ProgramFolder, AnOlderFolderMovesToItsNewPlacesOnceLosingNothing) {
    write(user() / "Kostkarka.kfg", "player's configuration");
    write(user() / "Kostkarka-pad.txt", "player's pad");
    write(user() / "Klocki" / "Small.zkloc", "edited set");
    write(user() / "Klocki" / "Small.rek", "scores");
    write(user() / "Klocki" / "Small.rep" / "1.kkr", "replay");
    fs::create_directory_symlink(root / "removed install" / "dane", user() / "dane");

    EXPECT_EQ(chosen(), user());
    EXPECT_EQ(contents(config() / "Kostkarka.kfg"), "player's configuration");
    EXPECT_EQ(contents(config() / "Kostkarka-pad.txt"), "player's pad");
    EXPECT_FALSE(fs::exists(fs::symlink_status(user() / "Kostkarka.kfg")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(user() / "Kostkarka-pad.txt")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(user() / "dane")));
    EXPECT_EQ(contents(user() / "Klocki" / "Small.zkloc"), "edited set");
    EXPECT_EQ(contents(user() / "Klocki" / "Small.rek"), "scores");
    EXPECT_EQ(contents(user() / "Klocki" / "Small.rep" / "1.kkr"), "replay");

    // Once: a later start finds nothing to move and changes nothing.
    write(config() / "Kostkarka.kfg", "changed since");
    EXPECT_EQ(chosen(), user());
    EXPECT_EQ(contents(config() / "Kostkarka.kfg"), "changed since");
}

TEST_F(ProgramFolder, AMoveThatWouldReplaceKeepsBothAndALinkKeepsItsTarget) {
    // A configuration in both places: the new one is in use, the old one stays.
    write(config() / "Kostkarka.kfg", "newer configuration");
    write(user() / "Kostkarka.kfg", "older configuration");
    // A relative link moves as a link to the same file.
    write(root / "mine" / "pad.txt", "linked pad");
    fs::create_directories(user());
    fs::create_symlink("../../mine/pad.txt", user() / "Kostkarka-pad.txt");
    // A real data folder the player made is theirs.
    write(user() / "dane" / "own.tga", "own");

    EXPECT_EQ(chosen(), user());
    EXPECT_EQ(contents(config() / "Kostkarka.kfg"), "newer configuration");
    EXPECT_EQ(contents(user() / "Kostkarka.kfg"), "older configuration");
    ASSERT_TRUE(fs::is_symlink(config() / "Kostkarka-pad.txt"));
    EXPECT_EQ(contents(config() / "Kostkarka-pad.txt"), "linked pad");
    EXPECT_EQ(contents(user() / "dane" / "own.tga"), "own");
}

// The configuration folder reached through the older folder's link into the
// install: moving the configuration there and then removing the link would
// strand it in the install, out of the player's reach.
TEST_F(ProgramFolder, AConfigurationFolderReachedThroughTheOlderDataLinkKeepsTheMovedFile) {
    write(user() / "Kostkarka.kfg", "player's configuration");
    fs::create_directory_symlink(shipped / "dane", user() / "dane");
    env.xdgConfigHome = (user() / "dane" / "settings").string();

    const ProgramFolders chosen = folders();
    EXPECT_EQ(contents(chosen.config / "Kostkarka.kfg"), "player's configuration");
    EXPECT_FALSE(fs::exists(shipped / "dane" / "settings"));
}

// The move comes first, so a set-up that fails later has already moved the
// configuration: it must be whole at its new place, where the next start,
// once the way is clear, uses it instead of the default.
TEST_F(ProgramFolder, ASetUpThatFailsAfterTheMoveLeavesTheConfigurationMoved) {
    write(user() / "Kostkarka.kfg", "player's configuration");
    write(user() / "Klocki", "a file where the sets' folder must be");
    EXPECT_NE(failure().find((user() / "Klocki").string()), std::string::npos);
    EXPECT_EQ(contents(config() / "Kostkarka.kfg"), "player's configuration");
    EXPECT_FALSE(fs::exists(fs::symlink_status(user() / "Kostkarka.kfg")));

    fs::remove(user() / "Klocki");
    EXPECT_EQ(chosen(), user());
    EXPECT_EQ(contents(config() / "Kostkarka.kfg"), "player's configuration");
}

TEST_F(ProgramFolder, WhatCannotBeMadeIsNamedWithTheReason) {
    // A regular file where a folder must be: unwritable even for root.
    write(root / "blocker", "a file");
    env.xdgDataHome = (root / "blocker" / "share").string();
    std::string error = failure();
    EXPECT_NE(error.find((root / "blocker" / "share" / "kostkarka").string()), std::string::npos)
        << error;
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;

    env.xdgDataHome = (root / "xdg").string();
    write(user() / "Klocki", "a file");
    error = failure();
    EXPECT_NE(error.find((user() / "Klocki").string()), std::string::npos) << error;

    fs::remove(user() / "Klocki");
    env.xdgConfigHome = (root / "blocker" / "config").string();
    error = failure();
    EXPECT_NE(error.find((root / "blocker" / "config" / "kostkarka").string()), std::string::npos)
        << error;
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}

TEST_F(ProgramFolder, MissingInstalledDataIsNamedAndNothingIsMade) {
    fs::remove_all(shipped / "dane");
    const std::string error = failure();
    EXPECT_NE(error.find((shipped / "dane").string()), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(root / "xdg"));
    EXPECT_FALSE(fs::exists(root / "config"));
}

TEST_F(ProgramFolder, AReadOnlyPortableCopyWithoutAnInstallSaysSo) {
    fs::create_directories(env.exeFolder / "dane");
    fs::remove_all(shipped);
    fs::permissions(env.exeFolder, fs::perms(0555));
    // Root may write anywhere: the choice is made by an unprivileged child,
    // which reports the message through a pipe.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        auto folder = chooseProgramFolders(env);
        const std::string text = folder ? std::string() : folder.error();
        const bool sent =
            ::write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(pipeEnds[1]);
    std::string error;
    char chunk[256];
    for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        error.append(chunk, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::permissions(env.exeFolder, fs::perms(0755));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(error.find("The program's folder " + env.exeFolder.string() + " is not writable"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("no installed data was found"), std::string::npos) << error;
    EXPECT_EQ(error.find(" nor "), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(root / "xdg"));
}

// Depends on the test program being called kk_common_tests; renaming it means changing this name
// too.
TEST(ExecutableFolder, IsTheFolderOfTheTestExecutable) {
    auto folder = executableFolder();
    ASSERT_TRUE(folder);
    EXPECT_TRUE(fs::exists(*folder / "kk_common_tests"));
}

} // namespace
} // namespace kk
