// Scenarios through kostkarka-session over a copy of the build's program
// folder: menus, a game, the pause menu, the game-over screen, the name entry
// and the files the program writes; and the runner's own errors.
#include "kk/config_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kRunner = KK_SESSION_RUNNER;
const fs::path kProgramData = KK_PROGRAM_DATA;

struct Outcome {
    int code = -1;
    std::string out, err;
};

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SessionTest : public ::testing::Test {
protected:
    SessionTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base_ = fs::temp_directory_path() /
                ("kk_session_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(base_);
        folder = base_ / "game";
        fs::create_directories(folder);
        for (const char* part : {"Klocki", "dane"})
            fs::copy(kProgramData / part, folder / part, fs::copy_options::recursive);
        // The default configuration, whatever a player changed in the build's copy.
        kk::writeConfig(folder / kk::kConfigFileName, kk::defaultSettings(),
                        kk::defaultKeyBindings());
        // Only the sets: no record file of a player's runs comes along.
        for (const auto& entry : fs::directory_iterator(folder / "Klocki"))
            if (entry.path().extension() == ".rek")
                fs::remove(entry.path());
    }
    ~SessionTest() override {
        std::error_code ec;
        fs::remove_all(base_, ec);
    }

    Outcome run(const std::string& script, const std::string& extra = "") {
        const fs::path scriptFile = base_ / "script.txt";
        std::ofstream(scriptFile) << script;
        const fs::path errFile = base_ / "stderr.txt";
        const std::string command = "'" + kRunner + "' --folder '" + folder.string() +
                                    "' --script '" + scriptFile.string() + "' " + extra + " 2>'" +
                                    errFile.string() + "'";
        Outcome r;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return r;
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
            r.out.append(buf, n);
        const int status = ::pclose(pipe);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = readText(errFile);
        return r;
    }

    fs::path folder;

private:
    fs::path base_;
};

bool has(const std::string& json, const std::string& part) {
    return json.find(part) != std::string::npos;
}

// Enter on "NEW GAME" at tick 5 starts the game in tick 6.
const std::string kStart = "5: 28\n6:\n";
// Escape pauses; three steps down reach "QUIT GAME AND BACK TO TITLE".
std::string quitAt(int t) {
    std::string s;
    s += std::to_string(t) + ": 1\n" + std::to_string(t + 1) + ":\n";
    for (int i = 0; i < 3; ++i)
        s += std::to_string(t + 2 + 2 * i) + ": 208\n" + std::to_string(t + 3 + 2 * i) + ":\n";
    s += std::to_string(t + 8) + ": 28\n" + std::to_string(t + 9) + ":\n";
    return s;
}

TEST_F(SessionTest, StartAGameFromTheMenu) {
    const Outcome r = run(kStart, "--ticks 10");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.out, "\"screen\":\"play\""));
    EXPECT_TRUE(has(r.out, "\"menuItems\":[]"));
    // Ticks 7, 8 and 9 ran the play step; the message came with the start.
    EXPECT_TRUE(has(r.out, "\"game\":{\"ticks\":3,\"gameOver\":false,"));
    EXPECT_TRUE(has(r.out, "\"messages\":[[0,\"NEW GAME STARTED\"]]"));
    // The selection left "NEW GAME" as the game took the keyboard.
    EXPECT_TRUE(has(r.out, "\"sounds\":[[6,3,0,0,0,0,0]"));
}

TEST_F(SessionTest, PauseAndQuitToTheGameOverScreen) {
    const Outcome r = run(kStart + quitAt(20), "--ticks 40");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.out, "\"screen\":\"gameover\",\"nameEntryAllowed\":false"));
    EXPECT_TRUE(has(r.out, "\"menuItems\":[{\"text\":\"BACK TO TITLE\",\"x\":304,\"y\":150,"));
    EXPECT_TRUE(has(r.out, "\"gameOver\":true"));
    EXPECT_FALSE(fs::exists(folder / "Klocki" / "Tetracubes.rek"));
}

TEST_F(SessionTest, TypeANameAndTheRecordFileHoldsIt) {
    // A fast drop scores, so the game qualifies; then quit, clear "PLAYER",
    // type "AB" and finish with Enter.
    std::string script = kStart + "10: 57\n11:\n" + quitAt(100);
    int t = 120;
    for (int i = 0; i < 6; ++i, t += 2)
        script += std::to_string(t) + ": 14\n" + std::to_string(t + 1) + ":\n";
    script += std::to_string(t) + ": 30\n" + std::to_string(t + 1) + ": 48\n";
    script += std::to_string(t + 2) + ": 28\n" + std::to_string(t + 3) + ":\n";
    const Outcome r = run(script, "--ticks 140");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.out, "\"screen\":\"title\""));
    EXPECT_TRUE(has(r.out, "\"playerName\":\"AB\""));
    const std::string head = "\"recordTable\":[{\"name\":\"AB\",\"score\":";
    ASSERT_TRUE(has(r.out, head)) << r.out;
    const long long score = std::stoll(r.out.substr(r.out.find(head) + head.size()));
    ASSERT_GT(score, 9);

    // The first set in the listing is the chosen one.
    const std::string namesHead = "\"blockSetNames\":[\"";
    const auto at = r.out.find(namesHead) + namesHead.size();
    const std::string set = r.out.substr(at, r.out.find('"', at) - at);
    const std::string bytes = readText(folder / "Klocki" / (set + ".rek"));
    ASSERT_EQ(bytes.size(), 250u); // "AB" and nine empty names, each stored in 2 bytes
    std::string first;
    for (int i = 0; i < 8; ++i)
        first += static_cast<char>((score >> (8 * i)) & 0xFF);
    first += std::string("\x01\0\0\0\0\0\0\0\x05\x05\x0F\x02\0\0\0AB", 17);
    EXPECT_EQ(bytes.substr(0, 25), first);
    EXPECT_EQ(bytes.substr(25, 8), std::string("\x09\0\0\0\0\0\0\0", 8));
}

TEST_F(SessionTest, MouseToTheOptionsAndExitWritesTheConfiguration) {
    const std::string script = "2: at 40 80 left\n"   // "OPTIONS"
                               "4: at 100 315 left\n" // brightness up
                               "6: at 60 70 left\n"   // "BACK TO MENU"
                               "8: at 40 50 left\n"   // "EXIT"
                               "# the program closes in tick 9\n";
    const Outcome r = run(script, "--ticks 100");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.out, "{\"ticks\":10,\"closed\":true,"));
    const auto config = kk::readGameConfig(folder / "Kostkarka.kfg");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->settings.brightness, 1);
}

TEST_F(SessionTest, SameInputSameBytes) {
    const std::string script = kStart + "10: 57 203\n30: 17\n31:\n";
    const Outcome a = run(script, "--ticks 200 --seed 5");
    const Outcome b = run(script, "--ticks 200 --seed 5");
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_FALSE(a.out.empty());
}

TEST_F(SessionTest, Errors) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case c :
         {Case{"1: 28\n2: 300\n", "script line 2"}, Case{"1: 28\n1: 29\n", "script line 2"},
          Case{"x\n", "script line 1"}, Case{"3: at 1\n", "script line 1"}}) {
        const Outcome r = run(c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_TRUE(has(r.err, c.message)) << r.err;
    }
    for (const auto& entry : fs::directory_iterator(folder / "Klocki"))
        fs::remove(entry.path());
    Outcome r = run("");
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(has(r.err, "There is no blocks set in game directory!"));
    fs::remove(folder / "Kostkarka.kfg");
    r = run("");
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(has(r.err, "There is no config file! Run game configuration!"));
    EXPECT_TRUE(has(r.err, "Kostkarka.kfg is missing")) << r.err;
}

} // namespace
