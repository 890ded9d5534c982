#include "kk/safe_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kk {

namespace fs = std::filesystem;

std::optional<std::vector<std::uint8_t>> readWholeFile(const fs::path& path, std::size_t maxBytes) {
    // Opened without blocking, so a FIFO or a device given as a data file is
    // refused at once instead of waiting for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<std::uintmax_t>(st.st_size) <= maxBytes;
    std::vector<std::uint8_t> data;
    if (ok)
        data.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[16384];
    while (ok) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // The file may grow while it is read: the cap holds for what is read.
        ok = data.size() + static_cast<std::size_t>(n) <= maxBytes;
        if (ok)
            data.insert(data.end(), chunk, chunk + n);
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return data;
}

namespace {

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool replaceFileSafely(const fs::path& path, std::span<const std::uint8_t> bytes) {
    fs::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    // mkstemp gives a unique name in the target's own folder, so the final
    // rename stays on one file system and is atomic.
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return false;
    // mkstemp creates the file 0600; data files are shared like any other file.
    (void)::fchmod(fd, 0644);
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(pattern.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(pattern.c_str());
    return ok;
}

} // namespace kk
