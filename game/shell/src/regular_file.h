// Whether a data file's name names a regular file: a FIFO, a device or a
// directory under a set's name is not a set.
#pragma once

#include <filesystem>

namespace kk::shell {

// Whether the path names a regular file (following symbolic links).
bool isRegularFile(const std::filesystem::path& path);

} // namespace kk::shell
