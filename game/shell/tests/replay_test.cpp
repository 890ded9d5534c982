// Replays: the file's bytes, a game recorded while it is played and played
// again through the game's own tick, and the replays following the record
// table's entries.
#include "program_fixture.h"

#include "kk/rules/game_json.h"
#include "kk/shell/game_replay.h"
#include "kk/shell/record_store.h"

namespace kk::shell::test {
namespace {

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
    ReplayTick quiet;
    ReplayTick press;
    press.input = {1u << actionFastDrop | 1u << 22, 1u << actionFastDrop, 0x3F, 0x01};
    press.pointerX = 12.5;
    press.pointerY = 470;
    press.leftClicked = press.pauseRequested = true;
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
    newer[4] = 2;
    EXPECT_EQ(decodeReplay(newer).error(), kReplayTooNew);
    auto longer = good;
    longer.push_back(0);
    EXPECT_FALSE(decodeReplay(longer));
}

class ReplayTest : public ProgramTest {
protected:
    // A game on a small well with a pause by Escape (left through the menu),
    // a pause for a player who left, moves, turns, a pointer that moves and
    // drops until the well overflows.
    void playAGame() {
        TSettings s = defaultSettings();
        s.optWellWidth = s.optWellDepth = 3;
        s.optWellHeight = 7;
        start(s);
        tick({kEnter});
        tick();
        ASSERT_TRUE(presentation::inGame(program->screen()));
        std::vector<std::pair<int, std::vector<int>>> script = {
            {5, {kLeft}},  {9, {}},  {12, {kRotate}}, {14, {}}, {20, {kEscape}}, {21, {}},
            {22, {kDown}}, {23, {}}, {24, {kUp}},     {25, {}}, {26, {kEnter}},  {27, {}},
        };
        for (int i = 0; i < 4000 && program->screen() != presentation::Screen::gameOver; ++i) {
            std::vector<int> held;
            for (const auto& [at, keysThen] : script)
                if (i >= at)
                    held = keysThen;
            if (i > 40)
                held = (i / 6) % 2 ? std::vector<int>{kSpace} : std::vector<int>{};
            keys.held.fill(false);
            for (int k : held)
                keys.held[static_cast<std::size_t>(k)] = true;
            keys.pointerX = i > 30 ? 100 + i % 7 : 0;
            TickInput input = keys.next();
            input.focusLost = i == 35;
            processTick(*program, input);
            if (i == 36) {
                ASSERT_TRUE(program->game().gamePaused);
            }
            if (i == 37)
                tick({kEnter}); // CONTINUE, selected when the pause came
        }
        ASSERT_EQ(program->screen(), presentation::Screen::gameOver);
    }
};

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
    EXPECT_FALSE(again.recording);
    EXPECT_TRUE(again.lastReplay.empty());
}

TEST_F(ReplayTest, AReplayOfAnotherSetOrAChangedSetIsRefused) {
    writeSet("Cubes");
    playAGame();
    auto replay = readReplayFile(RecordStore("Cubes").lastReplayFile());
    ASSERT_TRUE(replay);
    start();
    Replay other = *replay;
    other.setName = "Gone";
    const auto missing = startReplay(*program, other);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("\"Gone\""), std::string::npos) << *missing;
    Replay changed = *replay;
    changed.setHash ^= 1;
    const auto differs = startReplay(*program, changed);
    ASSERT_TRUE(differs);
    EXPECT_NE(differs->find("has changed"), std::string::npos) << *differs;
    EXPECT_FALSE(presentation::inGame(program->screen()));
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
