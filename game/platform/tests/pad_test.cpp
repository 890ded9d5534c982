// The gamepad on SDL's game-controller API, with a virtual pad SDL plugs in
// and out: every button reaches the tick's input and, through the default
// mapping, its action; the sticks count only beyond their dead zone; the pad
// going away asks for a pause; and a focus loss lets go of every key.
#include "kk/platform/sdl_input.h"
#include "kk/shell/pad_controls.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace kk;
using namespace kk::platform;

namespace {

// Each test gets a pad attached and opened through the same add event a real one would send, with
// all buttons and axes at rest. The tick helpers change the virtual device, pump the events and
// then take one tick's input, in that order.
class VirtualPad : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // Attaching returns a device index, which SetUp turns into an instance ID to find the
        // joystick. A negative index means that the attaching failed.
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index_, 0) << SDL_GetError();
        // The pad is opened only when its added event is handled, so this must come before the
        // joystick is looked up: SDL finds a joystick by instance ID only once it is open.
        pumpEvents();
        ASSERT_EQ(input.pads().openCount(), 1) << "the pad plugged in was opened";
        joystick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index_));
        ASSERT_NE(joystick_, nullptr);
        releaseAll();
    }
    void TearDown() override {
        // The unplug test has already detached the pad, and the index may still be -1 if SetUp
        // stopped early.
        if (index_ >= 0 && SDL_JoystickIsVirtual(index_))
            SDL_JoystickDetachVirtual(index_);
        SDL_Quit();
    }

    // The controller events as the game's loop handles them.
    void pumpEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // For an added device `which` is the device index, for a removed one it is the
            // instance ID.
            if (e.type == SDL_CONTROLLERDEVICEADDED)
                input.pads().deviceAdded(e.cdevice.which);
            // The pause is asked for only when deviceRemoved returns true for this instance.
            if (e.type == SDL_CONTROLLERDEVICEREMOVED &&
                input.pads().deviceRemoved(e.cdevice.which))
                input.padUnplugged();
        }
    }
    // The button stays down after the tick, so a test must call releaseAll before it tries the
    // next one.
    shell::TickInput tickWithButton(int button) {
        SDL_JoystickSetVirtualButton(joystick_, button, SDL_PRESSED);
        pumpEvents();
        return input.next(shell::KeySnapshot{}, input.pads().held());
    }
    shell::TickInput tickWithAxis(int axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
        pumpEvents();
        return input.next(shell::KeySnapshot{}, input.pads().held());
    }
    // Sticks centred, triggers let go (the bottom of a virtual axis).
    void releaseAll() {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            SDL_JoystickSetVirtualButton(joystick_, b, SDL_RELEASED);
        // A virtual trigger rests at -32768, not at 0, which would be a trigger pulled halfway.
        // The tick taken at the end uses up the changes, so the next tick starts from a pad at
        // rest.
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
            SDL_JoystickSetVirtualAxis(joystick_, a, isTrigger(a) ? -32768 : 0);
        pumpEvents();
        (void)input.next(shell::KeySnapshot{}, input.pads().held());
    }
    static bool isTrigger(int axis) {
        return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    }

    // Built anew with the fixture for each test, before SetUp runs, so no held button or pause
    // request carries over.
    SdlInput input;
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(VirtualPad, EveryButtonReachesTheTickAndItsMappedAction) {
    const PadMapping mapping = defaultPadMapping();
    // The same number b serves as SDL's button and as the game's pad bit, so this also checks that
    // the two numberings agree up to padDpRight.
    for (int b = 0; b <= padDpRight; ++b) {
        const shell::TickInput in = tickWithButton(b);
        EXPECT_EQ(in.pad.held, padBit(b)) << kPadButtonNames[static_cast<std::size_t>(b)];
        EXPECT_EQ(in.pad.pressed, padBit(b)) << kPadButtonNames[static_cast<std::size_t>(b)];
        // The comparison works both ways: an action mapped to b must be newly pressed, and every
        // other action must not be.
        const rules::Controls actions = shell::padControls(mapping, in.pad, true);
        for (int a = 0; a < kActionCount; ++a)
            EXPECT_EQ(actions.newlyPressed(a), mapping[static_cast<std::size_t>(a)] == b)
                << kPadButtonNames[static_cast<std::size_t>(b)] << " / " << a;
        // A second tick without any change on the pad: the button remains held but is no longer a
        // new press.
        const shell::TickInput still = input.next(shell::KeySnapshot{}, input.pads().held());
        EXPECT_EQ(still.pad.held, padBit(b)) << "held on, no repeat";
        EXPECT_EQ(still.pad.pressed, 0u);
        releaseAll();
    }
}

TEST_F(VirtualPad, SticksAndTriggersCountBeyondTheirDeadZones) {
    struct Case {
        const char* what;
        int axis;
        int value; // as the game reads it
        PadButtons expected;
    };
    // The small values, -9000 on a stick and 4000 on a trigger, must give no bit. On the Y axes
    // positive is towards the player, so pulling back gives the plus bit.
    const Case cases[] = {
        {"left stick resting a little left", SDL_CONTROLLER_AXIS_LEFTX, -9000, 0},
        {"left stick left", SDL_CONTROLLER_AXIS_LEFTX, -30000, padBit(padLeftXMinus)},
        {"left stick pulled back", SDL_CONTROLLER_AXIS_LEFTY, 32767, padBit(padLeftYPlus)},
        {"right stick right", SDL_CONTROLLER_AXIS_RIGHTX, 20000, padBit(padRightXPlus)},
        {"right stick up", SDL_CONTROLLER_AXIS_RIGHTY, -32768, padBit(padRightYMinus)},
        {"right trigger touched", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 4000, 0},
        {"right trigger pulled", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000, padBit(padRightTrigger)},
        {"left trigger pulled", SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, padBit(padLeftTrigger)},
    };
    for (const Case& c : cases) {
        // A virtual trigger's travel spans the whole axis.
        const int raw = isTrigger(c.axis) ? c.value * 2 - 32768 : c.value;
        // For a trigger the raw value is twice the wanted one less 32768: 4000 is sent as -24768
        // and 20000 as 7232. SDL's mapping brings them back to the range from 0 up.
        EXPECT_EQ(tickWithAxis(c.axis, static_cast<Sint16>(raw)).pad.held, c.expected) << c.what;
        releaseAll();
    }
    // The stick moves the block as the D-pad does.
    const shell::TickInput stick = tickWithAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_TRUE(shell::padControls(defaultPadMapping(), stick.pad, true).held(actionBlockLeft));
}

TEST_F(VirtualPad, UnpluggingThePadAsksForAPause) {
    (void)tickWithButton(padA);
    // Button A is still down when the pad goes, so the tick below also shows that a vanished pad
    // leaves nothing held.
    ASSERT_EQ(SDL_JoystickDetachVirtual(index_), 0);
    pumpEvents();
    EXPECT_EQ(input.pads().openCount(), 0);
    const shell::TickInput gone = input.next(shell::KeySnapshot{}, input.pads().held());
    EXPECT_TRUE(gone.pauseRequested);
    EXPECT_EQ(gone.pad.held, 0u);
    EXPECT_FALSE(input.next(shell::KeySnapshot{}, 0).pauseRequested) << "asked once";
}

} // namespace

TEST(SdlInput, AFocusLossLetsGoOfEveryKeyAndTheTapsGathered) {
    SdlInput input;
    shell::KeySnapshot held{};
    held[57] = true;
    EXPECT_TRUE(input.next(held).held[57]);
    // A tap waiting for the next tick, which the focus loss must drop along with the held key.
    input.keyWentDown(SDL_SCANCODE_A);
    input.focusLost();
    // The snapshot still reports key 57 as down, yet the tick of the loss must show no key at all.
    const shell::TickInput lost = input.next(held);
    EXPECT_TRUE(lost.focusLost);
    EXPECT_EQ(std::count(lost.held.begin(), lost.held.end(), true), 0);
    // The loss lasts one tick. Because that tick held nothing, the unchanged snapshot now counts
    // as a fresh press.
    const shell::TickInput back = input.next(held);
    EXPECT_FALSE(back.focusLost);
    EXPECT_TRUE(back.pressed[57]) << "a key held on return is a new press";
}
