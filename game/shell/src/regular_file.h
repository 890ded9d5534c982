// Reading a data file only when it is a regular file: a FIFO, a device or a
// directory under a data file's name is refused without blocking on it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace kk::shell {

std::optional<std::vector<std::uint8_t>> readRegularFile(const std::filesystem::path& path,
                                                         std::size_t maxBytes);

// Whether the path names a regular file (following symbolic links).
bool isRegularFile(const std::filesystem::path& path);

} // namespace kk::shell
