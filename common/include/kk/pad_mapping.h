// The gamepad's buttons as the game names them, and which button plays each
// of the 23 actions. The left stick always doubles the D-pad and the triggers
// and stick directions count as buttons, so every mapping is one button per
// action. The mapping lives in its own small text file beside the
// configuration ("Kostkarka-pad.txt", one "action = button" line each): the
// configuration file keeps its bytes, and a player can read and edit the
// mapping by hand.
//
// Reading never fails: a missing or unreadable file gives the default
// mapping; a line the reader does not understand (a stray byte, a NUL, a word
// it does not know) changes nothing and is kept as it was when the file is
// written again, whatever else the file holds. Only the first
// kMaxPadMappingBytes of a larger file are read, and such a file says so
// (`cut`), since writing it back would lose the rest.
#pragma once

#include "kk/settings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kk {

// The first fifteen in SDL's game-controller button order.
enum PadButton : int {
    padA,
    padB,
    padX,
    padY,
    padBack,
    padGuide,
    padStart,
    padLeftStick,
    padRightStick,
    padLeftShoulder,
    padRightShoulder,
    padDpUp,
    padDpDown,
    padDpLeft,
    padDpRight,
    padLeftTrigger,
    padRightTrigger,
    padLeftXMinus,
    padLeftXPlus,
    padLeftYMinus, // the stick pushed away from the player
    padLeftYPlus,
    padRightXMinus,
    padRightXPlus,
    padRightYMinus,
    padRightYPlus,
    kPadButtonCount
};

// Buttons held, newly pressed and so on, one bit per PadButton.
using PadButtons = std::uint32_t;
inline constexpr PadButtons padBit(int button) {
    return PadButtons{1} << button;
}

inline constexpr int kNoPadButton = -1;
// The button of each action, or kNoPadButton.
using PadMapping = std::array<std::int8_t, kActionCount>;

inline constexpr const char* kPadMappingFileName = "Kostkarka-pad.txt";

// "a", "b", ..., "dpup", "lefttrigger", "leftx-", ...: the file's words.
extern const std::array<const char*, kPadButtonCount> kPadButtonNames;
// "A", "D-pad up", "Left stick left", ...: what a player reads.
extern const std::array<const char*, kPadButtonCount> kPadButtonLabels;
// "block-up", "block-down", ...: the file's words for the actions.
extern const std::array<const char*, kActionCount> kPadActionNames;

// Face buttons and shoulders turn, the D-pad moves, the triggers drop, Back
// changes the view and the right stick turns the camera.
PadMapping defaultPadMapping();

std::optional<int> padButtonFromName(std::string_view name);

inline constexpr std::size_t kMaxPadMappingBytes = 64 * 1024;

struct PadMappingFile {
    PadMapping mapping = defaultPadMapping();
    // Lines that are not an action line the reader understands, in order.
    std::vector<std::string> otherLines;
    // Read from a file larger than kMaxPadMappingBytes: its whole lines up to
    // there are here, the rest is not.
    bool cut = false;

    bool operator==(const PadMappingFile&) const = default;
};

PadMappingFile parsePadMapping(std::string_view text);
std::string formatPadMapping(const PadMappingFile& file);

PadMappingFile readPadMappingFile(const std::filesystem::path& path);
// Through safe replacement; false when the file could not be written.
bool writePadMappingFile(const std::filesystem::path& path, const PadMappingFile& file);

} // namespace kk
