#include "confined_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kk::fuzz {

namespace fs = std::filesystem;

namespace {

// Closes a descriptor at the end of its scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

void removeAt(int folderFd, const char* name);

// Removes all that the folder `fd` holds and closes it.
void emptyFolder(int fd) {
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    for (const std::string& name : names)
        removeAt(::dirfd(folder), name.c_str());
    ::closedir(folder);
}

// Removes `name` in the folder `folderFd` and, for a folder, all it holds. A
// link is removed, never followed; a folder a step made read-only is opened
// up first, so that the tree can be removed without root's rights too.
void removeAt(int folderFd, const char* name) {
    struct stat st {};
    if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (!S_ISDIR(st.st_mode)) {
        ::unlinkat(folderFd, name, 0);
        return;
    }
    if ((st.st_mode & 0700) != 0700)
        ::fchmodat(folderFd, name, 0700, 0);
    const int fd = ::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0)
        emptyFolder(fd);
    ::unlinkat(folderFd, name, AT_REMOVEDIR);
}

[[noreturn]] void fail(const std::string& what) {
    std::perror(what.c_str());
    std::abort();
}

} // namespace

ConfinedTree::ConfinedTree(const fs::path& root)
    : root_(fs::canonical(root.parent_path()) / root.filename()) {
    {
        Fd parent(::open(root_.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!parent)
            fail(root_.parent_path().string());
        removeAt(parent.get(), root_.filename().c_str());
    }
    if (::mkdir(root_.c_str(), 0755) != 0)
        fail(root_.string());
    rootFd_ = ::open(root_.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (rootFd_ < 0)
        fail(root_.string());
    if (Fd self(openBeneath({}, O_PATH | O_DIRECTORY)); !self)
        fail("openat2 (Linux 5.6 or later) beneath " + root_.string());
}

ConfinedTree::~ConfinedTree() {
    clear();
    ::close(rootFd_);
    ::rmdir(root_.c_str());
}

int ConfinedTree::openBeneath(const fs::path& path, int flags, mode_t mode) const {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
    how.mode = mode;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const char* name = path.empty() ? "." : path.c_str();
    return static_cast<int>(::syscall(SYS_openat2, rootFd_, name, &how, sizeof how));
}

int ConfinedTree::openParent(const fs::path& path) {
    const fs::path parent = path.parent_path();
    if (const int fd = openBeneath(parent, O_PATH | O_DIRECTORY); fd >= 0 || errno != ENOENT)
        return fd;
    fs::path made;
    for (const fs::path& part : parent) {
        Fd above(openBeneath(made, O_PATH | O_DIRECTORY));
        if (!above)
            return -1;
        ::mkdirat(above.get(), part.c_str(), 0755);
        made /= part;
    }
    return openBeneath(parent, O_PATH | O_DIRECTORY);
}

void ConfinedTree::makeFolder(const fs::path& path) {
    if (Fd parent(openParent(path)); parent)
        ::mkdirat(parent.get(), path.filename().c_str(), 0755);
}

void ConfinedTree::writeFile(const fs::path& path, std::string_view text) {
    Fd parent(openParent(path));
    // Without blocking: the path may be a FIFO made by an earlier step.
    if (Fd file(openBeneath(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK, 0644)); file) {
        [[maybe_unused]] const ssize_t written = ::write(file.get(), text.data(), text.size());
    }
}

void ConfinedTree::makeFifo(const fs::path& path) {
    if (Fd parent(openParent(path)); parent)
        ::mkfifoat(parent.get(), path.filename().c_str(), 0644);
}

void ConfinedTree::makeLink(const fs::path& path, const fs::path& target, bool absolute) {
    Fd parent(openParent(path));
    if (!parent)
        return;
    // Relative to where the link really sits: a folder above it may itself be
    // a link, and the link's text is read from its real place.
    std::string sitsIn(4096, '\0');
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(parent.get())).c_str(),
                                      sitsIn.data(), sitsIn.size());
    if (length <= 0)
        return;
    sitsIn.resize(static_cast<std::size_t>(length));
    const fs::path text = absolute ? root_ / target : (root_ / target).lexically_relative(sitsIn);
    ::symlinkat(text.c_str(), parent.get(), path.filename().c_str());
}

void ConfinedTree::setMode(const fs::path& path, mode_t mode) {
    Fd parent(openParent(path));
    // chmod has no form that resolves beneath a folder: the object is opened
    // beneath the root first, then changed through its descriptor.
    if (Fd object(openBeneath(path, O_PATH)); object)
        ::fchmodat(AT_FDCWD, ("/proc/self/fd/" + std::to_string(object.get())).c_str(), mode, 0);
}

void ConfinedTree::remove(const fs::path& path) {
    if (Fd parent(openParent(path)); parent)
        removeAt(parent.get(), path.filename().c_str());
}

void ConfinedTree::clear() {
    const int fd = ::openat(rootFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
        emptyFolder(fd);
}

} // namespace kk::fuzz
