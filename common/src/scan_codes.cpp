/*
 * Translates key codes from evdev, X and SDL into one numbering of keyboard scan codes, and gives
 * such a code a readable name. The evdev table is the centre: X keycodes are shifted into evdev
 * numbers, and the SDL table is built by passing each SDL key through its evdev key. A key's scan
 * code is therefore decided in one place for all three sources. In the lookups, 0 means that the
 * key has no code here.
 */
#include "kk/scan_codes.h"

#include <SDL2/SDL_scancode.h>
#include <array>
#include <linux/input-event-codes.h>
#include <utility>

namespace kk {

namespace {

// One scan code and its display text, for keys whose name cannot be computed from the code.
struct NamedCode {
    int code;
    const char* name;
};

// Names that are not arithmetic on the code.
constexpr NamedCode kNamedCodes[] = {
    {1, "Escape"},
    {11, "0"},
    {12, "-"},
    {13, "="},
    {14, "Backspace"},
    {15, "Tab"},
    {16, "Q"},
    {17, "W"},
    {18, "E"},
    {19, "R"},
    {20, "T"},
    {21, "Y"},
    {22, "U"},
    {23, "I"},
    {24, "O"},
    {25, "P"},
    {26, "["},
    {27, "]"},
    {28, "Enter"},
    {29, "Left Ctrl"},
    {30, "A"},
    {31, "S"},
    {32, "D"},
    {33, "F"},
    {34, "G"},
    {35, "H"},
    {36, "J"},
    {37, "K"},
    {38, "L"},
    {39, ";"},
    {40, "\xB4"},
    {41, "`"},
    {42, "Left Shift"},
    {43, "\\"},
    {44, "Z"},
    {45, "X"},
    {46, "C"},
    {47, "V"},
    {48, "B"},
    {49, "N"},
    {50, "M"},
    {51, ","},
    {52, "."},
    {53, "/"},
    {54, "Right Shift"},
    {55, "*"},
    {56, "Left Alt"},
    {57, "Space"},
    {58, "Caps Lock"},
    {69, "Num Lock"},
    {70, "Scroll Lock"},
    {74, "num -"},
    {78, "num +"},
    {82, "num 0"},
    {83, "num ,"},
    {156, "num Enter"},
    {157, "Right Ctrl"},
    {181, "Num /"},
    {183, "Print Screen"},
    {197, "Pause"},
    {199, "Home"},
    {200, "Arrow Up"},
    {201, "Page Up"},
    {203, "Arrow Left"},
    {205, "Arrow Right"},
    {207, "End"},
    {208, "Arrow Down"},
    {209, "Page Down"},
    {210, "Insert"},
    {211, "Delete"},
    {219, "Left Windows key"},
    {220, "Right Windows key"},
    {221, "AppMenu key"},
    {222, "Power"},
    {223, "Sleep"},
    {227, "System Wake"},
};

} // namespace

// Tries the computed ranges first, then the table, and ends with the bare number, so each code
// gets some text. Right Alt, for example, is 184, which has no entry, and comes out as "#184".
std::string keyName(int code) {
    // The digit row starts at code 2, so 2 gives "1" and 10 gives "9". The 0 key follows as code
    // 11 and breaks the pattern, so it sits in the table.
    if (code >= 2 && code <= 10)
        return std::to_string(code - 1);
    // 59 gives "F1" and 68 gives "F10".
    if (code >= 59 && code <= 68)
        return "F" + std::to_string(code - 58);
    // The keypad is numbered from its top row down, so each row of three needs its own offset.
    // Here 71 gives "num7" and 73 gives "num9".
    if (code >= 71 && code <= 73)
        return "num" + std::to_string(code - 64);
    // The middle row: 75 gives "num4" and 77 gives "num6". Code 74, between the rows, is the minus
    // key and comes from the table.
    if (code >= 75 && code <= 77)
        return "num" + std::to_string(code - 71);
    // The bottom row: 79 gives "num1" and 81 gives "num3".
    if (code >= 79 && code <= 81)
        return "num" + std::to_string(code - 78);
    // F11 and F12 are not next to F10 in the numbering: 87 gives "F11" and 88 gives "F12".
    if (code == 87 || code == 88)
        return "F" + std::to_string(code - 76);
    for (const NamedCode& n : kNamedCodes)
        if (n.code == code)
            return n.name;
    // Also reached for 0, the value the lookups below return for an unmapped key, which gives
    // "#0".
    return "#" + std::to_string(code);
}

namespace {

// Extended keys: set-1 codes with the 0xE0 prefix, stored as 0x80 + code.
constexpr std::pair<int, int> kEvdevExtended[] = {
    {KEY_KPENTER, 156},
    {KEY_RIGHTCTRL, 157},
    {KEY_KPSLASH, 181},
    {KEY_SYSRQ, 183},
    {KEY_RIGHTALT, 184},
    {KEY_HOME, 199},
    {KEY_UP, 200},
    {KEY_PAGEUP, 201},
    {KEY_LEFT, 203},
    {KEY_RIGHT, 205},
    {KEY_END, 207},
    {KEY_DOWN, 208},
    {KEY_PAGEDOWN, 209},
    {KEY_INSERT, 210},
    {KEY_DELETE, 211},
    {KEY_MUTE, 160},
    {KEY_VOLUMEDOWN, 174},
    {KEY_VOLUMEUP, 176},
    {KEY_POWER, 222},
    {KEY_KPEQUAL, 141},
    {KEY_PAUSE, 197},
    {KEY_KPCOMMA, 179},
    {KEY_LEFTMETA, 219},
    {KEY_RIGHTMETA, 220},
    {KEY_COMPOSE, 221},
    {KEY_SLEEP, 223},
    {KEY_WAKEUP, 227},
    {KEY_F13, 100},
    {KEY_F14, 101},
    {KEY_F15, 102},
    {KEY_KATAKANAHIRAGANA, 112},
    {KEY_RO, 115},
    {KEY_HENKAN, 121},
    {KEY_MUHENKAN, 123},
    {KEY_YEN, 125},
};

// SDL scancodes are USB usage codes; each maps to the evdev key it comes from.
constexpr std::pair<int, int> kSdlToEvdev[] = {
    {SDL_SCANCODE_ESCAPE, KEY_ESC},
    {SDL_SCANCODE_1, KEY_1},
    {SDL_SCANCODE_2, KEY_2},
    {SDL_SCANCODE_3, KEY_3},
    {SDL_SCANCODE_4, KEY_4},
    {SDL_SCANCODE_5, KEY_5},
    {SDL_SCANCODE_6, KEY_6},
    {SDL_SCANCODE_7, KEY_7},
    {SDL_SCANCODE_8, KEY_8},
    {SDL_SCANCODE_9, KEY_9},
    {SDL_SCANCODE_0, KEY_0},
    {SDL_SCANCODE_MINUS, KEY_MINUS},
    {SDL_SCANCODE_EQUALS, KEY_EQUAL},
    {SDL_SCANCODE_BACKSPACE, KEY_BACKSPACE},
    {SDL_SCANCODE_TAB, KEY_TAB},
    {SDL_SCANCODE_Q, KEY_Q},
    {SDL_SCANCODE_W, KEY_W},
    {SDL_SCANCODE_E, KEY_E},
    {SDL_SCANCODE_R, KEY_R},
    {SDL_SCANCODE_T, KEY_T},
    {SDL_SCANCODE_Y, KEY_Y},
    {SDL_SCANCODE_U, KEY_U},
    {SDL_SCANCODE_I, KEY_I},
    {SDL_SCANCODE_O, KEY_O},
    {SDL_SCANCODE_P, KEY_P},
    {SDL_SCANCODE_LEFTBRACKET, KEY_LEFTBRACE},
    {SDL_SCANCODE_RIGHTBRACKET, KEY_RIGHTBRACE},
    {SDL_SCANCODE_RETURN, KEY_ENTER},
    {SDL_SCANCODE_LCTRL, KEY_LEFTCTRL},
    {SDL_SCANCODE_A, KEY_A},
    {SDL_SCANCODE_S, KEY_S},
    {SDL_SCANCODE_D, KEY_D},
    {SDL_SCANCODE_F, KEY_F},
    {SDL_SCANCODE_G, KEY_G},
    {SDL_SCANCODE_H, KEY_H},
    {SDL_SCANCODE_J, KEY_J},
    {SDL_SCANCODE_K, KEY_K},
    {SDL_SCANCODE_L, KEY_L},
    {SDL_SCANCODE_SEMICOLON, KEY_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, KEY_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, KEY_GRAVE},
    {SDL_SCANCODE_LSHIFT, KEY_LEFTSHIFT},
    {SDL_SCANCODE_BACKSLASH, KEY_BACKSLASH},
    {SDL_SCANCODE_NONUSHASH, KEY_BACKSLASH},
    {SDL_SCANCODE_Z, KEY_Z},
    {SDL_SCANCODE_X, KEY_X},
    {SDL_SCANCODE_C, KEY_C},
    {SDL_SCANCODE_V, KEY_V},
    {SDL_SCANCODE_B, KEY_B},
    {SDL_SCANCODE_N, KEY_N},
    {SDL_SCANCODE_M, KEY_M},
    {SDL_SCANCODE_COMMA, KEY_COMMA},
    {SDL_SCANCODE_PERIOD, KEY_DOT},
    {SDL_SCANCODE_SLASH, KEY_SLASH},
    {SDL_SCANCODE_RSHIFT, KEY_RIGHTSHIFT},
    {SDL_SCANCODE_KP_MULTIPLY, KEY_KPASTERISK},
    {SDL_SCANCODE_LALT, KEY_LEFTALT},
    {SDL_SCANCODE_SPACE, KEY_SPACE},
    {SDL_SCANCODE_CAPSLOCK, KEY_CAPSLOCK},
    {SDL_SCANCODE_F1, KEY_F1},
    {SDL_SCANCODE_F2, KEY_F2},
    {SDL_SCANCODE_F3, KEY_F3},
    {SDL_SCANCODE_F4, KEY_F4},
    {SDL_SCANCODE_F5, KEY_F5},
    {SDL_SCANCODE_F6, KEY_F6},
    {SDL_SCANCODE_F7, KEY_F7},
    {SDL_SCANCODE_F8, KEY_F8},
    {SDL_SCANCODE_F9, KEY_F9},
    {SDL_SCANCODE_F10, KEY_F10},
    {SDL_SCANCODE_F11, KEY_F11},
    {SDL_SCANCODE_F12, KEY_F12},
    {SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, KEY_SCROLLLOCK},
    {SDL_SCANCODE_KP_7, KEY_KP7},
    {SDL_SCANCODE_KP_8, KEY_KP8},
    {SDL_SCANCODE_KP_9, KEY_KP9},
    {SDL_SCANCODE_KP_MINUS, KEY_KPMINUS},
    {SDL_SCANCODE_KP_4, KEY_KP4},
    {SDL_SCANCODE_KP_5, KEY_KP5},
    {SDL_SCANCODE_KP_6, KEY_KP6},
    {SDL_SCANCODE_KP_PLUS, KEY_KPPLUS},
    {SDL_SCANCODE_KP_1, KEY_KP1},
    {SDL_SCANCODE_KP_2, KEY_KP2},
    {SDL_SCANCODE_KP_3, KEY_KP3},
    {SDL_SCANCODE_KP_0, KEY_KP0},
    {SDL_SCANCODE_KP_PERIOD, KEY_KPDOT},
    {SDL_SCANCODE_NONUSBACKSLASH, KEY_102ND},
    {SDL_SCANCODE_KP_ENTER, KEY_KPENTER},
    {SDL_SCANCODE_RCTRL, KEY_RIGHTCTRL},
    {SDL_SCANCODE_KP_DIVIDE, KEY_KPSLASH},
    {SDL_SCANCODE_PRINTSCREEN, KEY_SYSRQ},
    {SDL_SCANCODE_RALT, KEY_RIGHTALT},
    {SDL_SCANCODE_HOME, KEY_HOME},
    {SDL_SCANCODE_UP, KEY_UP},
    {SDL_SCANCODE_PAGEUP, KEY_PAGEUP},
    {SDL_SCANCODE_LEFT, KEY_LEFT},
    {SDL_SCANCODE_RIGHT, KEY_RIGHT},
    {SDL_SCANCODE_END, KEY_END},
    {SDL_SCANCODE_DOWN, KEY_DOWN},
    {SDL_SCANCODE_PAGEDOWN, KEY_PAGEDOWN},
    {SDL_SCANCODE_INSERT, KEY_INSERT},
    {SDL_SCANCODE_DELETE, KEY_DELETE},
    {SDL_SCANCODE_MUTE, KEY_MUTE},
    {SDL_SCANCODE_VOLUMEDOWN, KEY_VOLUMEDOWN},
    {SDL_SCANCODE_VOLUMEUP, KEY_VOLUMEUP},
    {SDL_SCANCODE_POWER, KEY_POWER},
    {SDL_SCANCODE_KP_EQUALS, KEY_KPEQUAL},
    {SDL_SCANCODE_PAUSE, KEY_PAUSE},
    {SDL_SCANCODE_KP_COMMA, KEY_KPCOMMA},
    {SDL_SCANCODE_LGUI, KEY_LEFTMETA},
    {SDL_SCANCODE_RGUI, KEY_RIGHTMETA},
    {SDL_SCANCODE_APPLICATION, KEY_COMPOSE},
    {SDL_SCANCODE_SLEEP, KEY_SLEEP},
    {SDL_SCANCODE_F13, KEY_F13},
    {SDL_SCANCODE_F14, KEY_F14},
    {SDL_SCANCODE_F15, KEY_F15},
    {SDL_SCANCODE_INTERNATIONAL1, KEY_RO},
    {SDL_SCANCODE_INTERNATIONAL2, KEY_KATAKANAHIRAGANA},
    {SDL_SCANCODE_INTERNATIONAL3, KEY_YEN},
    {SDL_SCANCODE_INTERNATIONAL4, KEY_HENKAN},
    {SDL_SCANCODE_INTERNATIONAL5, KEY_MUHENKAN},
};

// Keys 1..88 (Escape to F12) have the same number in both sets.
constexpr int directEvdevCode(int evdevCode) {
    // KEY_A is 30 and stays 30. KEY_ZENKAKUHANKAKU is 85, inside the range, but is left without a
    // code. KEY_KPENTER is 96 and gives 0 here; its code comes from kEvdevExtended.
    return evdevCode >= KEY_ESC && evdevCode <= KEY_F12 && evdevCode != KEY_ZENKAKUHANKAKU
               ? evdevCode
               : 0;
}

// The platform's keyboard state is mapped whole at every tick, so both maps
// are flat tables built at compile time rather than searches.
constexpr int kEvdevTableSize = 256;
// Indexed by evdev code. The entries are bytes, so a scan code added to the lists must not exceed
// 255; the highest now is 227.
constexpr std::array<std::uint8_t, kEvdevTableSize> kEvdevToScanCode = [] {
    std::array<std::uint8_t, kEvdevTableSize> table{};
    for (int e = 0; e < kEvdevTableSize; ++e)
        table[static_cast<std::size_t>(e)] = static_cast<std::uint8_t>(directEvdevCode(e));
    // Runs after the direct pass, so an extended entry would win if both covered a key. KEY_UP,
    // 103, got 0 above and gets 200 here, which is 0x80 + 72. An evdev number of 256 or more in
    // the list would index past the table and stop the build, since this runs at compile time.
    for (auto [evdev, code] : kEvdevExtended)
        table[static_cast<std::size_t>(evdev)] = static_cast<std::uint8_t>(code);
    return table;
}();

// Must stay below kEvdevToScanCode, which it reads while being built. SDL keys not listed in
// kSdlToEvdev stay 0.
constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> kSdlToScanCode = [] {
    std::array<std::uint8_t, SDL_NUM_SCANCODES> table{};
    // SDL_SCANCODE_UP leads to KEY_UP and so to 200. Two SDL keys may share one evdev key:
    // BACKSLASH and NONUSHASH both end as 43. An evdev key without a scan code passes its 0 on, so
    // a new key may need an entry in kEvdevExtended as well.
    for (auto [sdl, evdev] : kSdlToEvdev)
        table[static_cast<std::size_t>(sdl)] = kEvdevToScanCode[static_cast<std::size_t>(evdev)];
    return table;
}();

} // namespace

int scanCodeFromEvdev(int evdevCode) {
    // Evdev numbers go beyond the table, as with mouse buttons: BTN_LEFT is 272 and gives 0.
    if (evdevCode < 0 || evdevCode >= kEvdevTableSize)
        return 0;
    return kEvdevToScanCode[static_cast<std::size_t>(evdevCode)];
}

int scanCodeFromXKeycode(int xKeycode) {
    // X servers using evdev numbering add 8 to the kernel's code, so keycode 38 is KEY_A, 30. A
    // keycode below 8 turns negative and is caught by the range check in scanCodeFromEvdev.
    return scanCodeFromEvdev(xKeycode - 8);
}

int scanCodeFromSdl(int sdlScancode) {
    // SDL_NUM_SCANCODES is the table's size, not a key, so it is refused along with anything above
    // it.
    if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES)
        return 0;
    return kSdlToScanCode[static_cast<std::size_t>(sdlScancode)];
}

} // namespace kk
