// The real kostkarka program, started from a prepared copy of the program
// folder under a test-owned Xvfb server and under SDL's offscreen driver
// (no display at all). Message boxes are answered through the environment
// hook; the frame log tells whether a frame was drawn.
#include "kk/config_file.h"
#include "kk/safe_file.h"
#include "kk/shell/replay_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// An Xvfb server of the test's own, started by the tests' one launcher, which
// has Xvfb pick a free display number and write it to us once it listens.
class Xvfb {
public:
    Xvfb() {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(pipeFds[0]);
            if (dup2(pipeFds[1], 3) < 0)
                _exit(126);
            execl(KK_XVFB_SERVER, KK_XVFB_SERVER, "3", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        display_ = readDisplayNumber(pipeFds[0]);
        close(pipeFds[0]);
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    // ":N" from the server's line, or empty when it ends or is silent for ten
    // seconds.
    static std::string readDisplayNumber(int fd) {
        std::string line;
        pollfd in{fd, POLLIN, 0};
        char c = 0;
        while (poll(&in, 1, 10'000) > 0 && read(fd, &c, 1) == 1) {
            if (c == '\n')
                return line.empty() ? "" : ":" + line;
            line += c;
        }
        return "";
    }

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
                   bool closeAfterFirstFrame = false, const std::vector<std::string>& args = {}) {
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
            std::vector<char*> argv{const_cast<char*>(exe.c_str())};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(exe.c_str(), argv.data());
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

// Each failure shows its own message and ends with a non-zero exit code
// before any frame; the configuration's failures also say on stderr which it was.
TEST_F(Program, StartUpFailuresShowTheirMessageAndEndWithoutAFrame) {
    const std::string noConfig = "Error!|There is no config file! Run game configuration!\n";
    struct Case {
        const char* what;
        std::function<void(Program&)> prepare;
        std::string expected;  // the start of the logged "caption|text"
        std::string then = ""; // and what comes later in it
        std::string said = ""; // and on stderr
    };
    const std::vector<Case> cases = {
        {"no configuration", [](Program& p) { fs::remove(p.configFile()); }, noConfig, "",
         "/Kostkarka.kfg is missing\n"},
        {"short configuration",
         [](Program& p) { fs::resize_file(p.configFile(), fs::file_size(p.configFile()) - 1); },
         noConfig, "", "/Kostkarka.kfg is too short: it ends after 158 bytes"},
        // The name's length field then claims far more bytes than follow.
        {"garbage configuration",
         [](Program& p) {
             std::ofstream(p.configFile(), std::ios::binary) << std::string(200, '\x7F');
         },
         noConfig, "", "Kostkarka.kfg is too short"},
        {"folder for the configuration",
         [](Program& p) {
             fs::remove(p.configFile());
             fs::create_directory(p.configFile());
         },
         noConfig, "", "/Kostkarka.kfg cannot be read: it is a folder\n"},
        {"FIFO for the configuration",
         [](Program& p) {
             fs::remove(p.configFile());
             ASSERT_EQ(mkfifo(p.configFile().c_str(), 0644), 0);
         },
         noConfig, "", "/Kostkarka.kfg cannot be read: it is not a regular file\n"},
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
        const bool hadConfig = fs::is_regular_file(configFile());
        const std::string configBefore = hadConfig ? readText(configFile()) : "";
        const ProgramRun r = run("offscreen", {{"KK_QUIT_AFTER_TICKS", "5"}});
        ASSERT_FALSE(r.timedOut) << c.what;
        EXPECT_EQ(r.exitCode, 1) << c.what;
        const std::string shown = readText(boxes());
        EXPECT_EQ(shown.substr(0, c.expected.size()), c.expected) << c.what << ": " << shown;
        // A box breaks a long path across its lines wherever it must.
        const auto unbroken = [](std::string text) {
            std::erase(text, '\n');
            return text;
        };
        EXPECT_NE(unbroken(shown).find(unbroken(c.then)), std::string::npos)
            << c.what << ": " << shown;
        EXPECT_NE(readText(stderrLog()).find(c.said), std::string::npos)
            << c.what << ": " << readText(stderrLog());
        EXPECT_FALSE(fs::exists(frames())) << c.what << ": " << readText(frames());
        if (hadConfig) {
            EXPECT_EQ(readText(configFile()), configBefore) << c.what << ": not written back";
        }
    }
}

// Without a sound device the game plays silently: it says so once on stderr
// and once on the title, and the configuration keeps the chosen output. Only
// a sound system that cannot start at all ends the game with the box.
TEST_F(Program, WithoutASoundDeviceItPlaysSilentlyAndSaysSo) {
    config_.settings.soundOutput = 1;
    writeConfig();
    const fs::path state = folder_.string() + "_silent.json";
    // A backend that does not exist: the default device cannot be opened.
    const ProgramRun r = run("x11", {{"ALSOFT_DRIVERS", "kk-no-such-backend"},
                                     {"KK_QUIT_AFTER_TICKS", "30"},
                                     {"KK_STATE_OUT", state.string()}});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(fs::exists(boxes())) << readText(boxes());
    EXPECT_NE(readText(frames()).find(" ticks 30\n"), std::string::npos);
    const std::string said = readText(stderrLog());
    const std::string line = "kostkarka: no sound output device could be opened; the game plays "
                             "silently";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find(line), said.rfind(line)) << "said once: " << said;
    const std::string json = readText(state);
    EXPECT_NE(json.find("\"titleNotice\":\"NO SOUND DEVICE - PLAYING SILENTLY\""),
              std::string::npos)
        << json.substr(0, 400);
    auto reread = kk::readGameConfig(configFile());
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->settings.soundOutput, 1) << "the chosen output is kept";
    fs::remove(state);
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
    EXPECT_EQ(r.exitCode, 1) << "the program closes without having run";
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

TEST_F(Program, ABadTestHookValueNamesTheHookAndEndsWithTwo) {
    const ProgramRun r = run("offscreen", {{"KK_SEED", "abc"}, {"KK_QUIT_AFTER_TICKS", "5"}});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(readText(stderrLog()).find("kostkarka: KK_SEED=abc: "), std::string::npos)
        << readText(stderrLog());
    EXPECT_FALSE(fs::exists(frames())) << "no game ran on another seed";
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

namespace {

// A picture's pixels as top-down RGB rows; empty when it cannot be read.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

Picture readPicture(const fs::path& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded)
        return p;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb)
        return p;
    p.width = rgb->w;
    p.height = rgb->h;
    const std::size_t row = static_cast<std::size_t>(p.width) * 3;
    p.rgb.resize(row * static_cast<std::size_t>(p.height));
    for (int y = 0; y < p.height; ++y)
        std::memcpy(p.rgb.data() + static_cast<std::size_t>(y) * row,
                    static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch, row);
    SDL_FreeSurface(rgb);
    return p;
}

// Pixels whose colour differs by more than one level in some channel.
std::size_t differingPixels(const Picture& a, const Picture& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int{a.rgb[i + c]} - int{b.rgb[i + c]}) > 1) {
                ++n;
                break;
            }
    return n;
}

// Pixels that are not black: a frame with nothing drawn has none.
std::size_t litPixels(const Picture& p) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        n += p.rgb[i] + p.rgb[i + 1] + p.rgb[i + 2] > 30;
    return n;
}

const fs::path kScript = fs::path(KK_TEST_DATA) / "real_game.script";

} // namespace

// The session runner stands in for the real program in the tests of menus,
// records and drawing only as far as this shows: from the same folder, seed
// and script, the real game under an X server ends in the runner's state, byte
// for byte, and draws the runner's frames.
class RealGame : public Program {
protected:
    // A set's place in the game's list: its name's place in byte order.
    int setIndex(const std::string& name) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_ / "Klocki"))
            if (entry.path().extension() == ".zkloc")
                names.push_back(entry.path().stem().string());
        std::sort(names.begin(), names.end());
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    }

    // The runner over a copy of the folder as it is now (each run writes its
    // records and configuration); returns its standard output.
    std::string runSession(const std::vector<std::string>& args) {
        const fs::path copy = folder_.string() + "_session";
        fs::remove_all(copy);
        fs::copy(folder_, copy, fs::copy_options::recursive);
        // Under the sanitizers the GL driver's allocations kept to the end of
        // the process are not the runner's leaks.
        const char* asan = std::getenv("ASAN_OPTIONS");
        std::string command = "ASAN_OPTIONS='" + std::string(asan ? asan : "") +
                              ":detect_leaks=0' " + KK_SESSION_PATH + " --folder " + copy.string();
        for (const std::string& a : args)
            command += " " + a;
        const fs::path out = copy.string() + ".out";
        command += " > " + out.string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::string text = readText(out);
        fs::remove_all(copy);
        fs::remove(out);
        EXPECT_EQ(status, 0) << text;
        return text;
    }
};

TEST_F(RealGame, EndsInTheRunnersStateAndDrawsTheRunnersFrames) {
    const fs::path state = folder_.parent_path() / (folder_.filename().string() + "_state.json");
    const fs::path playShot = folder_.parent_path() / (folder_.filename().string() + "_play.png");
    const fs::path titleShot = folder_.parent_path() / (folder_.filename().string() + "_title.png");
    const fs::path runnerShot =
        folder_.parent_path() / (folder_.filename().string() + "_runner.png");
    // The script's game reaches the record table with Tetracubes.
    config_.settings.optBlockSet = setIndex("Tetracubes");
    writeConfig();
    const std::string expected =
        runSession({"--seed", "5", "--ticks", "420", "--script", kScript.string()});
    ASSERT_NE(expected.find("\"screen\":\"title\""), std::string::npos) << expected;
    ASSERT_NE(expected.find("PLAYERAB"), std::string::npos) << "the name was typed";

    ProgramRun r = run("x11", {{"KK_SEED", "5"},
                               {"KK_SCRIPT", kScript.string()},
                               {"KK_QUIT_AFTER_TICKS", "420"},
                               {"KK_STATE_OUT", state.string()},
                               {"KK_SHOT", "200:" + playShot.string()}});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(readText(state), expected);

    fs::remove(frames());
    r = run("x11", {{"KK_SEED", "5"},
                    {"KK_SCRIPT", kScript.string()},
                    {"KK_QUIT_AFTER_TICKS", "20"},
                    {"KK_SHOT", "20:" + titleShot.string()}});
    ASSERT_FALSE(r.timedOut);
    EXPECT_NE(readText(frames()).find("logo-letters 9 "), std::string::npos) << readText(frames());

    for (const auto& [tick, shot] : {std::pair{"200", playShot}, std::pair{"20", titleShot}}) {
        runSession({"--seed", "5", "--ticks", tick, "--script", kScript.string(), "--shot",
                    runnerShot.string(), "--size", "800", "600"});
        const Picture real = readPicture(shot), runner = readPicture(runnerShot);
        ASSERT_EQ(real.width, 800) << tick;
        ASSERT_EQ(runner.width, 800) << tick;
        EXPECT_GT(litPixels(real), 100000u) << tick;
        // Two frames of one state drawn directly may differ in a few pixels
        // where the well's floor meets the bottom cubes.
        EXPECT_LE(differingPixels(real, runner), 24u) << "tick " << tick;
        fs::remove(shot);
        fs::remove(runnerShot);
    }
    fs::remove(state);
}

// The frame log's close line counts what proves the fast paths: the title's
// letters, and the kept picture of a filled big well made and copied.
TEST_F(RealGame, UsesTheTitlesLettersAndTheKeptPicture) {
    config_.settings.optWellWidth = 15;
    config_.settings.optWellDepth = 15;
    config_.settings.optWellHeight = 20;
    config_.settings.optWellFilling = 10;
    writeConfig();
    const ProgramRun r = run(
        "x11", {{"KK_SEED", "3"}, {"KK_SCRIPT", kScript.string()}, {"KK_QUIT_AFTER_TICKS", "300"}});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    const std::string log = readText(frames());
    int letters = -1, made = -1, copied = -1;
    const auto closeLine = log.find("\nframes ");
    ASSERT_NE(closeLine, std::string::npos) << log;
    ASSERT_EQ(std::sscanf(log.c_str() + closeLine + 1,
                          "frames %*d logo-letters %d logo-frames %*d background-made %d "
                          "background-repainted %*d background-copied %d",
                          &letters, &made, &copied),
              3)
        << log;
    EXPECT_EQ(letters, 9);
    EXPECT_GE(made, 1) << log;
    EXPECT_GE(copied, 1) << log;
}

namespace {

// Runs a command line; its exit code, and its output and errors together.
std::pair<int, std::string> runCommand(const std::string& command, const fs::path& outFile) {
    const int status = std::system((command + " > '" + outFile.string() + "' 2>&1").c_str());
    std::string text = readText(outFile);
    fs::remove(outFile);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

// The script's game played through the session runner over the folder to its
// game-over screen; the replay it leaves there, or nothing (with a failure).
fs::path playScriptedGameToItsEnd(const fs::path& folder) {
    auto [code, text] = runCommand(std::string(KK_SESSION_PATH) + " --folder '" + folder.string() +
                                       "' --seed 5 --ticks 360 --script '" + kScript.string() + "'",
                                   folder.string() + "_out.txt");
    EXPECT_EQ(code, 0) << text;
    EXPECT_NE(text.find("\"screen\":\"gameover\""), std::string::npos) << text;
    for (const auto& entry : fs::directory_iterator(folder / "Klocki"))
        if (entry.path().string().ends_with(".last.kkr"))
            return entry.path();
    ADD_FAILURE() << "no replay in " << folder;
    return {};
}

} // namespace

// --help and a wrong command line print one usage text, which names every
// option; neither opens a window.
TEST_F(Program, HelpAndAWrongArgumentPrintTheSameUsage) {
    const std::string game = (folder_ / "kostkarka").string();
    const fs::path out = folder_ / "out.txt", err = folder_ / "err.txt";
    const auto runWith = [&](const std::string& args) {
        const int status =
            std::system((game + " " + args + " > " + out.string() + " 2> " + err.string()).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(runWith("--help"), 0);
    const std::string usage = readText(out);
    EXPECT_TRUE(readText(err).empty()) << readText(err);
    for (const char* named : {"--watch FILE.kkr", "--help", "--version", "Kostkarka-pad.txt",
                              "Klocki/*.last.kkr", ".rep/", "XDG_DATA_HOME", "Exit status"})
        EXPECT_NE(usage.find(named), std::string::npos) << named;
    for (const char* wrong : {"--bogus", "--watch a.kkr b.kkr", "play"}) {
        EXPECT_EQ(runWith(wrong), 2) << wrong;
        EXPECT_TRUE(readText(out).empty()) << wrong;
        const std::string said = readText(err);
        EXPECT_NE(said.find("unexpected argument"), std::string::npos) << wrong << ": " << said;
        EXPECT_EQ(said.substr(said.find('\n') + 1), usage) << wrong;
    }
    EXPECT_FALSE(fs::exists(frames()));
}

// A game played from a script through the session runner leaves its replay;
// the replay runner's check and the real game watching it in its window reach
// the same final state, and a damaged replay or an old one of a changed set
// is refused by both with a message.
TEST_F(RealGame, AScriptedGamesReplayIsWatchedToTheCheckedEnd) {
    const std::string out = folder_.string() + "_out.txt";
    const fs::path replay = playScriptedGameToItsEnd(folder_);
    ASSERT_FALSE(replay.empty());
    int code = 0;
    std::string text;
    const std::string set = replay.filename().string();
    const fs::path setFile = folder_ / "Klocki" / (set.substr(0, set.size() - 9) + ".zkloc");

    const fs::path checked = folder_.string() + "_checked.json";
    const fs::path watched = folder_.string() + "_watched.json";
    const auto check = [&](const fs::path& file) {
        return runCommand(std::string(KK_REPLAY_PATH) + " --check '" + file.string() +
                              "' --folder '" + folder_.string() + "' --state '" + checked.string() +
                              "'",
                          out);
    };
    std::tie(code, text) = check(replay);
    ASSERT_EQ(code, 0) << text;
    EXPECT_NE(text.find("matches"), std::string::npos) << text;
    const long ticks = std::strtol(text.c_str() + text.find("ticks ") + 6, nullptr, 10);
    ASSERT_GT(ticks, 100) << text;

    const ProgramRun r = run("x11",
                             {{"KK_SEED", "1"},
                              {"KK_QUIT_AFTER_TICKS", std::to_string(ticks)},
                              {"KK_STATE_OUT", watched.string()}},
                             false, {"--watch", replay.string()});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(fs::exists(boxes())) << readText(boxes());
    EXPECT_EQ(readText(watched), readText(checked));
    EXPECT_NE(readText(watched).find("\"screen\":\"gameover\""), std::string::npos);

    const auto good = readText(replay);
    const fs::path damaged = folder_.string() + "_damaged.kkr";
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    std::string flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
    // A replay of the old format, which names its set and does not carry it.
    auto old = kk::shell::decodeReplay(std::vector<std::uint8_t>(good.begin(), good.end()));
    ASSERT_TRUE(old) << old.error();
    old->setBytes.clear();
    const auto oldBytes = kk::shell::encodeReplay(*old);
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() - 3), "damaged"},
        {"bit flipped", flipped, "damaged"},
        {"changed set", std::string(oldBytes.begin(), oldBytes.end()), "has changed"},
    };
    for (const Case& c : cases) {
        std::ofstream(damaged, std::ios::binary) << c.bytes;
        if (std::string(c.what) == "changed set")
            std::ofstream(setFile, std::ios::binary | std::ios::app) << '\0';
        std::tie(code, text) = check(damaged);
        EXPECT_EQ(code, 2) << c.what;
        EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ": " << text;
        fs::remove(boxes());
        const ProgramRun refused =
            run("offscreen", {{"KK_QUIT_AFTER_TICKS", "5"}}, false, {"--watch", damaged.string()});
        ASSERT_FALSE(refused.timedOut);
        EXPECT_EQ(refused.exitCode, 1) << c.what;
        EXPECT_NE(readText(boxes()).find(c.message), std::string::npos)
            << c.what << ": " << readText(boxes());
    }
    fs::remove(damaged);
    fs::remove(checked);
    fs::remove(watched);
}

namespace {

// Every file and folder under the program folder as it lies (a link is its
// target's name), less the logs the tests themselves write there.
std::map<std::string, std::string> folderSnapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string name = e.path().lexically_relative(root).string();
        if (name == "boxes.log" || name == "frames.log" || name == "stderr.log")
            continue;
        const fs::file_status status = e.symlink_status();
        out[name] = fs::is_symlink(status)     ? "link to " + fs::read_symlink(e.path()).string()
                    : fs::is_directory(status) ? "folder"
                                               : readText(e.path());
    }
    return out;
}

std::string changedNames(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after) {
    std::string names;
    for (const auto& [name, what] : after)
        if (!before.count(name) || before.at(name) != what)
            names += name + "; ";
    for (const auto& [name, what] : before)
        if (!after.count(name))
            names += name + " gone; ";
    return names;
}

} // namespace

// A replay that goes on after its game ended and presses Enter there, where
// the game-over screen would take it as the end of a name entry: watching it
// in the real game writes nothing at all, the check refuses it, and the check
// run from a folder that is gone says so instead of aborting.
TEST_F(RealGame, WatchingAReplayWritesNothingWhateverItHolds) {
    const std::string out = folder_.string() + "_out.txt";
    const fs::path last = playScriptedGameToItsEnd(folder_);
    ASSERT_FALSE(last.empty());
    int code = 0;
    std::string text;
    const auto bytes = kk::readWholeFile(last);
    ASSERT_TRUE(bytes);
    auto replay = kk::shell::decodeReplay(*bytes);
    ASSERT_TRUE(replay) << replay.error();
    const long recordedTicks = static_cast<long>(replay->tickCount());
    kk::rules::PlayerInput enter;
    enter.controls.addKey(kk::rules::fixedEnter, true, true);
    for (int i = 0; i < 3; ++i) {
        replay->append({});
        replay->append(enter);
    }
    const fs::path crafted = folder_.string() + "_after_the_end.kkr";
    ASSERT_TRUE(kk::replaceFileSafely(crafted, kk::shell::encodeReplay(*replay)));

    const auto before = folderSnapshot(folder_);
    const ProgramRun r = run("x11", {{"KK_QUIT_AFTER_TICKS", std::to_string(recordedTicks + 60)}},
                             false, {"--watch", crafted.string()});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << readText(stderrLog());
    EXPECT_EQ(changedNames(before, folderSnapshot(folder_)), "");
    EXPECT_NE(readText(stderrLog()).find("after its game ended"), std::string::npos)
        << readText(stderrLog());

    const std::string check = std::string(KK_REPLAY_PATH) + " --check '" + crafted.string() +
                              "' --folder '" + folder_.string() + "'";
    std::tie(code, text) = runCommand(check, out);
    EXPECT_EQ(code, 2) << text;
    EXPECT_NE(text.find("after its game ended"), std::string::npos) << text;
    EXPECT_EQ(changedNames(before, folderSnapshot(folder_)), "");

    const fs::path gone = folder_.string() + "_gone";
    fs::create_directories(gone);
    std::tie(code, text) = runCommand("cd '" + gone.string() + "' && rmdir '" + gone.string() +
                                          "' && " + KK_REPLAY_PATH + " --check some.kkr",
                                      out);
    EXPECT_EQ(code, 2) << text;
    EXPECT_NE(text.find("current folder"), std::string::npos) << text;
    fs::remove(crafted);
}

// A replay sent from elsewhere: kept outside the program folder and named by
// a path relative to where the command was typed, with its set deleted from
// the folder or edited there. The check and the real game both play it from
// its own set to the recorded end, to the same state, and write nothing.
TEST_F(RealGame, AReplayFromAnywherePlaysFromItsOwnSet) {
    const std::string out = folder_.string() + "_out.txt";
    const fs::path last = playScriptedGameToItsEnd(folder_);
    ASSERT_FALSE(last.empty());
    const fs::path elsewhere = folder_.string() + "_elsewhere";
    fs::create_directories(elsewhere);
    const fs::path sent = elsewhere / "from a friend.kkr";
    fs::copy_file(last, sent, fs::copy_options::overwrite_existing);
    const std::string name = last.filename().string();
    const fs::path setFile = folder_ / "Klocki" / (name.substr(0, name.size() - 9) + ".zkloc");
    std::string otherSet;
    for (const auto& entry : fs::directory_iterator(folder_ / "Klocki"))
        if (entry.path().extension() == ".zkloc" && readText(entry.path()) != readText(setFile))
            otherSet = readText(entry.path());
    ASSERT_FALSE(otherSet.empty());
    const fs::path checked = folder_.string() + "_checked.json";
    const fs::path watched = folder_.string() + "_watched.json";

    const std::pair<const char*, std::function<void()>> cases[] = {
        {"set deleted", [&] { fs::remove(setFile); }},
        {"set edited", [&] { std::ofstream(setFile, std::ios::binary) << otherSet; }},
    };
    for (const auto& [what, changeFolder] : cases) {
        changeFolder();
        const auto before = folderSnapshot(folder_);
        const auto [code, text] =
            runCommand(std::string(KK_REPLAY_PATH) + " --check '" + sent.string() + "' --folder '" +
                           folder_.string() + "' --state '" + checked.string() + "'",
                       out);
        ASSERT_EQ(code, 0) << what << ": " << text;
        EXPECT_NE(text.find("matches"), std::string::npos) << what << ": " << text;
        EXPECT_NE(text.find("own set"), std::string::npos) << what << ": " << text;
        const long ticks = std::strtol(text.c_str() + text.find("ticks ") + 6, nullptr, 10);

        // The game is started from "/" (see run).
        const ProgramRun r = run(
            "x11",
            {{"KK_QUIT_AFTER_TICKS", std::to_string(ticks)}, {"KK_STATE_OUT", watched.string()}},
            false, {"--watch", sent.lexically_relative("/").string()});
        ASSERT_FALSE(r.timedOut) << what;
        EXPECT_EQ(r.exitCode, 0) << what << ": " << readText(stderrLog());
        EXPECT_FALSE(fs::exists(boxes())) << what << ": " << readText(boxes());
        EXPECT_EQ(readText(watched), readText(checked)) << what;
        EXPECT_NE(readText(watched).find("\"screen\":\"gameover\""), std::string::npos) << what;
        EXPECT_EQ(changedNames(before, folderSnapshot(folder_)), "") << what;
    }
    fs::remove_all(elsewhere);
    fs::remove(checked);
    fs::remove(watched);
}

// The real program with a virtual pad SDL plugs in at start: A starts a game
// from the title, each press acts in the tick it comes (a turn, a fast drop),
// and unplugging the pad in play pauses the game.
TEST_F(RealGame, PlaysWithAPadAndPausesWhenItIsUnplugged) {
    const fs::path state = folder_.string() + "_pad.json";
    const ProgramRun r =
        run("x11", {{"KK_SEED", "3"},
                    {"KK_PAD_SCRIPT", (fs::path(KK_TEST_DATA) / "pad_game.script").string()},
                    {"KK_QUIT_AFTER_TICKS", "340"},
                    {"KK_STATE_OUT", state.string()}});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    const std::string json = readText(state);
    EXPECT_NE(json.find("\"screen\":\"pause\""), std::string::npos) << json.substr(0, 200);
    // Sounds as [tick, number, ...]: the turn of Y at 70, the drop of the
    // trigger at 80, a turn of the shoulder at 220.
    for (const char* sound : {"[70,5,", "[80,6,", "[220,5,"})
        EXPECT_NE(json.find(sound), std::string::npos) << sound;
    fs::remove(state);
}

namespace {

// The game's own part of a state JSON: the run's ticks and its sounds before
// the game (a theatre's menu sounds) are the run's, not the game's.
std::string gamePart(const std::string& json) {
    const auto at = json.find(",\"game\":");
    return at == std::string::npos ? std::string() : json.substr(at);
}

std::string settingsPart(const std::string& json) {
    const auto from = json.find("\"settings\":");
    const auto to = json.find(",\"recordTable\":");
    return from == std::string::npos || to == std::string::npos ? std::string()
                                                                : json.substr(from, to - from);
}

} // namespace

// From the title, F7 opens the theatre; three steps up choose the set's last
// game, Enter watches it to its end, where the game is the one the replay
// check plays, and Escape comes back to the theatre with the player's own
// well, which the replay's game had changed.
TEST_F(RealGame, TheTheatreWatchesTheLastGameToItsEndAndComesBack) {
    const std::string out = folder_.string() + "_out.txt";
    const fs::path replay = playScriptedGameToItsEnd(folder_);
    ASSERT_FALSE(replay.empty());
    const fs::path checked = folder_.string() + "_checked.json";
    const auto [code, text] =
        runCommand(std::string(KK_REPLAY_PATH) + " --check '" + replay.string() + "' --folder '" +
                       folder_.string() + "' --state '" + checked.string() + "'",
                   out);
    ASSERT_EQ(code, 0) << text;
    const long ticks = std::strtol(text.c_str() + text.find("ticks ") + 6, nullptr, 10);
    ASSERT_GT(ticks, 100) << text;

    // The player's well differs from the replay's.
    config_.settings.optWellWidth = 4;
    config_.settings.optWellDepth = 5;
    config_.settings.optWellHeight = 16;
    writeConfig();
    const long watchFrom = 52, ended = watchFrom + ticks + 30, back = ended + 20;
    const fs::path script = folder_.string() + "_theatre.script";
    std::ofstream(script) << "10: 65\n11:\n20: 200\n21:\n30: 200\n31:\n40: 200\n41:\n50: 28\n51:\n"
                          << ended << ": 1\n"
                          << ended + 1 << ":\n";
    const auto runTo = [&](long quitAfter, const fs::path& state) {
        const ProgramRun r = run("x11", {{"KK_SEED", "1"},
                                         {"KK_SCRIPT", script.string()},
                                         {"KK_QUIT_AFTER_TICKS", std::to_string(quitAfter)},
                                         {"KK_STATE_OUT", state.string()}});
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, 0) << readText(stderrLog());
        return readText(state);
    };
    const std::string atTheEnd = runTo(ended, folder_.string() + "_end.json");
    EXPECT_NE(atTheEnd.find("\"screen\":\"gameover\""), std::string::npos) << atTheEnd;
    EXPECT_EQ(gamePart(atTheEnd), gamePart(readText(checked)));
    EXPECT_FALSE(gamePart(atTheEnd).empty());
    const std::string player = settingsPart(runTo(12, folder_.string() + "_open.json"));
    const std::string afterwards = runTo(back, folder_.string() + "_back.json");
    EXPECT_NE(afterwards.find("\"screen\":\"theatre\""), std::string::npos) << afterwards;
    EXPECT_EQ(settingsPart(afterwards), player);
    EXPECT_NE(player.find("\"optWellHeight\":16"), std::string::npos) << player;
    EXPECT_EQ(kk::readGameConfig(folder_ / kk::kConfigFileName)->settings.optWellHeight, 16);
    EXPECT_FALSE(fs::exists(boxes())) << readText(boxes());
    for (const char* name : {"_end.json", "_open.json", "_back.json", "_checked.json"})
        fs::remove(folder_.string() + name);
    fs::remove(script);
}
