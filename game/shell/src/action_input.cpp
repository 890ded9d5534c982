/*
 * Turns gamepad state into the ActionInput bits that a replay carries too. padActions first folds
 * the left stick into the D-pad, then reads the buttons through the player's mapping during play,
 * or through a fixed menu layout otherwise. fixedKeyOf gives a scan code's bit position, or -1
 * when it is not a fixed key, and operator|= merges one source's bits into another's.
 */
#include "kk/shell/action_input.h"

namespace kk::shell {

int fixedKeyOf(int scanCode) {
    for (int k = 0; k < kFixedKeyCount; ++k)
        if (kFixedKeyScanCodes[static_cast<std::size_t>(k)] == scanCode)
            return k;
    return -1;
}

ActionInput& ActionInput::operator|=(const ActionInput& o) {
    actionsHeld |= o.actionsHeld;
    actionsPressed |= o.actionsPressed;
    keysHeld = static_cast<std::uint8_t>(keysHeld | o.keysHeld);
    keysPressed = static_cast<std::uint8_t>(keysPressed | o.keysPressed);
    return *this;
}

namespace {

// The left stick's directions fold into the D-pad's.
PadButtons withStickAsDpad(PadButtons b) {
    // The stick's own bit stays set beside the D-pad's, so a mapping may name either one.
    const std::array<std::pair<int, int>, 4> folds{{{padLeftYMinus, padDpUp},
                                                    {padLeftYPlus, padDpDown},
                                                    {padLeftXMinus, padDpLeft},
                                                    {padLeftXPlus, padDpRight}}};
    for (const auto& [stick, dpad] : folds)
        if (b & padBit(stick))
            b |= padBit(dpad);
    return b;
}

void setKey(ActionInput& in, int key, const PadInput& pad, int button) {
    // Bits are added, never cleared, so two buttons can drive one key: B and Start both give
    // Escape in the menus.
    if (pad.held & padBit(button))
        in.keysHeld = static_cast<std::uint8_t>(in.keysHeld | (1u << key));
    if (pad.pressed & padBit(button))
        in.keysPressed = static_cast<std::uint8_t>(in.keysPressed | (1u << key));
}

} // namespace

ActionInput padActions(const PadMapping& mapping, const PadInput& raw, bool inPlay) {
    const PadInput pad{withStickAsDpad(raw.held), withStickAsDpad(raw.pressed)};
    ActionInput in;
    if (inPlay) {
        for (int a = 0; a < kActionCount; ++a) {
            const int button = mapping[static_cast<std::size_t>(a)];
            // An action mapped outside the buttons stays unset, so padBit gets only numbers below
            // kPadButtonCount.
            if (button < 0 || button >= kPadButtonCount)
                continue;
            if (pad.held & padBit(button))
                in.actionsHeld |= 1u << a;
            if (pad.pressed & padBit(button))
                in.actionsPressed |= 1u << a;
        }
        setKey(in, fixedEscape, pad, padStart);
        return in;
    }
    setKey(in, fixedUp, pad, padDpUp);
    setKey(in, fixedDown, pad, padDpDown);
    setKey(in, fixedLeft, pad, padDpLeft);
    setKey(in, fixedRight, pad, padDpRight);
    setKey(in, fixedEnter, pad, padA);
    setKey(in, fixedEscape, pad, padB);
    setKey(in, fixedEscape, pad, padStart);
    return in;
}

} // namespace kk::shell
