// Whole-file reading with a size cap, and safe replacement of a file: the new
// contents go to a temporary file in the same folder, are flushed to disk and
// renamed over the target, so a failed or interrupted write leaves the old file
// whole. Every writer of the project goes through replaceFileSafely.
//
// The replacement keeps what the player set up around the file: the new file
// gets the old one's mode (a new file 0644 less the umask), a symbolic link is
// followed and its target replaced in the target's own folder (the link stays a
// link), and a file without any write permission is left alone: the write
// fails, as writing into it would.
#pragma once

#include "kk/expected.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace kk {

// Largest file any reader of the project takes in whole; data files are tiny.
inline constexpr std::size_t kMaxDataFileBytes = 64u * 1024u * 1024u;

// Nothing when the file cannot be opened or read, is not a regular file (a
// folder, a FIFO, a device: none is ever waited on), or is larger than maxBytes.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path,
                                                       std::size_t maxBytes = kMaxDataFileBytes);

// Why readFileStart gave nothing: the file is not there at all, or it is there
// and cannot be read (no permission, an I/O error, not a regular file). A
// caller that would create the file in the first case must not replace it in
// the second, or whatever it holds is lost.
enum class ReadFailure { Missing, Unreadable };

// The first maxBytes bytes of a regular file, or all of a shorter one: for
// formats whose record stands at the front and whose trailing bytes are
// ignored, however many there are.
Expected<std::vector<std::uint8_t>, ReadFailure>
readFileStart(const std::filesystem::path& path, std::size_t maxBytes = kMaxDataFileBytes);

// True when the target now holds exactly these bytes.
bool replaceFileSafely(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace kk
