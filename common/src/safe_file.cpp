#include "kk/safe_file.h"
#include "kk/temporary_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kk {

namespace fs = std::filesystem;

namespace {

// Reads a regular file from its start. With refuseLarger a file (or what is
// read of it) longer than maxBytes is a failure; otherwise the read stops there.
Expected<std::vector<std::uint8_t>, ReadFailure>
readRegularFile(const fs::path& path, std::size_t maxBytes, bool refuseLarger) {
    // Opened without blocking, so a FIFO or a device given as a data file is
    // refused at once instead of waiting for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return unexpected(errno == ENOENT ? ReadFailure::Missing : ReadFailure::Unreadable);
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              (!refuseLarger || static_cast<std::uintmax_t>(st.st_size) <= maxBytes);
    std::vector<std::uint8_t> data;
    if (ok)
        data.reserve(static_cast<std::size_t>(
            std::min<std::uintmax_t>(static_cast<std::uintmax_t>(st.st_size), maxBytes)));
    std::uint8_t chunk[16384];
    while (ok && (refuseLarger || data.size() < maxBytes)) {
        const std::size_t want =
            refuseLarger ? sizeof chunk : std::min(sizeof chunk, maxBytes - data.size());
        const ssize_t n = ::read(fd, chunk, want);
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
        return unexpected(ReadFailure::Unreadable);
    return data;
}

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

// Where a write to the path lands: the end of its chain of symbolic links
// (a link to a file that does not exist yet names the file to create).
// Nothing for a chain that loops or cannot be read.
std::optional<fs::path> followLinks(fs::path path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec)
            return std::nullopt;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

// A file the player has made read-only stays as it is. Write bits are looked
// at besides access(), which grants root everything.
bool mayReplace(const fs::path& path, const struct stat& st) {
    return (st.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// A write beyond the process's file-size limit raises SIGXFSZ, which by
// default ends the program before it can remove its temporary file: refuse
// such a write before anything is written.
bool withinFileSizeLimit(std::size_t size) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return true;
    return static_cast<std::uintmax_t>(size) <= static_cast<std::uintmax_t>(limit.rlim_cur);
}

// Where a write that must not go through a link lands: the path itself, or
// nothing when it is a link.
std::optional<fs::path> unlessLink(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        return std::nullopt;
    return path;
}

fs::path folderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

std::error_code lastError() {
    return {errno ? errno : EIO, std::generic_category()};
}

bool copyAll(int in, int out) {
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(in, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        if (!writeAll(out, std::span<const std::uint8_t>(chunk, static_cast<std::size_t>(n))))
            return false;
    }
}

// Gives the finished temporary the target's name unless that name has been
// taken meanwhile. A file system without the no-replace rename gets a hard
// link, which never replaces either.
bool publishWithoutReplacing(const fs::path& temporary, const fs::path& target) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(temporary.c_str(), target.c_str()) != 0)
        return false;
    ::unlink(temporary.c_str());
    return true;
}

// The rename is durable only once the folder's entry is on disk too. A folder
// that cannot be opened for this still holds the new file.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

std::optional<std::vector<std::uint8_t>> readWholeFile(const fs::path& path, std::size_t maxBytes) {
    auto data = readRegularFile(path, maxBytes, true);
    if (!data)
        return std::nullopt;
    return std::move(*data);
}

Expected<std::vector<std::uint8_t>, ReadFailure> readFileStart(const fs::path& path,
                                                               std::size_t maxBytes) {
    return readRegularFile(path, maxBytes, false);
}

bool replaceFileSafely(const fs::path& path, std::span<const std::uint8_t> bytes, LinkRule links) {
    const auto target = links == LinkRule::Refuse ? unlessLink(path) : followLinks(path);
    if (!target)
        return false;
    struct stat old {};
    const bool exists = ::stat(target->c_str(), &old) == 0;
    if ((exists && !mayReplace(*target, old)) || !withinFileSizeLimit(bytes.size()))
        return false;
    // The temporary file lives in the target's own folder, so the final rename
    // stays on one file system and is atomic. What an earlier, killed write
    // left there goes first: it may hold the room this one needs.
    const fs::path folder = folderOf(*target);
    removeStaleTemporaries(folder, target->filename());
    auto temporary = createTemporaryFile(folder, target->filename());
    if (!temporary)
        return false;
    bool ok = true;
    if (exists) {
        // Owner first (best effort: only root may give a file away), then the
        // mode, which a change of owner could otherwise clear.
        [[maybe_unused]] const int owned = ::fchown(temporary->fd, old.st_uid, old.st_gid);
        ok = ::fchmod(temporary->fd, old.st_mode & 07777) == 0;
    }
    ok = ok && writeAll(temporary->fd, bytes) && ::fsync(temporary->fd) == 0;
    // Renamed while still open, so its lock keeps other programs' clean-up
    // away until it has its final name; after fsync a close cannot lose it.
    ok = ok && ::rename(temporary->path.c_str(), target->c_str()) == 0;
    if (!ok)
        ::unlink(temporary->path.c_str());
    ::close(temporary->fd);
    if (ok)
        syncFolder(folder);
    return ok;
}

std::error_code copyFileIfMissing(const fs::path& source, const fs::path& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0)
        return std::make_error_code(std::errc::file_exists);
    const int in = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return lastError();
    std::error_code error;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode))
        error = std::make_error_code(std::errc::invalid_argument);
    const fs::path folder = folderOf(target);
    std::optional<TemporaryFile> temporary;
    if (!error) {
        removeStaleTemporaries(folder, target.filename());
        temporary = createTemporaryFile(folder, target.filename());
        if (!temporary)
            error = lastError();
    }
    errno = 0;
    if (!error && !(copyAll(in, temporary->fd) && ::fsync(temporary->fd) == 0 &&
                    publishWithoutReplacing(temporary->path, target)))
        error = lastError();
    ::close(in);
    if (temporary) {
        if (error)
            ::unlink(temporary->path.c_str());
        ::close(temporary->fd);
    }
    if (!error)
        syncFolder(folder);
    return error;
}

} // namespace kk
