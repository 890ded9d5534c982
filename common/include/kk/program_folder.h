// The program folder: every program opens its data by relative names
// ("Klocki/", "dane/", "Kostkarka.kfg"), so each makes one folder the current
// directory at start, and all three programs choose it the same way:
//
//  - the executable's own folder when it holds dane/ and is writable (the
//    build folder, an unpacked portable copy);
//  - otherwise the per-user folder $XDG_DATA_HOME/kostkarka (HOME/.local/share
//    /kostkarka when XDG_DATA_HOME is unset, empty or not absolute), set up
//    from the installed data at <exe folder>/../share/kostkarka: dane a link
//    to the installed dane/, Klocki/ with copies of the shipped sets that are
//    missing, and Kostkarka.kfg copied from the default when missing. Nothing
//    the player has there is ever overwritten; a dane link that points
//    elsewhere (or nowhere) is pointed back at the installed data.
//
// A failure comes back as a message naming the path and the reason, for the
// program to show before it ends.
#pragma once

#include "kk/expected.h"

#include <filesystem>
#include <optional>
#include <string>

namespace kk {

inline constexpr const char* kProgramFolderErrorCaption = "Error";

// What the choice depends on; empty strings stand for unset variables.
struct FolderEnvironment {
    std::filesystem::path exeFolder;
    std::string xdgDataHome;
    std::string home;
};

// The folder holding the running executable, read from /proc/self/exe.
std::optional<std::filesystem::path> executableFolder();

// Where installed programs find the shipped data, relative to their own folder.
std::filesystem::path installedDataFolder(const std::filesystem::path& exeFolder);

// Chooses the program folder, making and filling the per-user folder when that
// is the choice. Does not change the current directory.
Expected<std::filesystem::path, std::string> chooseProgramFolder(const FolderEnvironment& env);

// The real environment: executableFolder(), XDG_DATA_HOME and HOME.
FolderEnvironment currentFolderEnvironment();

// Chooses the program folder for the real environment and makes it the current
// directory; the folder, or the message to show.
Expected<std::filesystem::path, std::string> enterProgramFolder();

} // namespace kk
