// The user-visible texts of gamesetup in one place. The action labels of the
// key rows live with the settings (kk::kActionLabels), as the game shares them.
#pragma once

namespace kk::setup::strings {

inline constexpr const char* kWindowCaption = "Kostkarka - configuration";
inline constexpr const char* kGraphicsGroup = "Graphics";
inline constexpr const char* kFullscreen = "Fullscreen";
inline constexpr const char* kFullscreenHint = "Frequency and bpp doesn't matter in windowed mode";
inline constexpr const char* kScreenBrightness = "Screen brightness";
inline constexpr const char* kBlocksLookNormal = "Blocks look: normal (slower)";
inline constexpr const char* kBlocksLookSimple = "Blocks look: simple (faster)";
inline constexpr const char* kSoundGroup = "Sound";
inline constexpr const char* kNoSound = "No sound";
inline constexpr const char* kDirectsound = "Directsound";
inline constexpr const char* kSoundVolume = "Sound volume";
inline constexpr const char* kMusicVolume = "Music volume";
inline constexpr const char* kKeysGroup = "Keys";
inline constexpr const char* kRestoreDefaultKeys = "Restore default keys";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kSaveAndExit = "Save and exit";
// The gamepad's tab.
inline constexpr const char* kSettingsTab = "Settings";
inline constexpr const char* kGamepadTab = "Gamepad";
inline constexpr const char* kGamepadGroup = "Gamepad buttons";
inline constexpr const char* kRestoreDefaultButtons = "Restore default buttons";
inline constexpr const char* kNoPadButton = "-";
inline constexpr const char* kGamepadNote =
    "The left stick moves as the D-pad and Start pauses. In the menus the D-pad moves, "
    "A chooses, B and Start go back; the name is typed on the keyboard.";
inline constexpr const char* kPadWriteText = "An error occured while saving the gamepad file!";
inline constexpr const char* kQuestionCaption = "Question";
inline constexpr const char* kPadTooLargeText =
    "Kostkarka-pad.txt is larger than 64 KiB, so only its beginning was read. Save the gamepad "
    "buttons over it? Everything after its first 64 KiB will be lost.";
// The options' tab.
inline constexpr const char* kOptionsTab = "Options";
inline constexpr const char* kOptionsGroup = "Game options";
inline constexpr const char* kMovesFollowCamera = "Moves follow the camera";
inline constexpr const char* kMovesFollowCameraNote =
    "The block's move keys go by the picture: Left moves the block to the left of the screen "
    "however the camera is turned, and Up moves it up the screen or away from you. Off, they "
    "always move it along the well's own sides. The turns keep their axes.";
inline constexpr const char* kOptionsWriteText = "An error occured while saving the options file!";
inline constexpr const char* kOptionsTooLargeText =
    "Kostkarka-options.txt is larger than 64 KiB, so only its beginning was read. Save the "
    "options over it? Everything after its first 64 KiB will be lost.";
inline constexpr const char* kPressAKey = "Press a key for this action or ESC to cancel.";

} // namespace kk::setup::strings
