// Writes the game's data into a program folder: dane/ (pictures, models,
// sounds, the programs' window icon), Klocki/ (the block sets), icons/hicolor/
// (the application icon at every size, laid out as the desktop's icon theme
// wants it, for installing) and, only when there is none, the configuration
// file with the default settings. Record files (*.rek) and an
// existing configuration are never touched, so rebuilding keeps a player's
// settings and scores. A file already holding the right bytes is left alone.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kk::assets {

// Returns the problems met (empty when every file is in place).
std::vector<std::string> writeProgramData(const std::filesystem::path& folder);

} // namespace kk::assets
