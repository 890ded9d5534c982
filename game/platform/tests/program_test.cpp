// The real kostkarka program, started from a prepared copy of the program
// folder under a test-owned Xvfb server and under SDL's offscreen driver
// (no display at all). Message boxes are answered through the environment
// hook; the frame log tells whether a frame was drawn.
#include "kk/config_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An Xvfb server of the test's own, on a display number that is free.
class Xvfb {
public:
    Xvfb() {
        // Start from a number of this process's own, so tests run side by side
        // rarely reach for the same one.
        const int first = 100 + static_cast<int>(getpid() % 400);
        for (int n = first; n < first + 100 && display_.empty(); ++n) {
            const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
            const fs::path lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (fs::exists(socket) || fs::exists(lock))
                continue;
            pid_ = fork();
            if (pid_ == 0) {
                const std::string name = ":" + std::to_string(n);
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                       "tcp", static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int wait = 0; wait < 500; ++wait) {
                // The socket is ours only if our server still runs a moment
                // later: a server that lost the race for the number exits.
                if (fs::exists(socket)) {
                    std::this_thread::sleep_for(50ms);
                    if (waitpid(pid_, nullptr, WNOHANG) == 0)
                        display_ = ":" + std::to_string(n);
                    else
                        pid_ = -1;
                    break;
                }
                if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                    pid_ = -1; // lost the race for this number
                    break;
                }
                std::this_thread::sleep_for(10ms);
            }
            if (display_.empty() && pid_ > 0) {
                kill(pid_, SIGTERM);
                waitpid(pid_, nullptr, 0);
                pid_ = -1;
            }
        }
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

Xvfb& sharedXvfb() {
    static Xvfb server;
    return server;
}

struct ProgramRun {
    int exitCode = -1;
    bool timedOut = false;
};

class Program : public ::testing::Test {
public:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  ("kk_program_test_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const fs::path source = KK_PROGRAM_DIR;
        fs::copy(source / "dane", folder_ / "dane", fs::copy_options::recursive);
        fs::copy(source / "Klocki", folder_ / "Klocki", fs::copy_options::recursive);
        fs::copy_file(KK_GAME_PATH, folder_ / "kostkarka");
        // The machine of the tests has no sound card: "no sound" output.
        auto config = kk::readGameConfig(source / kk::kConfigFileName);
        ASSERT_TRUE(config);
        config_ = *config;
        config_.settings.soundOutput = 0;
        writeConfig();
        alsoftConf_ =
            folder_.parent_path() / ("kk_program_test_alsoft_" + std::to_string(getpid()));
        std::ofstream(alsoftConf_) << "[general]\ndither = false\n";
    }
    void TearDown() override {
        fs::remove_all(folder_);
        fs::remove(alsoftConf_);
    }

    void writeConfig() {
        const auto bytes = kk::encodeConfig(config_.settings, config_.keyBindings);
        std::ofstream(folder_ / kk::kConfigFileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // Starts the program; `driver` is "x11" (the test's Xvfb), "offscreen", or
    // "" for none asked for and no display either. What it says on stderr
    // goes to stderrLog().
    // With `closeAfterFirstFrame` the test asks the program to close (SIGTERM,
    // which SDL turns into a quit request) once it has drawn.
    ProgramRun run(const std::string& driver, std::map<std::string, std::string> env,
                   bool closeAfterFirstFrame = false) {
        if (!driver.empty())
            env["SDL_VIDEODRIVER"] = driver;
        env["KK_MESSAGE_BOX_LOG"] = boxes().string();
        env["KK_FRAME_LOG"] = frames().string();
        env["ALSOFT_CONF"] = alsoftConf_.string();
        // Under the sanitizers, the GL driver's own allocations kept to the end
        // of the process are not the program's leaks.
        const char* asan = std::getenv("ASAN_OPTIONS");
        env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + ":detect_leaks=0";
        if (!env.count("KK_MESSAGE_BOX_ANSWER"))
            env["KK_MESSAGE_BOX_ANSWER"] = "yes";
        if (driver == "x11") {
            if (sharedXvfb().display().empty())
                ADD_FAILURE() << "Xvfb did not start";
            env["DISPLAY"] = sharedXvfb().display();
        }
        const pid_t pid = fork();
        if (pid == 0) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            if (!freopen(stderrLog().c_str(), "w", stderr))
                _exit(125);
            for (const auto& [name, value] : env)
                setenv(name.c_str(), value.c_str(), 1);
            const std::string exe = (folder_ / "kostkarka").string();
            // Started from elsewhere: the program finds its folder itself.
            if (chdir("/") != 0)
                _exit(126);
            execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ProgramRun result;
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        bool asked = false;
        for (;;) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return result;
            }
            if (closeAfterFirstFrame && !asked &&
                readText(frames()).find("first-frame") != std::string::npos) {
                std::this_thread::sleep_for(200ms);
                kill(pid, SIGTERM);
                asked = true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                result.timedOut = true;
                return result;
            }
            std::this_thread::sleep_for(10ms);
        }
    }

    fs::path boxes() const { return folder_ / "boxes.log"; }
    fs::path frames() const { return folder_ / "frames.log"; }
    fs::path stderrLog() const { return folder_ / "stderr.log"; }
    fs::path configFile() const { return folder_ / kk::kConfigFileName; }

    fs::path folder_, alsoftConf_;
    kk::ConfigData config_;
};

} // namespace

TEST_F(Program, RunsAndClosesWritingTheConfiguration) {
    for (const std::string driver : {"x11", "offscreen"}) {
        fs::remove(frames());
        fs::remove(boxes());
        // Bytes after the key table are ignored when read and gone once the
        // close sequence has written the file again.
        std::ofstream(configFile(), std::ios::app | std::ios::binary) << "trailing";
        const auto before = fs::file_size(configFile());
        const ProgramRun r = run(driver, {{"KK_QUIT_AFTER_TICKS", "30"}});
        ASSERT_FALSE(r.timedOut) << driver;
        EXPECT_EQ(r.exitCode, 0) << driver;
        const std::string log = readText(frames());
        EXPECT_NE(log.find("first-frame"), std::string::npos) << driver;
        EXPECT_NE(log.find(" ticks 30\n"), std::string::npos) << driver << ": " << log;
        EXPECT_EQ(fs::file_size(configFile()), before - 8) << driver;
        EXPECT_FALSE(fs::exists(boxes())) << readText(boxes());
        auto reread = kk::readGameConfig(configFile());
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->settings.playerName, config_.settings.playerName);
    }
}

TEST_F(Program, ClosesOnAQuitRequestFromOutside) {
    std::ofstream(configFile(), std::ios::app | std::ios::binary) << "trailing";
    const ProgramRun r = run("x11", {}, true);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    const std::string log = readText(frames());
    EXPECT_NE(log.find("frames "), std::string::npos) << "the close sequence ran: " << log;
    EXPECT_EQ(readText(configFile()).find("trailing"), std::string::npos);
}

// Each failure shows its own message and ends with exit code 0 before any frame.
TEST_F(Program, StartUpFailuresShowTheirMessageAndEndWithoutAFrame) {
    struct Case {
        const char* what;
        std::function<void(Program&)> prepare;
        std::string expected;  // the start of the logged "caption|text"
        std::string then = ""; // and what comes later in it
    };
    const std::vector<Case> cases = {
        {"no configuration", [](Program& p) { fs::remove(p.configFile()); },
         "Error!|There is no config file! Run game configuration!\n"},
        {"short configuration",
         [](Program& p) { fs::resize_file(p.configFile(), fs::file_size(p.configFile()) - 1); },
         "Error!|There is no config file! Run game configuration!\n"},
        {"missing sample", [](Program& p) { fs::remove(p.folder_ / "dane" / "etap.wav"); },
         "Blad!|Blad przy wczytywaniu dzieku etap.wav\r\n"},
        {"no block set",
         [](Program& p) {
             for (const auto& entry : fs::directory_iterator(p.folder_ / "Klocki"))
                 fs::remove(entry.path());
         },
         "Error!|There is no blocks set in game directory!\n"},
        {"missing texture", [](Program& p) { fs::remove(p.folder_ / "dane" / "font.tga"); },
         "ERROR|Nie mozna otworzyc tekstury! ", "dane/font.tga\n"},
        {"missing model", [](Program& p) { fs::remove(p.folder_ / "dane" / "bomba.obj"); },
         "ERROR|Nie wczytano obiektu! ", "dane/bomba.obj\n"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        c.prepare(*this);
        const bool hadConfig = fs::exists(configFile());
        const std::string configBefore = hadConfig ? readText(configFile()) : "";
        const ProgramRun r = run("offscreen", {{"KK_QUIT_AFTER_TICKS", "5"}});
        ASSERT_FALSE(r.timedOut) << c.what;
        EXPECT_EQ(r.exitCode, 0) << c.what;
        const std::string shown = readText(boxes());
        EXPECT_EQ(shown.substr(0, c.expected.size()), c.expected) << c.what << ": " << shown;
        EXPECT_NE(shown.find(c.then), std::string::npos) << c.what << ": " << shown;
        EXPECT_FALSE(fs::exists(frames())) << c.what << ": " << readText(frames());
        EXPECT_EQ(fs::exists(configFile()), hadConfig) << c.what;
        if (hadConfig) {
            EXPECT_EQ(readText(configFile()), configBefore) << c.what << ": not written back";
        }
    }
}

TEST_F(Program, AnUnlistedFullScreenModeAsksWhetherToPlayInAWindow) {
    config_.settings.fullScreen = 1;
    config_.settings.screenWidth = 1234;
    config_.settings.screenHeight = 567;
    writeConfig();
    const std::string question =
        "Wiro GL|The requested fullscreen mode is not supported by\\nyour video card. Use "
        "windowed mode instead?\n";

    ProgramRun r = run("x11", {{"KK_MESSAGE_BOX_ANSWER", "no"}, {"KK_QUIT_AFTER_TICKS", "5"}});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(readText(boxes()), question + "ERROR|Program will now close.\n");
    EXPECT_FALSE(fs::exists(frames()));

    fs::remove(boxes());
    r = run("x11", {{"KK_MESSAGE_BOX_ANSWER", "yes"}, {"KK_QUIT_AFTER_TICKS", "5"}});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(readText(boxes()), question);
    EXPECT_NE(readText(frames()).find(" ticks 5\n"), std::string::npos);
}

TEST_F(Program, AListedFullScreenModeIsTakenWithoutAQuestion) {
    config_.settings.fullScreen = 1;
    config_.settings.screenWidth = 1024;
    config_.settings.screenHeight = 768;
    config_.settings.colourDepth = 32;
    config_.settings.refreshRate = 60; // Xvfb reports no rate: unknown, so not compared
    writeConfig();
    const ProgramRun r = run("x11", {{"KK_QUIT_AFTER_TICKS", "5"}});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(fs::exists(boxes())) << readText(boxes());
    EXPECT_NE(readText(frames()).find(" ticks 5\n"), std::string::npos);
}

TEST_F(Program, WithoutADisplayItSaysSoAndEndsWithAnError) {
    const ProgramRun r = run("", {{"KK_QUIT_AFTER_TICKS", "5"}});
    ASSERT_FALSE(r.timedOut);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(readText(stderrLog()).find("no display could be opened"), std::string::npos)
        << readText(stderrLog());
    EXPECT_FALSE(fs::exists(frames())) << "no game ran unseen";
}

TEST_F(Program, AWindowLargerThanTheDesktopIsShrunkIntoIt) {
    config_.settings.screenWidth = 2048; // the test's screen is 1024 x 768
    config_.settings.screenHeight = 1024;
    writeConfig();
    const ProgramRun r = run("x11", {{"KK_QUIT_AFTER_TICKS", "5"}});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    const std::string said = readText(stderrLog());
    const std::string line = "a window of 2048 x 1024 does not fit the desktop's 1024 x 768; it "
                             "is shrunk to 1024 x 512\n";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find("shrunk"), said.rfind("shrunk")) << "said once: " << said;
    EXPECT_NE(readText(frames()).find(" ticks 5\n"), std::string::npos);
    // The settings keep the configured size.
    auto reread = kk::readGameConfig(configFile());
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->settings.screenWidth, 2048);
}
