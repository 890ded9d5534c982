// Replays: the file's bytes, a game recorded while it is played and played
// again through the game's own tick, and the replays following the record
// table's entries.
#include "program_fixture.h"

#include "kk/byte_io.h"
#include "kk/rules/game_json.h"
#include "kk/shell/frame_view.h"
#include "kk/shell/game_replay.h"
#include "kk/shell/record_store.h"
#include "kk/shell/watch.h"

#include <functional>

namespace kk::shell::test {
namespace {

// Indices into TestInput::held, to be read together with defaultKeyBindings().
constexpr int kEnter = 28, kEscape = 1, kDown = 208, kUp = 200, kLeft = 203, kSpace = 57;
constexpr int kRotate = 16;

Replay sampleReplay() {
    Replay r;
    r.setName = "Cubes \xA5"; // a Windows-1250 letter
    r.setHash = 0x1122334455667788ull;
    r.seed = 42;
    r.settings.wellWidth = 3;
    r.settings.viewAdjust = {0, 3, 30, 100, 0.5};
    r.lastPointer = std::make_pair(400.0, 235.0);
    r.score = 1234;
    r.level = 3;
    r.lines = 7;
    rules::PlayerInput quiet;
    rules::PlayerInput press;
    press.controls = {1u << actionFastDrop | 1u << 22, 1u << actionFastDrop, 0x3F, 0x01};
    press.pointerX = 12.5;
    press.pointerY = 470;
    press.leftClicked = press.away = true;
    for (int i = 0; i < 300; ++i)
        r.append(quiet);
    r.append(press);
    r.append(quiet);
    return r;
}

TEST(ReplayFile, KeepsEverythingAndCodesRepeatedTicksAsRuns) {
    const Replay r = sampleReplay();
    EXPECT_EQ(r.runs.size(), 3u);
    EXPECT_EQ(r.tickCount(), 302);
    const auto bytes = encodeReplay(r);
    // Fewer bytes than ticks, which is possible only because a run is stored once with its length.
    EXPECT_LT(bytes.size(), 200u);
    const auto back = decodeReplay(bytes);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, r);
}

TEST(ReplayFile, RefusesEveryDamageWithAMessage) {
    const auto good = encodeReplay(sampleReplay());
    for (std::size_t n = 0; n < good.size(); ++n) {
        const auto cut = decodeReplay(std::span(good).first(n));
        ASSERT_FALSE(cut) << "cut to " << n;
        EXPECT_EQ(cut.error(), n < 5 ? kReplayNotAReplay : kReplayDamaged) << n;
    }
    for (std::size_t i = 5; i < good.size(); ++i)
        for (int b = 0; b < 8; ++b) {
            auto flipped = good;
            flipped[i] ^= static_cast<std::uint8_t>(1u << b);
            const auto r = decodeReplay(flipped);
            ASSERT_FALSE(r) << "byte " << i << " bit " << b;
            EXPECT_EQ(r.error(), kReplayDamaged);
        }
    auto newer = good;
    newer[4] = 3;
    EXPECT_EQ(decodeReplay(newer).error(), kReplayTooNew);
    auto longer = good;
    longer.push_back(0);
    EXPECT_FALSE(decodeReplay(longer));
}

// The sample as a new game records it: with its set's file.
Replay carryingReplay() {
    Replay r = sampleReplay();
    r.setBytes = cubeSetBytes();
    r.setHash = blockSetHash(r.setBytes);
    return r;
}

// The bytes with their CRC made right again, so that the reader's other
// checks are what refuses them.
std::vector<std::uint8_t> withCrc(std::vector<std::uint8_t> bytes) {
    const std::uint32_t crc = crc32(std::span(bytes).first(bytes.size() - 4));
    for (std::size_t i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return bytes;
}

TEST(ReplayFile, AVersionTwoReplayCarriesItsSetAndOptions) {
    EXPECT_EQ(encodeReplay(sampleReplay())[4], 1) << "a replay without its set stays version 1";
    const Replay r = carryingReplay();
    const auto bytes = encodeReplay(r);
    EXPECT_EQ(bytes[4], 2);
    const auto back = decodeReplay(bytes);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, r);
}

// Damage the CRC does not show: a crafted or newer file.
TEST(ReplayFile, RefusesAVersionTwoFileThatDoesNotAddUp) {
    const Replay r = carryingReplay();
    const auto good = encodeReplay(r);
    const std::size_t lengthAt = 6 + r.setName.size() + 8, setAt = lengthAt + 4,
                      optionsAt = setAt + r.setBytes.size();
    using Bytes = std::vector<std::uint8_t>;
    const auto length = [lengthAt](std::uint32_t n) {
        return [lengthAt, n](Bytes& b) {
            for (std::size_t i = 0; i < 4; ++i)
                b[lengthAt + i] = static_cast<std::uint8_t>(n >> (8 * i));
        };
    };
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* message;
    };
    const Case cases[] = {
        {"set longer than the file", length(static_cast<std::uint32_t>(good.size())),
         kReplayDamaged},
        {"set one byte longer", length(static_cast<std::uint32_t>(r.setBytes.size() + 1)),
         kReplayDamaged},
        {"absurd set length", length(static_cast<std::uint32_t>(kMaxReplaySetBytes + 1)),
         kReplayDamaged},
        {"negative set length", length(0xFFFFFFFFu), kReplayDamaged},
        {"set not the one hashed", [setAt](Bytes& b) { b[setAt + 4] ^= 1; }, kReplayDamaged},
        {"hash not the set's", [lengthAt](Bytes& b) { b[lengthAt - 1] ^= 1; }, kReplayDamaged},
        {"version 0", [](Bytes& b) { b[4] = 0; }, kReplayDamaged},
        {"version 3", [](Bytes& b) { b[4] = 3; }, kReplayTooNew},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.damage(bytes);
        const auto refused = decodeReplay(withCrc(bytes));
        ASSERT_FALSE(refused) << c.what;
        EXPECT_EQ(refused.error(), c.message) << c.what;
    }
    // An option this version does not play is a newer game's.
    for (int b = 0; b < 8; ++b)
        if (!(kReplayKnownOptions & (1u << b))) {
            Bytes bytes = good;
            bytes[optionsAt] = static_cast<std::uint8_t>(1u << b);
            const auto refused = decodeReplay(withCrc(bytes));
            ASSERT_FALSE(refused) << "option bit " << b;
            EXPECT_EQ(refused.error(), kReplayTooNew) << "option bit " << b;
        }
    // Cut anywhere, even with the CRC made right, it is never read.
    for (std::size_t n = 5; n + 4 < good.size(); ++n) {
        Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        cut.resize(n + 4);
        EXPECT_FALSE(decodeReplay(withCrc(cut))) << "cut to " << n;
    }
}

class ReplayTest : public ProgramTest {
protected:
    // A game on a small well with a pause by Escape (left through the menu),
    // a pause for a player who left, moves, turns, a pointer that moves and
    // drops until the well overflows.
    void playAGame() {
        // A well this small overflows early, which keeps the game and its replay short.
        TSettings s = defaultSettings();
        s.optWellWidth = s.optWellDepth = 3;
        s.optWellHeight = 7;
        start(s);
        // The first tick flags NEW GAME and the second, with the key released, starts it.
        tick({kEnter});
        tick();
        ASSERT_TRUE(presentation::inGame(program->screen()));
        // Each pair holds from its tick until the next one: left is down in ticks 5 to 8 and
        // nothing in 9 to 11. Escape pauses at 20, down and up bring the selection back to
        // CONTINUE, and Enter at 26 resumes the game.
        std::vector<std::pair<int, std::vector<int>>> script = {
            {5, {kLeft}},  {9, {}},  {12, {kRotate}}, {14, {}}, {20, {kEscape}}, {21, {}},
            {22, {kDown}}, {23, {}}, {24, {kUp}},     {25, {}}, {26, {kEnter}},  {27, {}},
        };
        // The limit turns a game that never ends into a failed assertion after the loop instead of
        // a hang.
        for (int i = 0; i < 4000 && program->screen() != presentation::Screen::gameOver; ++i) {
            std::vector<int> held;
            for (const auto& [at, keysThen] : script)
                if (i >= at)
                    held = keysThen;
            // Replaces the script by drops, six ticks held and six released: 42 / 6 = 7 is odd, so
            // space is down from 42 to 47 and up from 48 to 53. The releases make each drop a new
            // press.
            if (i > 40)
                held = (i / 6) % 2 ? std::vector<int>{kSpace} : std::vector<int>{};
            keys.held.fill(false);
            for (int k : held)
                keys.held[static_cast<std::size_t>(k)] = true;
            // From tick 31 on the pointer changes in each pass of the loop, running through 100 to
            // 106, so that pointer movement gets into the recording.
            keys.pointerX = i > 30 ? 100 + i % 7 : 0;
            // Goes round tick() because focusLost has to be set on the input before it is
            // processed.
            TickInput input = keys.next();
            input.focusLost = i == 35;
            processTick(*program, input);
            if (i == 36) {
                ASSERT_TRUE(program->game().gamePaused);
            }
            // An additional tick that the counter does not see. It flags CONTINUE, and pass 38,
            // with no key held, acts on it.
            if (i == 37)
                tick({kEnter}); // CONTINUE, selected when the pause came
        }
        ASSERT_EQ(program->screen(), presentation::Screen::gameOver);
    }
};

// The recorder keeps the very value the camera and the play step were given,
// whatever device it came from.
TEST_F(ReplayTest, EachTickIsRecordedAsThePlayWasGivenIt) {
    writeSet("Cubes");
    start();
    tick({kEnter});
    tick();
    ASSERT_TRUE(program->replays.recording);
    for (int i = 0; i < 6; ++i) {
        keys.hold(i % 2 ? std::initializer_list<int>{kLeft} : std::initializer_list<int>{});
        keys.pointerX = 10.0 * i;
        TickInput input = keys.next();
        if (i >= 3)
            input.pad = {padBit(padRightShoulder), i == 3 ? padBit(padRightShoulder) : 0u};
        processTick(*program, input);
        ASSERT_FALSE(program->replays.recording->runs.empty());
        EXPECT_EQ(program->replays.recording->runs.back().tick, program->input.tick.player) << i;
    }
    EXPECT_TRUE(program->input.tick.player.controls.held(actionRotateZRight));
    EXPECT_TRUE(program->input.tick.player.controls.held(actionBlockLeft));
}

TEST_F(ReplayTest, AGamePlayedAgainFromItsReplayEndsInTheSameState) {
    writeSet("Cubes");
    playAGame();
    const std::string played = rules::gameJson(program->game(), {}, 0);
    const std::vector<Played> soundsPlayed = sound.played;
    const auto replay = readReplayFile(RecordStore("Cubes").lastReplayFile());
    ASSERT_TRUE(replay) << replay.error();
    EXPECT_EQ(replay->score, program->game().score);
    EXPECT_GT(replay->tickCount(), 100);
    EXPECT_LT(encodeReplay(*replay).size(), 2000u);

    RecordingSound sound2;
    RecordingMessages messages2;
    Program again(ShellPorts{sound2, messages2, host}, defaultSettings(), defaultKeyBindings());
    ASSERT_TRUE(loadShellSide(again));
    ASSERT_EQ(startReplay(again, *replay), std::nullopt);
    ReplayInput input(*replay);
    while (!input.finished())
        processTick(again, input.next());
    EXPECT_TRUE(replayCameOutAsRecorded(again, *replay));
    EXPECT_EQ(rules::gameJson(again.game(), {}, 0), played);
    // The game's sounds, from the start of the game on.
    ASSERT_LE(sound2.played.size(), soundsPlayed.size());
    for (std::size_t i = 1; i <= sound2.played.size(); ++i)
        EXPECT_EQ(sound2.played[sound2.played.size() - i].number,
                  soundsPlayed[soundsPlayed.size() - i].number);
    // Playing a replay records nothing.
    EXPECT_FALSE(again.replays.recording);
    EXPECT_TRUE(again.replays.lastReplay.empty());
}

// Each refusal says what is wrong; a well the game does not offer or that
// is too small for the set is the well's fault, not the set's.
TEST_F(ReplayTest, AReplayThatCannotBePlayedHereSaysWhy) {
    writeSet("Cubes");
    playAGame();
    auto replay = readReplayFile(RecordStore("Cubes").lastReplayFile());
    ASSERT_TRUE(replay);
    // A flat square of four cubes, which no well one cell wide holds.
    const auto squares = encodeBlockSetFile({BlockRecord{2, 1, 2, 0, 0, 0, 1, {1, 1, 1, 1}}});
    ASSERT_TRUE(replaceFileSafely("Klocki/Squares.zkloc", squares));
    struct Case {
        const char* what;
        std::function<void(Replay&)> change;
        const char* message;
    };
    const Case cases[] = {
        // An old replay, which does not carry its set.
        {"set gone",
         [](Replay& r) {
             r.setName = "Gone";
             r.setBytes.clear();
         },
         "\"Gone\", which is not in"},
        {"set changed",
         [](Replay& r) {
             r.setHash ^= 1;
             r.setBytes.clear();
         },
         "has changed"},
        {"set carried is not one",
         [](Replay& r) {
             r.setName = "Gone";
             r.setBytes = {1, 2, 3};
             r.setHash = blockSetHash(r.setBytes);
         },
         "The blocks set \"Gone\" cannot be read."},
        {"well not offered", [](Replay& r) { r.settings.wellWidth = 16; },
         "The replay's well (16 x 3 x 7, 0 layers filled, level 1) is not one the game offers."},
        {"well too small",
         [&squares](Replay& r) {
             r.setName = "Squares";
             r.setHash = blockSetHash(squares);
             r.settings.wellWidth = r.settings.wellDepth = 1;
         },
         "The replay's well of 1 x 1 x 7 is too small for the blocks set \"Squares\"."},
    };
    for (const Case& c : cases) {
        start();
        Replay changed = *replay;
        c.change(changed);
        const auto refused = startReplay(*program, changed);
        ASSERT_TRUE(refused) << c.what;
        EXPECT_NE(refused->find(c.message), std::string::npos) << c.what << ": " << *refused;
        EXPECT_FALSE(presentation::inGame(program->screen())) << c.what;
        EXPECT_FALSE(program->replays.replaying) << c.what;
    }
}

// A replay carries its set: where the folder's set is gone or has been
// edited it plays from its own to the recorded end, its line says so and
// nothing is written; an old replay, without its set, plays from the folder's.
TEST_F(ReplayTest, AReplayPlaysFromItsOwnSetWhereTheFoldersIsGoneOrEdited) {
    namespace fs = std::filesystem;
    // Bars of two cubes: another game, under Cubes' name once it is edited.
    const auto bars = encodeBlockSetFile({BlockRecord{1, 2, 1, 0, 0, 0, 1, {1, 1}}});
    writeSet("Cubes");
    // The folder keeps a set when Cubes is gone, and not Cubes' game.
    ASSERT_TRUE(replaceFileSafely("Klocki/Other.zkloc", bars));
    playAGame();
    const std::string played = rules::gameJson(program->game(), {}, 0);
    const auto recorded = readWholeFile(RecordStore("Cubes").lastReplayFile());
    ASSERT_TRUE(recorded);
    const auto carrying = decodeReplay(*recorded);
    ASSERT_TRUE(carrying) << carrying.error();
    EXPECT_EQ(carrying->setBytes, cubeSetBytes());
    Replay old = *carrying;
    old.setBytes.clear();
    ASSERT_EQ(encodeReplay(old)[4], 1);
    struct Case {
        const char* what;
        std::function<void()> changeFolder;
        const Replay& replay;
        bool ownSet;
    };
    const Case cases[] = {
        {"the folder's set as played", [] {}, *carrying, false},
        {"set deleted", [] { fs::remove("Klocki/Cubes.zkloc"); }, *carrying, true},
        {"set edited", [&bars] { ASSERT_TRUE(replaceFileSafely("Klocki/Cubes.zkloc", bars)); },
         *carrying, true},
        {"old replay", [this] { writeSet("Cubes"); }, old, false},
    };
    for (const Case& c : cases) {
        c.changeFolder();
        RecordingSound sound2;
        RecordingMessages messages2;
        Program again(ShellPorts{sound2, messages2, host}, defaultSettings(), defaultKeyBindings());
        ASSERT_TRUE(loadShellSide(again)) << c.what;
        const auto before = folderSnapshot(".");
        Watch watch(c.replay);
        ASSERT_EQ(watch.start(again), std::nullopt) << c.what;
        ASSERT_TRUE(again.replays.replaying);
        EXPECT_EQ(again.replays.replaying->ownSet, c.ownSet) << c.what;
        const auto run = [&again](const TickInput& input) { processTick(again, input); };
        for (std::int64_t i = 0; i <= c.replay.tickCount() && !watch.ended(); ++i)
            watch.tick({}, again, run);
        EXPECT_TRUE(replayCameOutAsRecorded(again, c.replay)) << c.what;
        EXPECT_EQ(rules::gameJson(again.game(), {}, 0), played) << c.what;
        EXPECT_EQ(watch.line().find("  OWN SET") != std::string::npos, c.ownSet)
            << c.what << ": " << watch.line();
        EXPECT_EQ(changedEntries(before, folderSnapshot(".")), "") << c.what;
    }
}

// A replay named by the player is read through a link; anything that is
// not a readable regular file of a replay's size is refused with its reason.
TEST_F(ReplayTest, AReplayFileThatCannotBeReadSaysWhy) {
    namespace fs = std::filesystem;
    ASSERT_TRUE(replaceFileSafely("good.kkr", encodeReplay(sampleReplay())));
    fs::create_symlink("good.kkr", "link.kkr");
    EXPECT_TRUE(readReplayFile("link.kkr"));
    fs::create_directory("folder.kkr");
    ASSERT_TRUE(replaceFileSafely("huge.kkr", std::vector<std::uint8_t>{1}));
    fs::resize_file("huge.kkr", kMaxReplayBytes + 1);
    const std::string longName(300, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {"missing.kkr", "The replay file missing.kkr is missing."},
        {"folder.kkr", "The replay file folder.kkr is not a regular file."},
        {"huge.kkr", "The replay file huge.kkr is too large."},
        {longName, "The replay file " + longName + " has a name too long for the system."},
    };
    for (const auto& [file, message] : cases) {
        const auto r = readReplayFile(file);
        ASSERT_FALSE(r) << file;
        EXPECT_EQ(r.error(), message);
    }
}

// The list of --watch: the last game's replay, an entry's with its place and
// name, and one that cannot be read with the reason; no folder, no list.
TEST_F(ReplayTest, TheKeptReplaysAreListedWithTheirEntries) {
    namespace fs = std::filesystem;
    writeSet("Cubes");
    playAGame();
    program->settings.playerName = "ANNA";
    tick({kEnter});
    const RecordStore store("Cubes");
    fs::create_directory(store.entryReplayFile(4));
    const auto lines = listReplays();
    ASSERT_EQ(lines.size(), 3u);
    const std::string score = std::to_string(program->game().score);
    const std::string folder = fs::current_path().string() + "/Klocki/";
    EXPECT_EQ(lines[0], folder + "Cubes.last.kkr: set Cubes, score " + score +
                            ", level 1, layers 0, well 3x3x7 (the last game)");
    EXPECT_EQ(lines[1], folder + "Cubes.rep/0.kkr: set Cubes, score " + score +
                            ", level 1, layers 0, well 3x3x7, place 1 \"ANNA\"");
    EXPECT_EQ(lines[2], folder + "Cubes.rep/4.kkr: The replay file Klocki/Cubes.rep/4.kkr is not "
                                 "a regular file.");
    fs::remove_all("Klocki");
    EXPECT_TRUE(listReplays().empty());
}

// A replay that goes on after its game's end and presses Enter there, where
// the game-over screen would finish a name entry: watched, its game ends at
// the recorded end, its screen takes no name, shows the record's, and
// nothing is written; the watch's line says what is shown.
TEST_F(ReplayTest, AWatchedReplayEndsAtItsGamesEndAndWritesNothing) {
    writeSet("Cubes");
    playAGame();
    tick({kEnter}); // the entry, with the default name
    auto replay = readReplayFile(RecordStore("Cubes").entryReplayFile(0));
    ASSERT_TRUE(replay);
    rules::PlayerInput enter;
    enter.controls.addKey(rules::fixedEnter, true, true);
    for (int i = 0; i < 3; ++i) {
        replay->append({});
        replay->append(enter);
    }
    start();
    program->settings.playerName = "WATCHER";
    Watch watch(*replay);
    ASSERT_EQ(watch.start(*program), std::nullopt);
    const auto before = folderSnapshot(".");
    const auto run = [this](const TickInput& input) { processTick(*program, input); };
    TickInput watcher;
    for (std::int64_t i = 0; i < replay->tickCount() + 20; ++i)
        watch.tick(watcher, *program, run);
    EXPECT_TRUE(watch.cutShort());
    EXPECT_EQ(program->screen(), presentation::Screen::gameOver);
    EXPECT_TRUE(replayCameOutAsRecorded(*program, *replay));
    EXPECT_FALSE(program->nameEntryAllowed());
    const std::string name = program->records.table[0].name;
    const presentation::FrameView view = frameView(*program, watch);
    EXPECT_TRUE(view.replayShown);
    EXPECT_EQ(view.replayRecordPlace, 0);
    EXPECT_EQ(view.replayRecordName, name);
    const std::string line =
        "REPLAY  " + (name.empty() ? "" : name + "  ") + std::to_string(replay->score);
    EXPECT_EQ(view.replayLine, line);
    watcher.pressed[kWatchPauseKey] = true;
    watch.tick(watcher, *program, run);
    EXPECT_EQ(watch.line(), line + "  PAUSED");
    watcher.pressed[kWatchFastKey] = true;
    watch.tick(watcher, *program, run);
    EXPECT_EQ(watch.line(), line + "  4X");
    EXPECT_EQ(changedEntries(before, folderSnapshot(".")), "");
    EXPECT_FALSE(watch.leaveAsked());
}

TEST_F(ReplayTest, TheEntrysReplayIsKeptAndNothingOfAGameOffTheTable) {
    writeSet("Cubes");
    playAGame();
    ASSERT_TRUE(program->nameEntryAllowed());
    const auto last = readWholeFile(RecordStore("Cubes").lastReplayFile());
    tick({kEnter});
    ASSERT_EQ(program->screen(), presentation::Screen::title);
    int place = -1;
    for (int p = 0; p < kRecordCount; ++p)
        if (program->records.table[static_cast<std::size_t>(p)].score == program->game().score)
            place = p;
    ASSERT_GE(place, 0);
    EXPECT_EQ(readWholeFile(RecordStore("Cubes").entryReplayFile(place)), last);
    for (int p = 0; p < kRecordCount; ++p)
        EXPECT_EQ(std::filesystem::exists(RecordStore("Cubes").entryReplayFile(p)), p == place)
            << p;

    // Played again, its game-over screen shows the record's name.
    const std::string name = program->records.table[static_cast<std::size_t>(place)].name;
    program->settings.playerName = "WATCHER";
    const auto replay = readReplayFile(RecordStore("Cubes").entryReplayFile(place));
    ASSERT_TRUE(replay);
    ASSERT_EQ(startReplay(*program, *replay), std::nullopt);
    EXPECT_EQ(program->settings.playerName, name);
}

} // namespace
} // namespace kk::shell::test
