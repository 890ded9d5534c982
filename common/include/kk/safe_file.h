// Whole-file reading with a size cap, and safe replacement of a file: the new
// contents go to a temporary file in the same folder, are flushed to disk and
// renamed over the target, so a failed or interrupted write leaves the old file
// whole. Every writer of the project goes through replaceFileSafely.
#pragma once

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

// True when the target now holds exactly these bytes.
bool replaceFileSafely(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace kk
