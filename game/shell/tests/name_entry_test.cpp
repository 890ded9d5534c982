/*
 * Drives the game-over screen tick by tick and checks what held keys do to the player name, when
 * typing is refused and what leaving the screen records. A test starts a fresh Program, sets the
 * score and calls gameOver, which settles whether a name may be entered, then sends ticks and
 * reads back the settings, menu, record table and file.
 */
#include "program_fixture.h"

#include <fstream>

namespace kk::shell::test {
namespace {

constexpr int kA = 30, kB = 48, kOne = 2, kSemicolon = 39, kBackspace = 14;
constexpr int kLeftShift = 42, kRightShift = 54, kRightAlt = 184, kEnter = 28;

struct TypingCase {
    const char* what;
    std::string before;
    std::vector<int> held; // in the typing tick (nothing held the tick before)
    std::string after;
};

class NameEntryTest : public ProgramTest, public ::testing::WithParamInterface<TypingCase> {
protected:
    // The score must be in place before gameOver weighs it against a new set's table of 9 down to
    // 0: 100 qualifies, while 0 only ties the last entry and does not.
    void toGameOver(std::int64_t score) {
        writeSet("Cubes");
        start();
        program->game().score = score;
        gameOver(*program);
    }
    // Held keys are flags indexed by code, so the order of the list is lost. The builder in keys
    // lives on between ticks; an empty call lets go of what the last one held.
    void typeTick(const std::vector<int>& held) {
        keys.held.fill(false);
        for (int c : held)
            keys.held[static_cast<std::size_t>(c)] = true;
        processTick(*program, keys.next());
    }
};

TEST_P(NameEntryTest, Typing) {
    const TypingCase& c = GetParam();
    toGameOver(100);
    ASSERT_TRUE(program->nameEntryAllowed());
    program->settings.playerName = c.before;
    typeTick(c.held);
    EXPECT_EQ(program->settings.playerName, c.after);
    EXPECT_EQ(program->screen(), presentation::Screen::gameOver);
}

// At 19 characters A (30) takes the twentieth and last place and B (48) is dropped, although B is
// listed first. Backspace acts before the letter: AB with Backspace and B goes to A and back to
// AB, and a full name loses one X before A is added.
INSTANTIATE_TEST_SUITE_P(
    Table, NameEntryTest,
    ::testing::Values(
        TypingCase{"letter", "", {kA}, "A"},
        TypingCase{"right Alt letter", "", {kRightAlt, kA}, "\xA5"},
        TypingCase{"right Alt with Shift", "", {kRightAlt, kLeftShift, kA}, "\xA5"},
        TypingCase{"right Alt without its own letter", "", {kRightAlt, kB}, ""},
        TypingCase{"Shift 1", "", {kRightShift, kOne}, "!"},
        TypingCase{"Shift semicolon", "", {kLeftShift, kSemicolon}, ":"},
        TypingCase{"semicolon", "", {kSemicolon}, ";"},
        TypingCase{"Shift letter", "", {kLeftShift, kA}, ""},
        TypingCase{"two keys at 19", std::string(19, 'X'), {kB, kA}, std::string(19, 'X') + "A"},
        TypingCase{"two keys at 18", std::string(18, 'X'), {kB, kA}, std::string(18, 'X') + "AB"},
        TypingCase{"full name", std::string(20, 'X'), {kA}, std::string(20, 'X')},
        TypingCase{"Backspace on empty", "", {kBackspace}, ""},
        TypingCase{"Backspace then a letter", "AB", {kBackspace, kB}, "AB"},
        TypingCase{"Backspace makes room",
                   std::string(20, 'X'),
                   {kBackspace, kA},
                   std::string(19, 'X') + "A"}),
    caseName<TypingCase>);

TEST_F(NameEntryTest, NoTypingWhenTheScoreDidNotQualify) {
    toGameOver(0);
    program->settings.playerName = "";
    typeTick({kA});
    EXPECT_EQ(program->settings.playerName, "");
}

// A key held as the game ends (Space dropping the last block) types nothing,
// even where a device reports it pressed again while held, until it is let go.
TEST_F(NameEntryTest, AKeyHeldWhenTheGameEndsTypesOnlyOnceLetGo) {
    writeSet("Cubes");
    start();
    // The key has to be down in a tick before gameOver runs, which toGameOver leaves no room for.
    tick({kA});
    program->game().score = 100;
    gameOver(*program);
    program->settings.playerName = "";
    TickInput pressedWhileHeld;
    pressedWhileHeld.held[kA] = pressedWhileHeld.pressed[kA] = true;
    processTick(*program, pressedWhileHeld);
    EXPECT_EQ(program->settings.playerName, "");
    typeTick({});
    typeTick({kA});
    EXPECT_EQ(program->settings.playerName, "A");
}

TEST_F(NameEntryTest, FinishingRecordsTheGameAndReturnsToTheTitle) {
    toGameOver(5);
    rules::Game& game = program->game();
    // Score, level, lines and the three sizes all differ, so a swapped field would fail the
    // comparison with the stored entry.
    game.level = 3;
    game.linesCleared = 12;
    game.well.wellWidth = 10;
    game.well.wellDepth = 1;
    game.well.wellHeight = 20;
    program->settings.playerName = "ZED";
    typeTick({kEnter});
    EXPECT_EQ(program->screen(), presentation::Screen::title);
    // The name entry ends with its screen; it is not carried to the title.
    EXPECT_FALSE(program->nameEntryAllowed());
    EXPECT_EQ(program->menus.menu.menuItems.size(), 11u);
    // Placed below the older entry of the same score.
    EXPECT_EQ(program->records.table[4].score, 5);
    EXPECT_EQ(program->records.table[4].name, "");
    EXPECT_EQ(program->records.table[5], (TScoreEntry{"ZED", 5, 3, 12, 10, 1, 20}));
    // The table held 9 down to 0; the second 5 pushed the 0 off the end.
    EXPECT_EQ(program->records.table[9].score, 1);
    std::ifstream in("Klocki/Cubes.rek", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, encodeRecordFile(program->records.table));
    // The key that finished the screen acts on nothing else: the title's
    // first item, NEW GAME, is not chosen by the same Enter.
    EXPECT_FALSE(program->menus.menu.menuActivate);
}

TEST_F(NameEntryTest, BackToTitleItemAndThePadsAFinishToo) {
    toGameOver(0);
    activate(0);
    typeTick({});
    EXPECT_EQ(program->screen(), presentation::Screen::title);

    toGameOver(0);
    TickInput a = keys.next();
    a.pad = {padBit(padA), padBit(padA)};
    processTick(*program, a);
    EXPECT_EQ(program->screen(), presentation::Screen::title);
    EXPECT_FALSE(program->menus.menu.menuActivate);
    // One more tick with the pad let go, in which a leftover activation would start a game.
    typeTick({});
    EXPECT_EQ(program->screen(), presentation::Screen::title) << "A started no game";
}

} // namespace
} // namespace kk::shell::test
