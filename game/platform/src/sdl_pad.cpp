/*
 * Keeps the open SDL game controllers in pads_ and folds their state into one set of button bits.
 * deviceAdded opens a pad and deviceRemoved closes it, both fed from SDL's device events. held
 * then reads SDL's present state, so events have to be pumped before it for the answer to be
 * current.
 */
#include "kk/platform/sdl_pad.h"

#include <algorithm>

namespace kk::platform {

SdlPad::~SdlPad() {
    for (SDL_GameController* pad : pads_)
        SDL_GameControllerClose(pad);
}

// Takes a device index, which can shift as pads come and go, so a pad already open is recognised
// by its instance ID; deviceRemoved takes that ID directly.
void SdlPad::deviceAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex))
        return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* pad : pads_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id)
            return; // announced twice (present at start and added)
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex))
        pads_.push_back(pad);
}

bool SdlPad::deviceRemoved(SDL_JoystickID instance) {
    const auto it = std::find_if(pads_.begin(), pads_.end(), [instance](SDL_GameController* pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instance;
    });
    // False tells the caller that no open pad was lost, as for a joystick that was not opened as a
    // controller.
    if (it == pads_.end())
        return false;
    SDL_GameControllerClose(*it);
    pads_.erase(it);
    return true;
}

PadButtons SdlPad::held() const {
    PadButtons held = 0;
    // A button counts as held when at least one pad holds it; with no pads the result is 0.
    for (SDL_GameController* pad : pads_)
        held |= padButtons(pad);
    return held;
}

PadButtons padButtons(SDL_GameController* pad) {
    PadButtons held = 0;
    // Our first fifteen buttons are SDL's, in SDL's order.
    for (int b = 0; b <= padDpRight; ++b)
        if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(b)))
            held |= padBit(b);
    const auto axis = [pad](SDL_GameControllerAxis a) {
        return static_cast<int>(SDL_GameControllerGetAxis(pad, a));
    };
    const auto direction = [&held](int value, int minus, int plus) {
        // Both limits are exclusive, so a value of exactly kStickDeadZone sets no bit. SDL's Y
        // axes grow downwards: a stick pushed up gives the minus bit.
        if (value < -kStickDeadZone)
            held |= padBit(minus);
        else if (value > kStickDeadZone)
            held |= padBit(plus);
    };
    direction(axis(SDL_CONTROLLER_AXIS_LEFTX), padLeftXMinus, padLeftXPlus);
    direction(axis(SDL_CONTROLLER_AXIS_LEFTY), padLeftYMinus, padLeftYPlus);
    direction(axis(SDL_CONTROLLER_AXIS_RIGHTX), padRightXMinus, padRightXPlus);
    direction(axis(SDL_CONTROLLER_AXIS_RIGHTY), padRightYMinus, padRightYPlus);
    if (axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerDeadZone)
        held |= padBit(padLeftTrigger);
    if (axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerDeadZone)
        held |= padBit(padRightTrigger);
    return held;
}

} // namespace kk::platform
