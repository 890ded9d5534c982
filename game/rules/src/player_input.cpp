/*
 * Collects held and newly pressed actions and fixed keys as bit masks; adding and merging only set
 * bits, so input from several sources combines in any order.
 */
#include "kk/rules/player_input.h"

namespace kk::rules {

void Controls::add(int action, bool isHeld, bool isPressed) {
    if (!isAction(action))
        return;
    if (isHeld)
        actionsHeld |= 1u << action;
    if (isPressed)
        actionsPressed |= 1u << action;
}

void Controls::addKey(FixedKey k, bool isHeld, bool isPressed) {
    // Only k from 0 to 7 survives the cast to eight bits.
    if (isHeld)
        keysHeld = static_cast<std::uint8_t>(keysHeld | 1u << k);
    if (isPressed)
        keysPressed = static_cast<std::uint8_t>(keysPressed | 1u << k);
}

Controls& Controls::operator|=(const Controls& o) {
    actionsHeld |= o.actionsHeld;
    actionsPressed |= o.actionsPressed;
    keysHeld = static_cast<std::uint8_t>(keysHeld | o.keysHeld);
    keysPressed = static_cast<std::uint8_t>(keysPressed | o.keysPressed);
    return *this;
}

} // namespace kk::rules
