// The configuration file "Kostkarka.kfg": TSettings and keyBindings as binary
// fields in a fixed order (the file's order differs from the record's), the
// player name as a counted string. A complete file is 153 + N bytes, N the
// stored length of the name; bytes after the key table are ignored.
//
// Two readers: the game's is all-or-nothing (any failure is one error, and the
// game stops); the configuration tool's is silent and partial (fields read
// before the failure keep the file's values, the rest keep what they held).
#pragma once

#include "kk/expected.h"
#include "kk/program_files.h"
#include "kk/settings.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace kk {

// Messages of the programs about this file.
inline constexpr const char* kConfigMissingCaption = "Error!";
inline constexpr const char* kConfigMissingText =
    "There is no config file! Run game configuration!";
inline constexpr const char* kGameConfigWriteCaption = "Błąd";
inline constexpr const char* kGameConfigWriteText = "Błąd podczas zapisu pliku konfiguracji!";
inline constexpr const char* kToolConfigWriteCaption = "Error";
inline constexpr const char* kToolConfigWriteText = "An error occured while saving config file!";

struct ConfigData {
    TSettings settings;
    KeyBindings keyBindings{};
};

enum class ConfigReadError { CannotOpen, ShortFile };

// The most of the file that is read. A complete file is a few hundred bytes;
// this holds one whose stored name is longer than any program writes (the
// name is cut to 20 characters anyway), and a file of any size costs no more.
inline constexpr std::size_t kConfigReadBytes = 64 * 1024;

std::vector<std::uint8_t> encodeConfig(const TSettings& settings, const KeyBindings& keyBindings);

// All or nothing. On success musicVolume is 0, as the game resets it at every start.
Expected<ConfigData, ConfigReadError> decodeGameConfig(std::span<const std::uint8_t> bytes);
Expected<ConfigData, ConfigReadError> readGameConfig(const std::filesystem::path& path);

// Fields of the file: 27 values (viewAdjust counts as five), the name, the key table.
inline constexpr int kConfigFieldCount = 30;

// Reads over what the two records hold, field by field, until the bytes run out
// (a key table cut short gives the keys it holds). Returns how many fields were
// read whole, kConfigFieldCount for a complete file.
int decodeToolConfig(std::span<const std::uint8_t> bytes, TSettings& settings,
                     KeyBindings& keyBindings);
void readToolConfig(const std::filesystem::path& path, TSettings& settings,
                    KeyBindings& keyBindings);

// Safe replacement: a failed write leaves the previous file whole. False on failure.
bool writeConfig(const std::filesystem::path& path, const TSettings& settings,
                 const KeyBindings& keyBindings);

} // namespace kk
