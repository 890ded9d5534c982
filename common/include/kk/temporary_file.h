// The hidden files that a write puts beside its target before renaming them
// over it: their names, their creation, and the removal of those that a
// killed program left behind.
//
// A temporary of the file NAME is ".NAME.kktmp-" and six random letters and
// digits, in NAME's folder. When that would not fit the folder's limit on a
// name (255 bytes on most file systems), NAME is cut and a hash of the whole
// name stands after the cut ("." + start of NAME + "~" + 8 hex digits), so
// every target keeps a pattern of its own.
//
// The writer holds an exclusive lock (flock) on its temporary until it has
// renamed it. A temporary is stale, and may be removed, only when all of this
// holds: its name has the pattern of the file being written, it is a regular
// file with one link, it was last written some seconds before this process
// started, and nobody holds its lock. So another live writer's temporary, a
// player's file of a look-alike name, a link (never followed) and a folder are
// all left alone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kk {

// What a temporary's name starts with, for a target of this name in a folder
// whose names may hold nameMax bytes; six random characters follow it.
std::string temporaryNameStem(const std::string& targetName, std::size_t nameMax);

// An open, locked, empty temporary for the target name in the folder, created
// exclusively with mode 0644 less the umask. The caller closes fd (which
// releases the lock) only after renaming or removing the file.
struct TemporaryFile {
    int fd = -1;
    std::filesystem::path path;
};
std::optional<TemporaryFile> createTemporaryFile(const std::filesystem::path& folder,
                                                 const std::string& targetName);

// Removes the stale temporaries of the target name in the folder (see above);
// returns how many it removed. Nothing is removed when this process's start
// time cannot be read.
int removeStaleTemporaries(const std::filesystem::path& folder, const std::string& targetName);

} // namespace kk
