// Whole-file reading with a size cap, and safe replacement of a file: the new
// contents go to a temporary file in the same folder, are flushed to disk and
// renamed over the target, so a failed or interrupted write leaves the old file
// whole. Every writer of the project goes through replaceFileSafely (or, for
// a file made only where there is none, copyFileIfMissing).
//
// The replacement keeps what the player set up around the file: the new file
// gets the old one's mode (a new file 0644 less the umask), a symbolic link is
// followed and its target replaced in the target's own folder (the link stays a
// link), and a file without any write permission is left alone: the write
// fails, as writing into it would. Files the program generates may ask for a
// link never to be followed instead.
//
// A killed write leaves its hidden temporary beside the target; the next write
// of that target removes it (kk/temporary_file.h says which files count).
#pragma once

#include "kk/expected.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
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
// ignored, however many there are. Only that much is read, so the caller
// passes what its record can need, not a cap for whole files.
Expected<std::vector<std::uint8_t>, ReadFailure> readFileStart(const std::filesystem::path& path,
                                                               std::size_t maxBytes);

// What a write does when the target's name is a symbolic link.
enum class LinkRule {
    FollowToTarget, // the player's own files: the link's target is replaced
    Refuse,         // the write fails and the link stays as it is
};

// True when the target now holds exactly these bytes. With LinkRule::Refuse
// the final name is never followed (the folders on the way still are): even a
// link put there during the write is replaced as a name, its target untouched.
bool replaceFileSafely(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                       LinkRule links = LinkRule::FollowToTarget);

// Copies source to target only when nothing at all (not even a dangling link)
// is at the target's name, and never over a file that appears meanwhile: the
// copy is written under a temporary name and appears whole or not at all, so a
// kill during the copy leaves no part of a file. The copy is the player's: mode
// 0644 less the umask, whatever the source's. No error when it was copied;
// std::errc::file_exists when something was already there.
std::error_code copyFileIfMissing(const std::filesystem::path& source,
                                  const std::filesystem::path& target);

} // namespace kk
