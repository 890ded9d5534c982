// Reading and writing single files by what they are on disk: whether a data
// file's name names a regular file (a FIFO, a device or a folder under a
// set's name is not a set), a whole small file read with the reason it could
// not be, and the writing of a file the game makes for itself, which never
// goes through a symbolic link.
#pragma once

#include "kk/expected.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace kk::shell {

// Whether the path names a regular file (following symbolic links).
bool isRegularFile(const std::filesystem::path& path);

enum class FileProblem { missing, nameTooLong, notRegular, tooLarge, unreadable };
// The words a message puts after the file's name: "is missing", ...
const char* describe(FileProblem problem);

// With followLink false, a symbolic link in the path's place is not a
// regular file (what it points at is not looked at).
Expected<std::vector<std::uint8_t>, FileProblem>
readSmallFile(const std::filesystem::path& path, std::size_t maxBytes, bool followLink);

// A file of the game's own (never the player's) through safe replacement:
// a symbolic link in its place is removed first, so the write lands in a new
// file there and never in the link's target. True when the file holds the
// bytes.
bool writeOwnFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// A folder of the game's own: made when missing, and a symbolic link in its
// place is replaced by a new empty folder (the link's target is left as it
// is). False when there is no folder there afterwards.
bool makeOwnFolder(const std::filesystem::path& path);

} // namespace kk::shell
