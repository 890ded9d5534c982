#include "kk/temporary_file.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace kk {

namespace fs = std::filesystem;

namespace {

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLength = 6;
constexpr std::string_view kMarker = ".kktmp-";
constexpr std::size_t kDefaultNameMax = 255;
constexpr std::int64_t kAgeMargin = 5'000'000'000; // nanoseconds

std::string hashOf(const std::string& text) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    return hex;
}

// A cut inside a UTF-8 sequence would leave a name no file manager can show.
std::size_t backToCharacterStart(const std::string& text, std::size_t cut) {
    for (int step = 0; step < 3 && cut > 0 && cut < text.size() &&
                       (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80;
         ++step)
        --cut;
    return cut;
}

std::size_t folderNameMax(const fs::path& folder) {
    const long max = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return max > 0 ? static_cast<std::size_t>(max) : kDefaultNameMax;
}

std::string randomSuffix(int attempt) {
    unsigned char random[kRandomLength] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>((now >> (8 * i)) + attempt + ::getpid());
    }
    std::string suffix;
    for (unsigned char r : random)
        suffix += kLetters[r % (sizeof kLetters - 1)];
    return suffix;
}

bool isRandomSuffix(std::string_view text) {
    if (text.size() != kRandomLength)
        return false;
    for (char c : text)
        if (std::string_view(kLetters).find(c) == std::string_view::npos)
            return false;
    return true;
}

std::int64_t nanoseconds(const struct timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// When this process started, on the wall clock, in nanoseconds. The kernel
// gives it in clock ticks since boot, rounded down, so the figure is never
// later than the true start.
std::optional<std::int64_t> processStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    // The command name in parentheses may hold spaces and parentheses itself.
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // The start time is field 22; the fields after the name begin with field 3.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long ticks = 0;
    const long hz = ::sysconf(_SC_CLK_TCK);
    struct timespec now {
    }, sinceBoot{};
    if (!(fields >> ticks) || hz <= 0 || ::clock_gettime(CLOCK_REALTIME, &now) != 0 ||
        ::clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0)
        return std::nullopt;
    const std::int64_t boot = nanoseconds(now) - nanoseconds(sinceBoot);
    return boot + static_cast<std::int64_t>(ticks) * (1'000'000'000 / hz);
}

// The entry is removed only if it is still the file that was looked at and
// locked, not one put in its place meanwhile.
bool removeIfStale(int folderFd, const char* name, std::int64_t before) {
    const int fd =
        ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {
    }, now{};
    bool removed = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
        nanoseconds(st.st_mtim) < before && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folderFd, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
        now.st_ino == st.st_ino)
        removed = ::unlinkat(folderFd, name, 0) == 0;
    ::close(fd);
    return removed;
}

} // namespace

std::string temporaryNameStem(const std::string& targetName, std::size_t nameMax) {
    const std::size_t fixed = 1 + kMarker.size() + kRandomLength;
    if (fixed + targetName.size() <= nameMax)
        return "." + targetName + std::string(kMarker);
    const std::string hash = "~" + hashOf(targetName);
    const std::size_t room = nameMax > fixed + hash.size() ? nameMax - fixed - hash.size() : 0;
    const std::size_t cut = backToCharacterStart(targetName, std::min(room, targetName.size()));
    return "." + targetName.substr(0, cut) + hash + std::string(kMarker);
}

std::optional<TemporaryFile> createTemporaryFile(const fs::path& folder,
                                                 const std::string& targetName) {
    const std::string stem = temporaryNameStem(targetName, folderNameMax(folder));
    for (int attempt = 0; attempt < 100; ++attempt) {
        TemporaryFile file;
        file.path = folder / (stem + randomSuffix(attempt));
        file.fd = ::open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file.fd >= 0) {
            // A file system without locks still gets the file: then no other
            // program's clean-up can lock it either, and so none removes it.
            (void)::flock(file.fd, LOCK_EX | LOCK_NB);
            return file;
        }
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

int removeStaleTemporaries(const fs::path& folder, const std::string& targetName) {
    const auto started = processStart();
    if (!started)
        return 0;
    // File times are coarser than the clock (a few milliseconds; two seconds
    // on FAT): only what is clearly older than this process counts.
    const std::int64_t before = *started - kAgeMargin;
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    const std::string stem = temporaryNameStem(targetName, folderNameMax(where));
    DIR* dir = ::opendir(where.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() == stem.size() + kRandomLength && name.starts_with(stem) &&
            isRandomSuffix(name.substr(stem.size())) &&
            removeIfStale(::dirfd(dir), entry->d_name, before))
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace kk
