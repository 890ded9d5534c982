// Any folder tree around an installed program: the bytes build a tree of
// folders, files, links and FIFOs under a temporary root (the programs'
// folder, the installed data, the player's folders), then the program folder
// is chosen. The choice ends in a folder or a message, never waits on a FIFO,
// never escapes the root, and never changes a file the player had.
#include "kk/program_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 22> kPaths = {
    "usr/bin",
    "usr/bin/dane",
    "usr/share/kostkarka",
    "usr/share/kostkarka/dane",
    "usr/share/kostkarka/dane/font.tga",
    "usr/share/kostkarka/Klocki",
    "usr/share/kostkarka/Klocki/A.zkloc",
    "usr/share/kostkarka/Klocki/B.zkloc",
    "usr/share/kostkarka/Kostkarka.kfg",
    "home",
    "home/.local/share",
    "home/.local/share/kostkarka",
    "home/.local/share/kostkarka/dane",
    "home/.local/share/kostkarka/Klocki",
    "home/.local/share/kostkarka/Klocki/A.zkloc",
    "home/.local/share/kostkarka/Klocki/A.rek",
    "home/.local/share/kostkarka/Kostkarka.kfg",
    "xdg",
    "xdg/kostkarka",
    "xdg/kostkarka/dane",
    "xdg/kostkarka/Klocki",
    "xdg/kostkarka/Kostkarka.kfg",
};

constexpr fs::perms kModes[] = {fs::perms(0644), fs::perms(0444), fs::perms(0600),
                                fs::perms(0755), fs::perms(0555), fs::perms(0700)};

// One step of the tree, from three bytes: what to make, where, and with what.
void applyStep(const fs::path& root, std::uint8_t op, std::uint8_t where, std::uint8_t arg) {
    const fs::path path = root / kPaths[where % kPaths.size()];
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    switch (op % 6) {
    case 0:
        fs::create_directories(path, ec);
        break;
    case 1: {
        // Without blocking: the path may be a FIFO made by an earlier step.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK, 0644);
        if (fd >= 0) {
            const std::string text(arg % 8, static_cast<char>(arg));
            [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
            ::close(fd);
        }
        break;
    }
    case 2: {
        // A link to another path of the tree, relative or absolute.
        const fs::path target = root / kPaths[arg % kPaths.size()];
        fs::create_symlink(op & 0x80 ? target : target.lexically_relative(path.parent_path()), path,
                           ec);
        break;
    }
    case 3:
        ::mkfifo(path.c_str(), 0644);
        break;
    case 4:
        fs::permissions(path, kModes[arg % std::size(kModes)], ec);
        break;
    default:
        fs::remove_all(path, ec);
        break;
    }
}

// The player's regular files and their contents, links not followed.
std::map<fs::path, std::string> playersFiles(const fs::path& root) {
    std::map<fs::path, std::string> files;
    for (const char* top : {"home", "xdg"}) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root / top, ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code typeEc;
            if (!it->is_symlink(typeEc) && it->is_regular_file(typeEc)) {
                std::ifstream in(it->path(), std::ios::binary);
                files[it->path()] = {std::istreambuf_iterator<char>(in), {}};
            }
        }
    }
    return files;
}

// Folders made read-only by a step must not keep the tree from being removed.
void removeTree(const fs::path& root) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_symlink(typeEc) && it->is_directory(typeEc))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, typeEc);
    }
    fs::remove_all(root, ec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const fs::path root =
        fs::temp_directory_path() / ("kk_fuzz_folder_" + std::to_string(::getpid()));
    if (fs::exists(root)) // left by an input that ended the program
        removeTree(root);
    fs::create_directories(root / "usr" / "bin");
    const std::uint8_t flags = bytes.empty() ? 0 : bytes[0];
    // Two dozen steps reach every kind of tree the paths allow; more only
    // cost time.
    constexpr std::size_t kMaxSteps = 24;
    for (std::size_t i = 1; i + 3 <= bytes.size() && i < 1 + 3 * kMaxSteps; i += 3)
        applyStep(root, bytes[i], bytes[i + 1], bytes[i + 2]);

    kk::FolderEnvironment env;
    env.exeFolder = root / "usr" / "bin";
    if (flags & 1)
        env.xdgDataHome = (root / "xdg").string();
    else if (flags & 2)
        env.xdgDataHome = "xdg"; // relative: ignored
    if (flags & 4)
        env.home = (root / "home").string();

    const auto before = playersFiles(root);
    const auto folders = kk::chooseProgramFolders(env);
    if (folders) {
        std::error_code ec;
        for (const fs::path& folder : {folders->program, folders->config}) {
            const auto relative =
                fs::weakly_canonical(folder, ec).lexically_relative(fs::weakly_canonical(root, ec));
            if (relative.empty() || *relative.begin() == ".." || !fs::is_directory(folder, ec))
                std::abort();
        }
        if (!fs::is_directory(folders->data / "dane", ec))
            std::abort();
    } else if (folders.error().empty()) {
        std::abort();
    }
    // An older folder's configuration may have moved to the configuration folder.
    const auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const auto& [path, contents] : before) {
        if (read(path) != contents &&
            !(folders && read(folders->config / path.filename()) == contents))
            std::abort();
    }
    removeTree(root);
    return 0;
}
