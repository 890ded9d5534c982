/*
 * Decides what a path names before touching it, and reports why a file could not be read. Reading
 * goes through checks of name length, file type and size before the contents are fetched. The two
 * functions for the game's own files look at the path without following links, and remove a link
 * before they write or create anything.
 */
#include "regular_file.h"

#include "kk/safe_file.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>

namespace kk::shell {

namespace fs = std::filesystem;

bool isRegularFile(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

const char* describe(FileProblem problem) {
    switch (problem) {
    case FileProblem::missing:
        return "is missing";
    case FileProblem::nameTooLong:
        return "has a name too long for the system";
    case FileProblem::notRegular:
        return "is not a regular file";
    case FileProblem::tooLarge:
        return "is too large";
    case FileProblem::unreadable:
        break;
    }
    return "cannot be read";
}

namespace {

bool nameTooLong(const fs::path& path) {
    // PATH_MAX counts the terminating null and NAME_MAX does not, hence >= here and > for the
    // parts below.
    if (path.native().size() >= PATH_MAX)
        return true;
    for (const fs::path& part : path)
        if (part.native().size() > NAME_MAX)
            return true;
    return false;
}

} // namespace

Expected<std::vector<std::uint8_t>, FileProblem>
readSmallFile(const fs::path& path, std::size_t maxBytes, bool followLink) {
    if (nameTooLong(path))
        return unexpected(FileProblem::nameTooLong);
    struct stat st {};
    if ((followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
        return unexpected(errno == ENOENT         ? FileProblem::missing
                          : errno == ENAMETOOLONG ? FileProblem::nameTooLong
                                                  : FileProblem::unreadable);
    if (!S_ISREG(st.st_mode))
        return unexpected(FileProblem::notRegular);
    // Checked ahead of the read because readWholeFile gives no reason when it fails; whatever
    // fails after this point is reported as unreadable.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return unexpected(FileProblem::tooLarge);
    auto bytes = readWholeFile(path, maxBytes);
    if (!bytes)
        return unexpected(FileProblem::unreadable);
    return std::move(*bytes);
}

bool writeOwnFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    // Removing a symbolic link deletes the link and leaves its target. If it cannot be removed,
    // nothing is written.
    if (fs::is_symlink(fs::symlink_status(path, ec)) && !fs::remove(path, ec))
        return false;
    return replaceFileSafely(path, bytes);
}

bool makeOwnFolder(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (fs::is_symlink(status) && !fs::remove(path, ec))
        return false;
    // The status dates from before the removal, so a link that was just removed does not count as
    // a folder and a new one is created below.
    if (fs::is_directory(status))
        return true;
    fs::create_directory(path, ec);
    // The answer comes from a fresh look at the disk, not from create_directory: an ordinary file
    // in the way gives false, a folder made meanwhile gives true.
    return fs::is_directory(fs::symlink_status(path, ec));
}

} // namespace kk::shell
