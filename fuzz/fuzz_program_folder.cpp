// Any folder tree around an installed program: the bytes build a tree of
// folders, files, links and FIFOs under a temporary root (the programs'
// folder, the installed data, the player's folders), then the program folder
// is chosen. The choice ends in a folder or a message, never waits on a FIFO,
// never escapes the root, and never changes a file the player had. No step
// of the building can touch anything outside the root, as a hostile tree
// would otherwise lead it there through its own links.
#include "confined_tree.h"
#include "kk/pad_mapping.h"
#include "kk/program_files.h"
#include "kk/program_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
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
void applyStep(kk::fuzz::ConfinedTree& tree, std::uint8_t op, std::uint8_t where,
               std::uint8_t arg) {
    const fs::path path = kPaths[where % kPaths.size()];
    switch (op % 6) {
    case 0:
        tree.makeFolder(path);
        break;
    case 1:
        tree.writeFile(path, std::string(arg % 8, static_cast<char>(arg)));
        break;
    case 2:
        // A link to another path of the tree, absolute or relative.
        tree.makeLink(path, kPaths[arg % kPaths.size()], op & 0x80);
        break;
    case 3:
        tree.makeFifo(path);
        break;
    case 4:
        tree.setMode(path, static_cast<mode_t>(kModes[arg % std::size(kModes)]));
        break;
    default:
        tree.remove(path);
        break;
    }
}

// The player's regular files and their contents, each under its real path:
// a path through a link the program may rightly point elsewhere (a dane link
// left pointing at the wrong folder) would name another file afterwards.
std::map<fs::path, std::string> playersFiles(const fs::path& root) {
    std::map<fs::path, std::string> files;
    for (const char* top : {"home", "xdg"}) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root / top, ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code typeEc;
            if (it->is_symlink(typeEc) || !it->is_regular_file(typeEc))
                continue;
            const fs::path real = fs::canonical(it->path(), typeEc);
            if (!typeEc) {
                std::ifstream in(real, std::ios::binary);
                files[real] = {std::istreambuf_iterator<char>(in), {}};
            }
        }
    }
    return files;
}

// TMPDIR when it is set; otherwise a tmpfs where the machine has one, as
// building trees on a disk costs journal writes for every step.
fs::path scratchFolder() {
    if (!std::getenv("TMPDIR") && ::access("/dev/shm", W_OK | X_OK) == 0)
        return "/dev/shm";
    return fs::temp_directory_path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // One tree for the whole run, emptied after each input.
    static kk::fuzz::ConfinedTree tree(scratchFolder() /
                                       ("kk_fuzz_folder_" + std::to_string(::getpid())));
    const fs::path& root = tree.root();
    tree.makeFolder("usr/bin");
    const std::uint8_t flags = bytes.empty() ? 0 : bytes[0];
    // Two dozen steps reach every kind of tree the paths allow; more only
    // cost time.
    constexpr std::size_t kMaxSteps = 24;
    for (std::size_t i = 1; i + 3 <= bytes.size() && i < 1 + 3 * kMaxSteps; i += 3)
        applyStep(tree, bytes[i], bytes[i + 1], bytes[i + 2]);

    kk::FolderEnvironment env;
    env.exeFolder = root / "usr" / "bin";
    if (flags & 1)
        env.xdgDataHome = (root / "xdg").string();
    else if (flags & 2)
        env.xdgDataHome = "xdg"; // relative: ignored
    if (flags & 4)
        env.home = (root / "home").string();

    const auto before = playersFiles(root);
    // The configuration of an older per-user folder may move to the
    // configuration folder, and does so before the rest of the set-up: a
    // set-up that fails afterwards (a file where Klocki/ must be) leaves it
    // moved, where the next start looks for it. Both places follow from the
    // environment alone (XDG_CONFIG_HOME is never set here), whatever the
    // choice ends in; a configuration moved where that path no longer leads
    // is lost. The old ones are real
    // paths, as the player's files are, taken before a move can change them.
    std::map<fs::path, std::string> movable; // real path -> its name in the configuration folder
    std::optional<fs::path> configFolder;
    if (!env.home.empty()) {
        configFolder = fs::path(env.home) / ".config" / "kostkarka";
        const fs::path older = !env.xdgDataHome.empty() && fs::path(env.xdgDataHome).is_absolute()
                                   ? fs::path(env.xdgDataHome) / "kostkarka"
                                   : fs::path(env.home) / ".local" / "share" / "kostkarka";
        std::error_code ec;
        const fs::path realOlder = fs::weakly_canonical(older, ec);
        if (!ec)
            for (const char* name : {kk::kConfigFileName, kk::kPadMappingFileName})
                movable[realOlder / name] = name;
    }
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
    const auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const auto& [path, contents] : before) {
        if (read(path) == contents)
            continue;
        const auto move = movable.find(path);
        if (move == movable.end() || read(*configFolder / move->second) != contents)
            std::abort();
    }
    tree.clear();
    return 0;
}
