// The game's own options that the configuration file has no room for, in a
// small text file beside it ("Kostkarka-options.txt", one "name = value" line
// each), so that Kostkarka.kfg keeps its bytes and a player can read and edit
// them by hand. Today one option: whether the move actions follow the camera
// (Left moves the block to the left of the picture from every side) instead
// of the well's fixed axes. Off unless the file says "yes".
//
// Reading never fails: a missing or unreadable file gives the defaults; a
// line the reader does not understand (a stray byte, a NUL, a word it does not
// know, a value other than yes or no) changes nothing and is kept as it was
// when the file is written again. Only the first kMaxGameOptionsBytes of a
// larger file are read, and such a file says so (`cut`).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kk {

inline constexpr const char* kGameOptionsFileName = "Kostkarka-options.txt";
inline constexpr std::size_t kMaxGameOptionsBytes = 64 * 1024;

struct GameOptions {
    bool movesFollowCamera = false;
    bool operator==(const GameOptions&) const = default;
};

struct GameOptionsFile {
    GameOptions options;
    // Lines that are not an option line the reader understands, in order.
    std::vector<std::string> otherLines;
    bool cut = false;
    bool operator==(const GameOptionsFile&) const = default;
};

GameOptionsFile parseGameOptions(std::string_view text);
std::string formatGameOptions(const GameOptionsFile& file);

GameOptionsFile readGameOptionsFile(const std::filesystem::path& path);
// Through safe replacement; false when the file could not be written.
bool writeGameOptionsFile(const std::filesystem::path& path, const GameOptionsFile& file);

} // namespace kk
