/*
 * Pins down the tables that turn platform keys into scan codes and scan codes into names, and the
 * conversion between Windows-1250 and UTF-8. SDL scancodes, X keycodes and evdev codes all lead to
 * the same numbering, which keyName() then turns into text. Input without an entry has a fixed
 * result as well: 0 for an unmapped key, "#" and the number for an unnamed code, "?" for a
 * character that cannot be converted.
 */
#include "kk/scan_codes.h"
#include "kk/text_encoding.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

namespace kk {
namespace {

TEST(KeyName, MatchesTheTable) {
    // Names are compared exactly, including uneven spelling such as "num7", "num -" and "Num /".
    // Code 40 is a single Windows-1250 byte, the acute accent, not UTF-8.
    const std::pair<int, const char*> cases[] = {
        {0, "#0"},
        {1, "Escape"},
        {2, "1"},
        {10, "9"},
        {11, "0"},
        {14, "Backspace"},
        {28, "Enter"},
        {29, "Left Ctrl"},
        {40, "\xB4"},
        {41, "`"},
        {43, "\\"},
        {55, "*"},
        {57, "Space"},
        {59, "F1"},
        {68, "F10"},
        {71, "num7"},
        {73, "num9"},
        {74, "num -"},
        {75, "num4"},
        {78, "num +"},
        {79, "num1"},
        {81, "num3"},
        {82, "num 0"},
        {83, "num ,"},
        {84, "#84"},
        {86, "#86"},
        {87, "F11"},
        {88, "F12"},
        {89, "#89"},
        {155, "#155"},
        {156, "num Enter"},
        {157, "Right Ctrl"},
        {181, "Num /"},
        {183, "Print Screen"},
        {184, "#184"},
        {197, "Pause"},
        {200, "Arrow Up"},
        {202, "#202"},
        {208, "Arrow Down"},
        {211, "Delete"},
        {219, "Left Windows key"},
        {221, "AppMenu key"},
        {227, "System Wake"},
        {255, "#255"},
    };
    for (auto [code, name] : cases)
        EXPECT_EQ(keyName(code), name) << "code " << code;
}

TEST(ScanCodes, PlatformKeysMapToSetOneCodes) {
    // Keys with the extended prefix in scan code set 1 are stored as the base code plus 128: Enter
    // is 28 and the keypad's Enter 28 + 128 = 156, left Ctrl 29 and right Ctrl 157.
    const std::pair<int, int> sdl[] = {
        {SDL_SCANCODE_ESCAPE, 1},     {SDL_SCANCODE_1, 2},           {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_Q, 16},         {SDL_SCANCODE_A, 30},          {SDL_SCANCODE_Z, 44},
        {SDL_SCANCODE_SPACE, 57},     {SDL_SCANCODE_LCTRL, 29},      {SDL_SCANCODE_TAB, 15},
        {SDL_SCANCODE_F1, 59},        {SDL_SCANCODE_F6, 64},         {SDL_SCANCODE_F12, 88},
        {SDL_SCANCODE_KP_MINUS, 74},  {SDL_SCANCODE_KP_PLUS, 78},    {SDL_SCANCODE_KP_MULTIPLY, 55},
        {SDL_SCANCODE_KP_0, 82},      {SDL_SCANCODE_RETURN, 28},     {SDL_SCANCODE_BACKSPACE, 14},
        {SDL_SCANCODE_UP, 200},       {SDL_SCANCODE_DOWN, 208},      {SDL_SCANCODE_LEFT, 203},
        {SDL_SCANCODE_RIGHT, 205},    {SDL_SCANCODE_RCTRL, 157},     {SDL_SCANCODE_RALT, 184},
        {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_KP_DIVIDE, 181}, {SDL_SCANCODE_LGUI, 219},
        {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (auto [from, to] : sdl)
        EXPECT_EQ(scanCodeFromSdl(from), to) << "SDL scancode " << from;

    // X keycodes are evdev codes plus 8, so Escape arrives as 1 + 8 = 9 and must give 1. Keycode 0
    // would become -8 and has to give 0, not an access before the table.
    EXPECT_EQ(scanCodeFromXKeycode(KEY_ESC + 8), 1);
    EXPECT_EQ(scanCodeFromXKeycode(KEY_UP + 8), 200);
    EXPECT_EQ(scanCodeFromXKeycode(KEY_RIGHTALT + 8), 184);
    EXPECT_EQ(scanCodeFromXKeycode(KEY_KPENTER + 8), 156);
    EXPECT_EQ(scanCodeFromXKeycode(0), 0);
    EXPECT_EQ(scanCodeFromEvdev(KEY_F12), 88);
    // Values below and far above the known codes must give 0 as well.
    EXPECT_EQ(scanCodeFromEvdev(-3), 0);
    EXPECT_EQ(scanCodeFromEvdev(10000), 0);
}

TEST(TextEncoding, PolishLettersAndTheAcuteAccentSurviveTheRoundTrip) {
    // Ten single bytes stand for ten characters of two UTF-8 bytes each, in the same order.
    const std::string cp = "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB4";
    const std::string utf = "ĄĆĘŁŃÓŚŹŻ´";
    EXPECT_EQ(cp1250ToUtf8(cp), utf);
    EXPECT_EQ(utf8ToCp1250(utf), cp);
    EXPECT_EQ(utf8ToCp1250("a€b中"), "a\x80"
                                     "b?");
    // 0xFF never occurs in UTF-8 and 0xC3 lacks its second byte; each gives one "?" of its own.
    EXPECT_EQ(utf8ToCp1250("\xff\xc3"), "??");
}

} // namespace
} // namespace kk
