// The layout of the program folder, which every program makes its current
// directory: the block sets in their folder, each set's record file and
// replays beside it under the set's name, the pictures, models and sounds in
// the data folder, and the configuration file. The names are the files'
// own, shared with the players' existing folders, so they never change.
#pragma once

#include <string_view>

namespace kk {

inline constexpr const char* kBlockSetFolder = "Klocki";
inline constexpr std::string_view kBlockSetSuffix = ".zkloc";
inline constexpr std::string_view kRecordFileSuffix = ".rek";
inline constexpr const char* kDataFolder = "dane";
inline constexpr const char* kConfigFileName = "Kostkarka.kfg";

} // namespace kk
