// Keys are identified everywhere by DirectInput (PC set-1) scan codes 0..255;
// extended keys are 0x80 + their code (Up 200, right Ctrl 157, right Alt 184,
// keypad Enter 156). This module names the codes and maps the platform's key
// identities onto them.
#pragma once

#include <cstdint>
#include <string>

namespace kk {

// The text shown for a scan code, in Windows-1250 bytes (code 40 is the single
// byte 0xB4, the acute accent); codes without a name read "#" + the code.
std::string keyName(int code);

// SDL2 scancode (SDL_Scancode value) to scan code; 0 when it has none.
int scanCodeFromSdl(int sdlScancode);
// Linux evdev key code (KEY_*) to scan code; 0 when it has none.
int scanCodeFromEvdev(int evdevCode);
// X11 keycode (evdev + 8 under the xkb evdev rules) to scan code; 0 when none.
int scanCodeFromXKeycode(int xKeycode);

} // namespace kk
