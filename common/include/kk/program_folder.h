// The program folders: every program opens its files by relative names
// ("Klocki/", "dane/", "Kostkarka.kfg"), and all three choose them the same way:
//
//  - portable: the executable's own folder when it holds dane/ and is
//    writable (the build folder, an unpacked copy) is all three folders;
//  - installed: the shipped data is read where the build installed it (the
//    path from the programs' folder to it is the build's), the configuration
//    (Kostkarka.kfg, Kostkarka-pad.txt) is kept in $XDG_CONFIG_HOME/kostkarka
//    and the block sets with their records and replays in
//    $XDG_DATA_HOME/kostkarka (HOME/.config and HOME/.local/share when a
//    variable is unset, empty or not absolute). Missing shipped sets and a
//    missing configuration are copied from the installed ones; nothing the
//    player has is ever overwritten. A folder of an older version, which kept
//    everything in $XDG_DATA_HOME/kostkarka with a dane link into the
//    install, has its configuration moved to its new place once and the link
//    removed.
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
    std::string xdgConfigHome;
};

// Where one program's files are; the three are one folder in a portable copy.
struct ProgramFolders {
    std::filesystem::path program; // the current directory: Klocki/ (sets, records, replays)
    std::filesystem::path config;  // Kostkarka.kfg, Kostkarka-pad.txt, Kostkarka-options.txt
    std::filesystem::path data;    // dane/, read only
};

// The folder holding the running executable, read from /proc/self/exe.
std::optional<std::filesystem::path> executableFolder();

// Where installed programs find the shipped data, from their own folder.
std::filesystem::path installedDataFolder(const std::filesystem::path& exeFolder);

// The folder holding dane/ for these programs: their own in a portable copy,
// the installed data otherwise. Makes nothing.
std::filesystem::path shippedDataFolder(const FolderEnvironment& env);

// Chooses the folders, making and filling the per-user ones when those are
// the choice. Does not change the current directory.
Expected<ProgramFolders, std::string> chooseProgramFolders(const FolderEnvironment& env);

// The real environment: executableFolder(), XDG_DATA_HOME, XDG_CONFIG_HOME and HOME.
FolderEnvironment currentFolderEnvironment();

// Chooses the folders for the real environment and makes the program folder
// the current directory; the folders, or the message to show.
Expected<ProgramFolders, std::string> enterProgramFolder();

} // namespace kk
