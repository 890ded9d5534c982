// The gamepads on SDL's game-controller API (its mapping database is built
// in): pads plugged in before the start or while the game runs are opened as
// SDL announces them, and closed when they go. The buttons of all open pads
// are read together as the game's PadButtons: the sticks count as pushed in a
// direction beyond a dead zone, so a resting stick that drifts a little moves
// nothing, and a stick held over it acts as a held button (there is no key
// repeat anywhere in the game).
#pragma once

#include "kk/pad_mapping.h"

#include <SDL.h>

#include <vector>

namespace kk::platform {

// Stick and trigger travel (of 32767) below which nothing counts.
inline constexpr int kStickDeadZone = 16000;
inline constexpr int kTriggerDeadZone = 8000;

class SdlPad {
public:
    SdlPad() = default;
    SdlPad(const SdlPad&) = delete;
    SdlPad& operator=(const SdlPad&) = delete;
    ~SdlPad();

    // SDL_CONTROLLERDEVICEADDED: its joystick device index.
    void deviceAdded(int deviceIndex);
    // SDL_CONTROLLERDEVICEREMOVED: its joystick instance id. True when it was
    // one of ours.
    bool deviceRemoved(SDL_JoystickID instance);
    int openCount() const { return static_cast<int>(pads_.size()); }

    PadButtons held() const;

private:
    std::vector<SDL_GameController*> pads_;
};

// One pad's buttons, dead zones applied.
PadButtons padButtons(SDL_GameController* pad);

} // namespace kk::platform
