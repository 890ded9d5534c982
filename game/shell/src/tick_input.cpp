/*
 * Builds the input of one tick, finding newly pressed keys by comparison with the keys held at the
 * previous call.
 */
#include "kk/shell/tick_input.h"

namespace kk::shell {

TickInput TickInputBuilder::next(const KeySnapshot& held, double pointerX, double pointerY,
                                 bool leftClicked, bool rightClicked) {
    TickInput input;
    input.held = held;
    input.pointerX = pointerX;
    input.pointerY = pointerY;
    input.leftClicked = leftClicked;
    input.rightClicked = rightClicked;
    for (std::size_t k = 0; k < held.size(); ++k)
        input.pressed[k] = held[k] && !previous_[k];
    // Stored after the comparison; earlier, no key would ever count as pressed.
    previous_ = held;
    return input;
}

} // namespace kk::shell
