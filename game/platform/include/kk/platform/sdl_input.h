// The player's devices on SDL, gathered into each tick's input: the window's
// key, button and motion events between two ticks go in, one TickInput per
// tick comes out. The held keys are SDL's keyboard state when the tick takes
// its input, mapped to scan codes through the common table; the pad's buttons
// are read at the same moment.
//
// When the window loses the focus or is minimised every key counts as let go:
// the taps gathered so far are dropped, the next tick says the focus was lost
// and holds no key, so no key stays held when the player comes back.
//
// A key that went down since the last tick counts as held in the next tick
// even when it is already up again: a tap shorter than a tick (or than a slow
// frame, after which several ticks run back to back) is seen by exactly one
// tick instead of being lost, as a mouse click is. Two clicks of one button
// between two ticks count as one.
#pragma once

#include "kk/platform/pointer.h"
#include "kk/platform/sdl_pad.h"
#include "kk/shell/tick_input.h"

namespace kk::platform {

class SdlInput {
public:
    // A key-down event of SDL's scancode `sdlScancode` (repeats included).
    void keyWentDown(int sdlScancode);
    void buttonWentDown(MouseButton button);
    // The pointer moved to client pixel (x, y) of a client area of this size.
    void pointerMovedTo(int x, int y, int width, int height);
    void focusLost();
    SdlPad& pads() { return pads_; }
    // A pad went away: a running game pauses.
    void padUnplugged() { padUnplugged_ = true; }

    // The input of the next tick; the taps and clicks gathered so far are
    // handed over and forgotten.
    shell::TickInput next();
    // Like next(), from held states given instead of SDL's (for tests).
    shell::TickInput next(const shell::KeySnapshot& heldBySdl, PadButtons padHeld = 0);

private:
    SdlPad pads_;
    PadButtons padBefore_ = 0;
    bool focusLost_ = false, padUnplugged_ = false;
    shell::KeySnapshot wentDown_{};
    MenuPoint pointer_;
    bool leftClicked_ = false, rightClicked_ = false;
    shell::TickInputBuilder builder_;
};

} // namespace kk::platform
