// The settings of the whole system, TSettings, and the 50-byte key table
// keyBindings: byte i holds the DirectInput (PC set-1) scan code of game action
// i. Actions 0..22 exist; bytes 23..49 are carried along unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kk {

inline constexpr int kActionCount = 23;
inline constexpr int kKeyBindingBytes = 50;
inline constexpr std::size_t kMaxPlayerNameLength = 20;

using KeyBindings = std::array<std::uint8_t, kKeyBindingBytes>;

// The 23 bindable actions, by their index into keyBindings and kActionLabels.
enum Action : int {
    actionBlockUp = 0,
    actionBlockDown = 1,
    actionBlockLeft = 2,
    actionBlockRight = 3,
    actionRotateXLeft = 4,
    actionRotateXRight = 5,
    actionRotateYLeft = 6,
    actionRotateYRight = 7,
    actionRotateZLeft = 8,
    actionRotateZRight = 9,
    actionFastDrop = 10,
    actionSpeedUp = 11,
    actionRotateWithArrows = 12,
    actionCameraLeft = 13,
    actionCameraRight = 14,
    actionCameraDefault = 15,
    actionOtherSide = 16,
    actionNextCamera = 17,
    actionToggleSmallWell = 18,
    actionToggleRotateAxis = 19,
    actionToggleSlowShow = 20,
    actionToggleBlockGrid = 21,
    actionToggleLevelColouring = 22,
};

// The cubes' look (TSettings::blocksLook): the bevelled cube, the simple
// cube, or the bomb model, which no menu offers.
enum BlockLook : std::int32_t { blockLookNormal = 0, blockLookSimple = 1, blockLookBombs = 2 };

struct TSettings {
    std::int32_t screenWidth = 800;
    std::int32_t screenHeight = 600;
    std::int32_t colourDepth = 32;
    std::int32_t refreshRate = 75;
    std::uint8_t fullScreen = 0;
    std::int32_t soundOutput = 1; // 0 no sound, 1 sound device
    std::int32_t soundVolume = 25;
    std::int32_t musicVolume = 0;
    std::int32_t blocksLook = blockLookNormal; // a BlockLook
    std::uint8_t brightness = 0;
    std::string playerName = "PLAYER"; // Windows-1250 bytes, at most 20
    std::int32_t viewIndex = 2;
    std::array<double, 5> viewAdjust{0.0, 3.0, 30.0, 100.0, 0.0};
    std::uint8_t optSmallWell = 1;
    std::uint8_t optRotateAxis = 1;
    std::uint8_t optSlowShow = 1;
    std::uint8_t optBlockGrid = 1; // 0 off, 1 light, 2 on
    std::uint8_t optLevelColouring = 0;
    std::int32_t optBlockSet = 0;
    std::int32_t optStartLevel = 1;
    std::int32_t optWellWidth = 5;
    std::int32_t optWellHeight = 15;
    std::int32_t optWellDepth = 5;
    std::int32_t optWellFilling = 0;
    std::uint8_t optBonuses = 1;

    bool operator==(const TSettings&) const = default;
};

// The defaults the configuration tool starts from (also the game's start values).
inline TSettings defaultSettings() {
    return TSettings{};
}

// The 23 default scan codes, by action.
inline constexpr std::array<std::uint8_t, kActionCount> kDefaultKeyCodes{
    200, 208, 203, 205, 16, 30, 17, 31, 18, 32, 57, 44, 29, 74, 78, 55, 15, 59, 60, 61, 62, 63, 64};

// Puts the 23 default codes into bytes 0..22; bytes 23..49 are not touched.
void ustawieniadomyslneklawiszy(KeyBindings& keyBindings);

// A table set from the defaults: the 23 codes, then zeros.
KeyBindings defaultKeyBindings();

// The label of each action, as the configuration tool shows it.
extern const std::array<const char*, kActionCount> kActionLabels;

} // namespace kk
