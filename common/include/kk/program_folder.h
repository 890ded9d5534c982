// Every program opens its data by relative names ("Klocki/", "dane/",
// "Kostkarka.kfg"), so each makes the folder of its own executable the current
// directory at start.
#pragma once

#include <filesystem>
#include <optional>

namespace kk {

// The folder holding the running executable, read from /proc/self/exe.
std::optional<std::filesystem::path> programFolder();

// chdir into programFolder(); false when either step fails.
bool enterProgramFolder();

} // namespace kk
