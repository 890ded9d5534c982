/*
 * Turns a text script into per-tick controller states and plays such states through a virtual SDL
 * game controller. The parser yields one entry per script line, holding the full set of held
 * buttons or an unplug. Playback needs a successful attach first; after that the per-tick call
 * takes at most one entry, in order, when its tick comes up.
 */
#include "kk/platform/pad_script.h"

#include "kk/script_lines.h"

#include <SDL.h>

namespace kk::platform {

Expected<std::vector<PadScriptLine>, std::string> parsePadScript(const std::string& text) {
    constexpr ScriptKind kind{"pad script", "BUTTONS"};
    const auto read = readScriptLines(text, kind);
    if (!read)
        return unexpected(read.error());
    std::vector<PadScriptLine> lines;
    for (const ScriptLine& line : *read) {
        PadScriptLine change;
        change.tick = line.tick;
        for (const std::string& word : line.words) {
            const auto button = padButtonFromName(word);
            if (word == "unplug")
                change.unplug = true;
            else if (button)
                change.held |= padBit(*button);
            else
                return unexpected(scriptLineError(kind, line.number, "unknown button " + word));
        }
        lines.push_back(change);
    }
    return lines;
}

// An unplug during playback sets the index to -1, so the device is not detached a second time
// here.
PadScript::~PadScript() {
    if (device_ >= 0 && SDL_JoystickIsVirtual(device_))
        SDL_JoystickDetachVirtual(device_);
}

bool PadScript::attach() {
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    return device_ >= 0;
}

namespace {

// A virtual axis spans its whole range: a trigger rests at its bottom.
void setAxes(SDL_Joystick* pad, PadButtons held) {
    const auto stick = [&](SDL_GameControllerAxis axis, int minus, int plus) {
        // With both directions held, minus wins; with neither, the axis rests at 0.
        const Sint16 value = (held & padBit(minus)) ? -32768 : (held & padBit(plus)) ? 32767 : 0;
        SDL_JoystickSetVirtualAxis(pad, axis, value);
    };
    stick(SDL_CONTROLLER_AXIS_LEFTX, padLeftXMinus, padLeftXPlus);
    stick(SDL_CONTROLLER_AXIS_LEFTY, padLeftYMinus, padLeftYPlus);
    stick(SDL_CONTROLLER_AXIS_RIGHTX, padRightXMinus, padRightXPlus);
    stick(SDL_CONTROLLER_AXIS_RIGHTY, padRightYMinus, padRightYPlus);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT,
                               (held & padBit(padLeftTrigger)) ? 32767 : -32768);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                               (held & padBit(padRightTrigger)) ? 32767 : -32768);
}

} // namespace

void PadScript::beforeTick(long tick) {
    // The match is exact, so ticks must not be skipped: an entry for tick 10 that is not taken at
    // 10 holds up all those after it.
    if (device_ < 0 || next_ >= lines_.size() || lines_[next_].tick != tick)
        return;
    const PadScriptLine& line = lines_[next_++];
    if (line.unplug) {
        SDL_JoystickDetachVirtual(device_);
        device_ = -1;
        SDL_PumpEvents();
        return;
    }
    // Null unless the device has been opened; the entry is used up all the same.
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
    if (!pad)
        return;
    // Each entry replaces the whole state, so a button it leaves out is released.
    for (int b = 0; b <= padDpRight; ++b)
        SDL_JoystickSetVirtualButton(pad, b, (line.held & padBit(b)) ? SDL_PRESSED : SDL_RELEASED);
    setAxes(pad, line.held);
    SDL_JoystickUpdate();
}

} // namespace kk::platform
