// Whole games through the replay runner, where a scenario shows a behaviour
// best, and the runner's own interface: arguments, key scripts, exit codes.
#include "replay.h"

#include "kk/block_set_file.h"
#include "kk/rules/ports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace kk::replay {
namespace {

const std::string kData = KK_REPLAY_TEST_DATA;

struct Outcome {
    int code;
    std::string out, err;
};

// A scratch file named from the process and the test, removed at the end.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& text) {
        // The counter keeps apart several scratch files of one test, and the process id keeps
        // apart test programs running at the same time.
        static int count = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("kk_replay_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                 std::to_string(++count) + ".txt");
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before anyone asks for its path.
        std::ofstream(path_) << text;
    }
    ~ScratchFile() {
        // The overload with an error code does not throw when the removal fails, which matters in
        // a destructor.
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    // A copy would remove the file while the other object still names it.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

Outcome replay(std::vector<std::string> args, const std::string& keys = "") {
    // Declared outside the if so that the file lives until replayMain has returned. Empty keys add
    // no --keys argument at all.
    std::optional<ScratchFile> keysFile;
    if (!keys.empty()) {
        keysFile.emplace(keys);
        args.push_back("--keys");
        args.push_back(keysFile->path());
    }
    Outcome r;
    r.code = replayMain(args, r.out, r.err);
    return r;
}

// A file that cannot be opened gives an empty text, which the pinned games check for.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Where two texts part, with some context of each, for a failure message.
std::string firstDifference(const std::string& want, const std::string& got) {
    // When one text is the beginning of the other, i stops at the shorter length. As from is never
    // beyond i, both substr calls stay in range. A difference at byte 500 shows bytes 380 to 619
    // of each text.
    std::size_t i = 0;
    while (i < want.size() && i < got.size() && want[i] == got[i])
        ++i;
    const std::size_t from = i < 120 ? 0 : i - 120;
    return "first difference at byte " + std::to_string(i) + "\n  pinned: ..." +
           want.substr(from, 240) + "\n  now:    ..." + got.substr(from, 240);
}

// The text of one list of the output ("sounds", "messages" or "points").
std::string listOf(const std::string& json, const std::string& key) {
    // Starts just after the list's opening bracket at depth 1 and stops when the depth returns to
    // 0, so inner entries do not end the list. The key must be in the output. For
    // "points":[[4,"A"],[8,"B"]] the result is [4,"A"],[8,"B"].
    const std::string head = "\"" + key + "\":[";
    const auto start = json.find(head) + head.size();
    int depth = 1;
    std::size_t i = start;
    for (; i < json.size() && depth > 0; ++i)
        depth += json[i] == '[' ? 1 : json[i] == ']' ? -1 : 0;
    return json.substr(start, i - 1 - start);
}

// Every [tick, number, positioned, x, y, z, frequency] sound with this number.
std::vector<std::vector<double>> sounds(const std::string& json, rules::SoundNumber number) {
    std::vector<std::vector<double>> out;
    std::istringstream in(listOf(json, "sounds"));
    std::string entry;
    // Splitting at the closing brackets leaves pieces such as ",[6,3,0,0,0,0,0"; cutting through
    // the opening bracket also drops the comma between entries. An empty list gives no pieces.
    while (std::getline(in, entry, ']')) {
        entry = entry.substr(entry.find('[') + 1);
        std::istringstream fields(entry);
        std::vector<double> v;
        for (std::string f; std::getline(fields, f, ',');)
            v.push_back(std::stod(f));
        // Index 0 is the tick, 4 is y and 6 is the frequency; the tests below use these positions.
        if (v.size() == 7 && v[1] == static_cast<int>(number))
            out.push_back(v);
    }
    return out;
}

// The ticks of the messages (or points) with exactly this text.
std::vector<int> ticksOf(const std::string& json, const std::string& key, const std::string& text) {
    std::vector<int> out;
    const std::string list = listOf(json, key);
    // The leading comma and quote and the closing bracket make the match cover the whole text, so
    // a longer message containing it is not counted.
    const std::string tail = ",\"" + text + "\"]";
    // From each match the search goes back to the bracket that opens the entry, and stoi reads the
    // tick up to the comma: [840,"LEVEL 02"] gives 840.
    for (auto at = list.find(tail); at != std::string::npos; at = list.find(tail, at + 1))
        out.push_back(std::stoi(list.substr(list.rfind('[', at) + 1)));
    return out;
}

// Presses `action` on every `period`-th tick, releasing it in between.
std::string pressEvery(Action action, int period, int ticks) {
    // Period 4 over 9 ticks presses at 0, 4 and 8 and releases at 1, 5 and 9. The period must be
    // at least 2: with 1, a release and the next press would share a tick, which the key script
    // parser refuses.
    std::string keys;
    for (int t = 0; t < ticks; t += period)
        keys += std::to_string(t) + ": " + std::to_string(action) + "\n" + std::to_string(t + 1) +
                ":\n";
    return keys;
}

// In a well of 11 layers the single cube falls from layer 10 to layer 0, hence ten points, and
// rests in the middle of the 5 x 5 floor.
TEST(Replay, AFastDropOverTenLayersScoresTenAndLandsWithAHigherPitch) {
    const Outcome r = replay(
        {"--set", kData + "/cube.zkloc", "--well", "5", "5", "11", "--ticks", "60"}, "0: 10\n1:\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"score\":10,"), std::string::npos);
    EXPECT_NE(r.out.find("\"cells\":[[2,0,2]]}"), std::string::npos);
    const auto drop = sounds(r.out, rules::soundFastDrop);
    ASSERT_EQ(drop.size(), 1u);
    EXPECT_EQ(drop[0][0], 0);
    const auto landing = sounds(r.out, rules::soundLanding);
    ASSERT_EQ(landing.size(), 1u);
    EXPECT_EQ(landing[0][6], 27000);
    EXPECT_EQ(landing[0][4], 0); // at 2 x layer 0
}

TEST(Replay, TheTenthClearedLayerRaisesTheLevelAfterTheWellSettles) {
    // On a 1 x 1 floor every cube fills a layer and empties the well.
    const Outcome r =
        replay({"--set", kData + "/cube.zkloc", "--well", "1", "1", "7", "--ticks", "1500"},
               pressEvery(actionFastDrop, 4, 1500));
    ASSERT_EQ(r.code, 0) << r.err;
    // Every cleared layer leaves one of these points, so layers[9] is the tenth clearing and
    // layers[10] the eleventh. The level message must come strictly between them, which is why at
    // least 11 are required.
    const auto layers = ticksOf(r.out, "points", "2 PTS!");
    const auto level = ticksOf(r.out, "messages", "LEVEL 02");
    ASSERT_GE(layers.size(), 11u);
    ASSERT_EQ(level.size(), 1u);
    EXPECT_GT(level[0], layers[9]);
    EXPECT_LT(level[0], layers[10]);
    EXPECT_EQ(ticksOf(r.out, "messages", "THE WELL IS EMPTY!! BONUS 7 PTS.").size(), layers.size());
}

TEST(Replay, AStackReachingTheTopEndsTheRunOnTheTickThatRaisedGameOver) {
    const Outcome r = replay({"--set", kData + "/cube.zkloc", "--well", "3", "3", "7"},
                             pressEvery(actionFastDrop, 4, 2000));
    ASSERT_EQ(r.code, 0) << r.err;
    const auto over = r.out.find(",\"gameOver\":true,\"gameOverTick\":");
    ASSERT_NE(over, std::string::npos) << r.out.substr(0, 200);
    // The first number in the output is the count of ticks run. The colon after "gameOver" is at
    // over + 11, so searching from over + 12 finds the one after "gameOverTick". Ticks count from
    // 0: a game over in tick 99 means 100 ticks were run.
    const int ticks = std::stoi(r.out.substr(r.out.find(':') + 1));
    const int overTick = std::stoi(r.out.substr(r.out.find(':', over + 12) + 1));
    EXPECT_EQ(ticks, overTick + 1);
}

TEST(Replay, ABombThatLandsLeavesNoCubeAndExplodes) {
    // Bombs come at random; find a seed whose game has one within the run.
    bool seen = false;
    // The search ends at the first seed whose game has both a warning and a blast; the check of
    // seen after the loop keeps the test from passing when no seed has them.
    for (int seed = 1; seed <= 200 && !seen; ++seed) {
        const Outcome r = replay({"--set", kData + "/flat4.zkloc", "--seed", std::to_string(seed),
                                  "--bonuses", "1", "--ticks", "3000"},
                                 pressEvery(actionFastDrop, 3, 3000));
        ASSERT_EQ(r.code, 0) << r.err;
        const auto warnings = ticksOf(r.out, "messages", "WARNING! A BOMB!");
        const auto blasts = sounds(r.out, rules::soundBomb);
        if (warnings.empty() || blasts.empty())
            continue;
        seen = true;
        EXPECT_GT(blasts[0][0], warnings[0]);
        // The next block entered in the tick of the blast.
        bool landedCube = false;
        // A landing sound in the very tick of the blast would mean that the bomb was placed as an
        // ordinary block.
        for (const auto& s : sounds(r.out, rules::soundLanding))
            landedCube = landedCube || s[0] == blasts[0][0];
        EXPECT_FALSE(landedCube) << "a bomb leaves no cube";
    }
    EXPECT_TRUE(seen);
}

TEST(Replay, TheSameArgumentsPrintTheSameBytes) {
    const std::vector<std::string> args = {"--set",     kData + "/flat4.zkloc",
                                           "--seed",    "77",
                                           "--bonuses", "1",
                                           "--filling", "4",
                                           "--ticks",   "4000"};
    const std::string keys = "0: 3\n40: 10\n41:\n100: 0 8\n130:\n# done\n";
    const Outcome a = replay(args, keys), b = replay(args, keys);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    std::vector<std::string> other = args;
    // Index 3 is the value after --seed, so it must move along if the arguments are reordered. The
    // different output shows that the seed has an effect, without which the equality above would
    // prove little.
    other[3] = "78";
    EXPECT_NE(replay(other, keys).out, a.out);
}

// Pinned games: any change of behaviour of the rules shows here, as the first
// place where the output parts from the pinned text. When a change is meant,
// check the new game by hand and replace its file under data/.
TEST(Replay, PinnedGamesPlayExactlyAsBefore) {
    struct Pinned {
        const char* file;
        std::vector<std::string> args;
        std::string keys;
    };
    const Pinned games[] = {
        {"pinned_flat4.json",
         {"--set", kData + "/flat4.zkloc", "--seed", "2024", "--well", "6", "6", "12", "--filling",
          "3", "--bonuses", "1", "--slow-show", "1", "--ticks", "20000"},
         "0: 3\n30: 3 10\n31: 2\n90: 0 4\n91: 1\n150: 10\n151:\n"
         "300: 8 11\n360: 2 10\n361: 9\n600: 12 1\n601: 3 10\n602:\n"},
        // Layers, levels, the empty-well bonus and the special events, all at once.
        {"pinned_busy.json",
         {"--set", kData + "/cube.zkloc", "--seed", "9", "--well", "1", "1", "7", "--bonuses", "1",
          "--level-colouring", "1", "--ticks", "20000"},
         pressEvery(actionFastDrop, 4, 20000)},
    };
    for (const Pinned& p : games) {
        const Outcome r = replay(p.args, p.keys);
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string pinned = fileText(kData + "/" + p.file);
        // A missing file reads as empty, so it is reported by name here and not as a difference at
        // byte 0.
        ASSERT_FALSE(pinned.empty()) << p.file;
        // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print both whole
        // games.
        EXPECT_TRUE(r.out == pinned) << p.file << ": " << firstDifference(pinned, r.out);
    }
}

TEST(Replay, BadArgumentsAndFilesExitWithTwoAndAOneLineMessage) {
    const std::string set = kData + "/cube.zkloc";
    // Apart from the empty list and the lone --set, each case names a set and breaks one thing.
    // The height 6, for example, is one less than the 7 layers other tests play with.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--set"},
        {"--set", set, "--well", "5", "5"},
        {"--set", set, "--well", "16", "5", "15"},
        {"--set", set, "--well", "5", "5", "6"},
        {"--set", set, "--level", "0"},
        {"--set", set, "--filling", "12"},
        {"--set", set, "--bonuses", "2"},
        {"--set", set, "--ticks", "-1"},
        {"--set", set, "--seed", "x"},
        {"--set", set, "--frobnicate"},
        {"--set", kData + "/missing.zkloc"},
        {"--set", set, "--keys", kData + "/missing.txt"},
    };
    for (const auto& args : cases) {
        const Outcome r = replay(args);
        // back() may not be called on an empty list, and the first case is one.
        EXPECT_EQ(r.code, 2) << (args.empty() ? "" : args.back());
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

// Uses the game's own encoder, so the files are well formed and it is the blocks in them that get
// refused. Zero bytes survive because the string is built from a range.
std::string setFileText(const std::vector<BlockRecord>& blocks) {
    const std::vector<std::uint8_t> bytes = encodeBlockSetFile(blocks);
    return std::string(bytes.begin(), bytes.end());
}

TEST(Replay, HostileFilesEndWithTwoAndAClearMessage) {
    // A block taller than any well, a block with no cube, and a FIFO (which
    // must not be waited on) as the set and as the keys.
    const ScratchFile tall(
        setFileText({{1, 1000000, 1, 0, 0, 0, 1, std::vector<std::uint8_t>(1000000, 1)}}));
    const ScratchFile wide(
        setFileText({{16, 1, 16, 0, 0, 0, 1, std::vector<std::uint8_t>(256, 1)}}));
    // Two cells, both 0: the box has a size but nothing in it.
    const ScratchFile hollow(setFileText({{2, 1, 1, 0, 0, 0, 1, {0, 0}}}));
    // The name builds on a scratch file's unique path. Nothing ever opens the FIFO for writing, so
    // a plain blocking open for reading would hang the test.
    const std::string fifo = tall.path() + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--set", tall.path()}, "block 1 (1 x 1000000 x 1) is larger than any well can hold"},
        {{"--set", wide.path()}, "block 1 (16 x 1 x 16) is larger than any well can hold"},
        {{"--set", hollow.path()}, "bad block set: a block has no cube"},
        {{"--set", fifo}, "cannot read the block set"},
        {{"--set", kData + "/cube.zkloc", "--keys", fifo}, "cannot read the keys file"},
    };
    for (const Case& c : cases) {
        const Outcome r = replay(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // The scratch files remove only their own paths, so the FIFO is removed here.
    std::filesystem::remove(fifo);
}

// The arguments and the file are valid here and only the combination fails, so the code is 3 and
// not 2.
TEST(Replay, ASetTooLargeForTheWellExitsWithThree) {
    const Outcome r = replay({"--set", kData + "/big.zkloc", "--well", "3", "3", "10"});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err, "THE WELL IS TOO SMALL FOR SELECTED BLOCKS SET\n");
}

TEST(KeyScript, ParsesChangesAndRefusesMalformedLines) {
    const auto ok = parseKeyScript("# header\n0: 1 2\n\n5:   # release\n9: 22\n");
    ASSERT_TRUE(ok);
    // The comment and the blank line give no entry, while "5:" gives one with no key held.
    ASSERT_EQ(ok->size(), 3u);
    EXPECT_TRUE((*ok)[0].held[actionBlockDown] && (*ok)[0].held[actionBlockLeft] &&
                !(*ok)[0].held[actionBlockUp]);
    EXPECT_EQ((*ok)[1].tick, 5);
    EXPECT_EQ(std::count((*ok)[1].held.begin(), (*ok)[1].held.end(), true), 0);
    EXPECT_TRUE((*ok)[2].held[actionToggleLevelColouring]);
    // In order: no colon, a tick that is no number, an action above the highest, 22, a negative
    // action, a repeated tick, a falling tick, a negative tick and an action that is no number.
    for (const char* bad : {"0 1\n", "x: 1\n", "3: 23\n", "3: -1\n", "5: 1\n5: 2\n", "5: 1\n4: 2\n",
                            "-1: 2\n", "2: a\n"})
        EXPECT_FALSE(parseKeyScript(bad)) << bad;
}

TEST(Replay, KeysHeldFromTheirTickOnAreNewlyPressedOnlyOnce) {
    // Turn key 4 held from tick 10 to 100: one turn, one turn sound.
    const Outcome r =
        replay({"--set", kData + "/flat4.zkloc", "--seed", "3", "--ticks", "120"}, "10: 4\n100:\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto turns = sounds(r.out, rules::soundTurn);
    // The key stays down for 90 ticks, so a turn repeated while it is held would add further
    // sounds.
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0][0], 10);
}

} // namespace
} // namespace kk::replay
