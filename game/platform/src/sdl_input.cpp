/*
 * Collects key, mouse and focus events between ticks and folds them into one input per tick.
 * Events set latches; taking the next input joins these with the keys and pad buttons held at that
 * moment, then clears them, so a key pressed and released between two ticks still shows in one.
 * The pointer position is kept from tick to tick.
 */
#include "kk/platform/sdl_input.h"

#include "kk/scan_codes.h"

#include <SDL.h>

namespace kk::platform {

namespace {

void markScanCode(shell::KeySnapshot& keys, int sdlScancode) {
    const int code = scanCodeFromSdl(sdlScancode);
    if (code > 0 && code < 256)
        keys[static_cast<std::size_t>(code)] = true;
}

} // namespace

void SdlInput::keyWentDown(int sdlScancode) {
    markScanCode(wentDown_, sdlScancode);
}

void SdlInput::buttonWentDown(MouseButton button) {
    if (button == MouseButton::Left)
        leftClicked_ = true;
    else if (button == MouseButton::Right)
        rightClicked_ = true;
}

void SdlInput::pointerMovedTo(int x, int y, int width, int height) {
    pointer_ = mapPointer(x, y, width, height);
}

void SdlInput::focusLost() {
    focusLost_ = true;
    wentDown_ = {};
}

shell::TickInput SdlInput::next() {
    shell::KeySnapshot held{};
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int sdl = 0; sdl < count; ++sdl)
        if (state[sdl])
            markScanCode(held, sdl);
    return next(held, pads_.held());
}

shell::TickInput SdlInput::next(const shell::KeySnapshot& heldBySdl, PadButtons padHeld) {
    shell::KeySnapshot held = heldBySdl;
    // Losing focus blanks the keys for this tick, even those SDL still reports as held.
    for (std::size_t k = 0; k < held.size(); ++k)
        held[k] = (held[k] || wentDown_[k]) && !focusLost_;
    shell::TickInput input =
        builder_.next(held, pointer_.x, pointer_.y, leftClicked_, rightClicked_);
    // The second value is what is held now but was not last tick: 0b01 before and 0b11 now give
    // 0b10. So padBefore_ may change only after this.
    input.pad = {padHeld, padHeld & ~padBefore_};
    input.focusLost = focusLost_;
    input.pauseRequested = padUnplugged_;
    padBefore_ = padHeld;
    wentDown_ = {};
    leftClicked_ = rightClicked_ = false;
    focusLost_ = padUnplugged_ = false;
    return input;
}

} // namespace kk::platform
