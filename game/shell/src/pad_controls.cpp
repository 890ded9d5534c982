/*
 * Translates pad input into the same controls the keyboard yields. The left stick is first folded
 * into the D-pad; then play uses the player's mapping plus Start as Escape, while menus use a
 * fixed layout that the mapping cannot change.
 */
#include "kk/shell/pad_controls.h"

#include <array>
#include <utility>

namespace kk::shell {

namespace {

// The left stick's directions fold into the D-pad's.
PadButtons withStickAsDpad(PadButtons b) {
    const std::array<std::pair<int, int>, 4> folds{{{padLeftYMinus, padDpUp},
                                                    {padLeftYPlus, padDpDown},
                                                    {padLeftXMinus, padDpLeft},
                                                    {padLeftXPlus, padDpRight}}};
    // The stick's own bits stay set, so an action mapped directly to a stick direction still
    // works. Held and pressed masks are folded alike.
    for (const auto& [stick, dpad] : folds)
        if (b & padBit(stick))
            b |= padBit(dpad);
    return b;
}

void addKey(rules::Controls& c, rules::FixedKey key, const PadInput& pad, int button) {
    c.addKey(key, pad.held & padBit(button), pad.pressed & padBit(button));
}

} // namespace

rules::Controls padControls(const PadMapping& mapping, const PadInput& raw, bool inPlay) {
    const PadInput pad{withStickAsDpad(raw.held), withStickAsDpad(raw.pressed)};
    rules::Controls c;
    if (inPlay) {
        for (int a = 0; a < kActionCount; ++a) {
            const int button = mapping[static_cast<std::size_t>(a)];
            // An action whose number is no real button is skipped, which also keeps padBit from a
            // bad shift.
            if (button >= 0 && button < kPadButtonCount)
                c.add(a, pad.held & padBit(button), pad.pressed & padBit(button));
        }
        addKey(c, rules::fixedEscape, pad, padStart);
        return c;
    }
    addKey(c, rules::fixedUp, pad, padDpUp);
    addKey(c, rules::fixedDown, pad, padDpDown);
    addKey(c, rules::fixedLeft, pad, padDpLeft);
    addKey(c, rules::fixedRight, pad, padDpRight);
    addKey(c, rules::fixedEnter, pad, padA);
    // B and Start both act as Escape here; in play B is left to the mapping.
    addKey(c, rules::fixedEscape, pad, padB);
    addKey(c, rules::fixedEscape, pad, padStart);
    return c;
}

} // namespace kk::shell
