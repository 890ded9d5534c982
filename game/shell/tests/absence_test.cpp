// A player who leaves (the window loses the focus, the pad goes away) finds a
// running game paused, and the gamepad's buttons reaching the game's actions.
#include "program_fixture.h"

namespace kk::shell::test {
namespace {

// These are scan codes that index the key snapshot. Under the default bindings 57 is also the fast
// drop, which lets the mapping-file test tell a pad press from a key press.
constexpr int kEnter = 28, kEscape = 1, kLeft = 203, kSpace = 57;

class AbsenceTest : public ProgramTest {
protected:
    // Enter activates the selected title item, and the empty tick after it lets Enter go, so that
    // no key is still held when a test starts its own presses.
    void startGameFromMenu() {
        tick({kEnter});
        tick();
        ASSERT_TRUE(presentation::inGame(program->screen()));
    }
    // Runs a tick from an input the test has edited itself; tick() takes only the held keys and so
    // cannot carry focusLost, pauseRequested or pad.
    void tickWith(TickInput input) { processTick(*program, input); }
    // Takes the next input without running it. Each result belongs to one tick, because a press
    // counts as new only against the tick before.
    TickInput next(std::initializer_list<int> held = {}) {
        keys.hold(held);
        return keys.next();
    }
    bool paused() const { return program->game().gamePaused; }
    // The last tick's input as the game read it.
    const ResolvedTick& lastTick() const { return program->input.tick; }
};

TEST_F(AbsenceTest, LosingTheFocusInPlayPausesLetsGoOfTheKeysAndNeverResumes) {
    writeSet("Cubes");
    start();
    startGameFromMenu();
    tick({kLeft});
    ASSERT_TRUE(lastTick().keyboard.held(kLeft));
    // Left stays in the snapshot here, so the checks below that neither the key nor its action is
    // held can only pass through focusLost, not through a released key.
    TickInput lost = next({kLeft});
    lost.focusLost = true;
    tickWith(lost);
    EXPECT_TRUE(paused());
    // The pause menu has replaced the game's items, with its first one, CONTINUE, selected.
    ASSERT_EQ(program->menus.menu.menuItems.size(), 5u);
    EXPECT_EQ(itemText(PauseItem::resume), "CONTINUE");
    EXPECT_EQ(program->menus.menu.menuSelection, 0);
    EXPECT_FALSE(lastTick().keyboard.held(kLeft));
    EXPECT_FALSE(lastTick().player.controls.held(actionBlockLeft));
    // None of these ticks has focusLost set, so they stand for the player having come back without
    // touching a key.
    for (int i = 0; i < 120; ++i)
        tick();
    EXPECT_TRUE(paused()) << "only the player resumes";
    tick({kEscape});
    EXPECT_FALSE(paused());
}

TEST_F(AbsenceTest, APauseRequestWinsOverEscapeInTheSameTickAndNothingHappensOffPlay) {
    writeSet("Cubes");
    start();
    // On the title nothing changes.
    const auto titleItems = program->menus.menu.menuItems.size();
    // A pause would put up the five items of the pause menu, so an unchanged item count shows that
    // the title was left alone.
    TickInput lost = next();
    lost.focusLost = true;
    tickWith(lost);
    EXPECT_FALSE(presentation::inGame(program->screen()));
    EXPECT_EQ(program->menus.menu.menuItems.size(), titleItems);

    startGameFromMenu();
    // Escape toggles the pause. If both requests were carried out in turn, the game would be
    // paused and resumed within one tick, so the absence has to win.
    TickInput unplugged = next({kEscape});
    unplugged.pauseRequested = true;
    tickWith(unplugged);
    EXPECT_TRUE(paused()) << "Escape in the same tick must not undo the pause";

    // Already paused: a second absence changes nothing.
    program->menus.menu.menuSelection = 2;
    // The input from the title serves again: it holds no keys, so focusLost is all that can act on
    // the paused game.
    tickWith(lost);
    EXPECT_TRUE(paused());

    // On the game-over screen neither.
    gameOver(*program);
    tickWith(lost);
    EXPECT_EQ(program->screen(), presentation::Screen::gameOver);
    // One item means the game-over menu is still up; a pause menu would have five.
    ASSERT_EQ(program->menus.menu.menuItems.size(), 1u);
    EXPECT_EQ(itemText(0), "BACK TO TITLE");
}

// Each action with a default button: pressing it in play reaches that action
// (held and newly pressed) in the same tick, and nothing else.
TEST_F(AbsenceTest, EveryMappedPadButtonReachesItsActionInPlay) {
    writeSet("Cubes");
    start();
    startGameFromMenu();
    const PadMapping mapping = defaultPadMapping();
    for (int a = 0; a < kActionCount; ++a) {
        // The mapping is indexed by action and gives a button; actions without a default button
        // hold kNoPadButton and are skipped.
        const int button = mapping[static_cast<std::size_t>(a)];
        if (button == kNoPadButton)
            continue;
        TickInput input = next();
        // The pair is the buttons held and the buttons newly pressed. Both are set by hand, so the
        // press is new whatever the tick before held.
        input.pad = {padBit(button), padBit(button)};
        tickWith(input);
        // A paused game would read the pad as menu keys, and the checks below would then say
        // nothing about play.
        ASSERT_FALSE(paused()) << kPadActionNames[static_cast<std::size_t>(a)];
        for (int other = 0; other < kActionCount; ++other) {
            // Comparing against every action, not just the mapped one, also catches two actions
            // sharing a button.
            const bool expected = other == a;
            EXPECT_EQ(lastTick().player.controls.held(other), expected)
                << kPadButtonNames[static_cast<std::size_t>(button)] << " -> "
                << kPadActionNames[static_cast<std::size_t>(other)];
            EXPECT_EQ(lastTick().player.controls.newlyPressed(other), expected);
        }
        tickWith(next()); // let go
    }
    // Start pauses as Escape does; in the pause menu B resumes.
    TickInput start = next();
    start.pad = {padBit(padStart), padBit(padStart)};
    tickWith(start);
    EXPECT_TRUE(paused());
    // B means Escape only while a menu is up; in play it turns the block. It resumes here because
    // the Start press has already paused the game.
    TickInput back = next();
    back.pad = {padBit(padB), padBit(padB)};
    tickWith(back);
    EXPECT_FALSE(paused());
}

// padControls() depends only on its arguments, so no program is needed; inPlay decides whether a
// button becomes a fixed menu key or a mapped action.
TEST(PadControls, MenusTakeTheDpadAsCursorKeysAndTheStickAsTheDpad) {
    using namespace rules;
    struct Case {
        const char* what;
        PadButtons pressed;
        bool inPlay;
        Controls expected;
    };
    // Both helpers build the whole expected Controls, held and newly pressed, so the comparison
    // also fails on anything extra that a button sets.
    const auto key = [](FixedKey k) {
        Controls c;
        c.addKey(k, true, true);
        return c;
    };
    const auto action = [](int a) {
        Controls c;
        c.add(a, true, true);
        return c;
    };
    // The same button can appear twice: B is Escape in a menu but actionRotateYRight in play,
    // while Start is Escape in both. The trigger's empty Controls mean that a menu ignores it.
    const Case cases[] = {
        {"dpad up in a menu", padBit(padDpUp), false, key(fixedUp)},
        {"stick down in a menu", padBit(padLeftYPlus), false, key(fixedDown)},
        {"stick right in a menu", padBit(padLeftXPlus), false, key(fixedRight)},
        {"dpad left in a menu", padBit(padDpLeft), false, key(fixedLeft)},
        {"A in a menu", padBit(padA), false, key(fixedEnter)},
        {"B in a menu", padBit(padB), false, key(fixedEscape)},
        {"Start in a menu", padBit(padStart), false, key(fixedEscape)},
        {"a trigger in a menu", padBit(padRightTrigger), false, {}},
        {"stick up in play", padBit(padLeftYMinus), true, action(actionBlockUp)},
        {"B in play", padBit(padB), true, action(actionRotateYRight)},
        {"Start in play", padBit(padStart), true, key(fixedEscape)},
        {"right stick left in play", padBit(padRightXMinus), true, action(actionCameraLeft)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(padControls(defaultPadMapping(), PadInput{c.pressed, c.pressed}, c.inPlay),
                  c.expected)
            << c.what;
    // Held without a new press: held only.
    const Controls held = padControls(defaultPadMapping(), PadInput{padBit(padDpUp), 0}, false);
    EXPECT_TRUE(held.keyHeld(fixedUp));
    EXPECT_FALSE(held.keyNewlyPressed(fixedUp));
}

TEST_F(AbsenceTest, TheMappingFileBesideTheConfigurationIsRead) {
    writeSet("Cubes");
    // Only one action is named; actionBlockUp below shows that an action missing from the file
    // keeps its default button. The file has to exist before start(), which reads it.
    const std::string text = "fast-drop = a\n";
    ASSERT_TRUE(replaceFileSafely(kPadMappingFileName,
                                  std::vector<std::uint8_t>(text.begin(), text.end())));
    start();
    EXPECT_EQ(program->input.padMapping[actionFastDrop], padA);
    EXPECT_EQ(program->input.padMapping[actionBlockUp], padDpUp);
    startGameFromMenu();
    TickInput input = next();
    input.pad = {padBit(padA), padBit(padA)};
    tickWith(input);
    EXPECT_TRUE(lastTick().player.controls.newlyPressed(actionFastDrop));
    // The pad sets the action directly and does not imitate the key bound to it, so Space stays
    // up.
    EXPECT_FALSE(lastTick().keyboard.held(kSpace));
}

} // namespace
} // namespace kk::shell::test
