#include "kk/program_folder.h"
#include "kk/pad_mapping.h"
#include "kk/program_files.h"
#include "kk/safe_file.h"
#include "kk_install_layout.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace kk {

namespace fs = std::filesystem;

namespace {

using Failure = std::optional<std::string>;

std::string describe(const std::string& what, const fs::path& path, const std::error_code& ec) {
    return what + " " + path.string() + ": " + ec.message();
}

bool isPortableFolder(const fs::path& exeFolder) {
    std::error_code ec;
    return fs::is_directory(exeFolder / kDataFolder, ec) && ::access(exeFolder.c_str(), W_OK) == 0;
}

// $<variable>/kostkarka, or HOME/<fallback>/kostkarka; a relative value of the
// variable is invalid and ignored, as for every other program.
std::optional<fs::path> perUserFolder(const std::string& variable, const std::string& home,
                                      const fs::path& fallback) {
    if (!variable.empty() && fs::path(variable).is_absolute())
        return fs::path(variable) / "kostkarka";
    if (!home.empty())
        return fs::path(home) / fallback / "kostkarka";
    return std::nullopt;
}

Failure makeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec && !fs::is_directory(folder, ec) && !ec)
        ec = std::make_error_code(std::errc::not_a_directory);
    if (ec)
        return describe("Cannot create the folder", folder, ec);
    return std::nullopt;
}

// Moves a file of an older per-user folder to its new place, unless one is
// there already (then the old one stays where it was: nothing is lost). A
// link moves as a link to the same target, also when it was relative.
Failure moveIfMissing(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(source, ec);
    if (!fs::exists(status) || fs::exists(fs::symlink_status(target, ec)))
        return std::nullopt;
    if (fs::is_symlink(status)) {
        fs::path to = fs::read_symlink(source, ec);
        if (!ec && to.is_relative())
            to = source.parent_path() / to;
        if (!ec)
            fs::create_symlink(to, target, ec);
        if (!ec)
            fs::remove(source, ec);
    } else if (::link(source.c_str(), target.c_str()) == 0) {
        // Unlike a rename, a new name never replaces a file that appeared meanwhile.
        fs::remove(source, ec);
    } else if (errno == EXDEV || errno == EPERM) { // another file system, or one without links
        if (fs::copy_file(source, target, fs::copy_options::none, ec))
            fs::remove(source, ec);
    } else {
        ec.assign(errno, std::system_category());
    }
    // Another of the programs, started at the same moment, may have moved it first.
    std::error_code again;
    if (ec && !fs::exists(fs::symlink_status(source, again)))
        return std::nullopt;
    if (ec)
        return describe("Cannot move " + source.string() + " to", target, ec);
    return std::nullopt;
}

// An older version read the data through a link into the install, which
// dangles once the game is removed.
Failure removeOlderDataLink(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(folder / kDataFolder, ec)) &&
        !fs::remove(folder / kDataFolder, ec) && ec)
        return describe("Cannot remove the link", folder / kDataFolder, ec);
    return std::nullopt;
}

// An older version kept the configuration beside the sets.
Failure moveOlderConfiguration(const fs::path& folder, const fs::path& config) {
    for (const char* name : {kConfigFileName, kPadMappingFileName})
        if (auto failure = moveIfMissing(folder / name, config / name))
            return failure;
    return std::nullopt;
}

// Copies source to target unless target exists; never overwrites, even a file
// that appears meanwhile. The copy appears whole or not at all: a copy killed
// half way would otherwise be a damaged file that every later start keeps as
// the player's own. It is writable for the player even when the installed file
// is read-only.
Failure copyIfMissing(const fs::path& source, const fs::path& target) {
    const std::error_code ec = copyFileIfMissing(source, target);
    if (ec && ec != std::errc::file_exists)
        return describe("Cannot copy " + source.string() + " to", target, ec);
    return std::nullopt;
}

Failure copyShippedSets(const fs::path& installedSets, const fs::path& sets) {
    std::error_code ec;
    if (!fs::is_directory(installedSets, ec))
        return std::nullopt; // nothing shipped: the game itself says there are no sets
    for (fs::directory_iterator it(installedSets, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (it->path().extension() != kBlockSetSuffix || !it->is_regular_file(typeEc))
            continue;
        if (auto failure = copyIfMissing(it->path(), sets / it->path().filename()))
            return failure;
    }
    if (ec)
        return describe("Cannot read the folder", installedSets, ec);
    return std::nullopt;
}

Failure setUpPerUserFolders(const ProgramFolders& folders) {
    if (auto failure = makeFolder(folders.program))
        return failure;
    // Before the configuration folder is made: a path to it may run through
    // the link (a HOME or XDG_CONFIG_HOME pointing into the old folder), and
    // removing the link after the move would leave the player's
    // configuration inside the install, where that path no longer leads.
    if (auto failure = removeOlderDataLink(folders.program))
        return failure;
    if (auto failure = makeFolder(folders.config))
        return failure;
    // Before the default configuration is copied, which would stand in the way.
    if (auto failure = moveOlderConfiguration(folders.program, folders.config))
        return failure;
    if (auto failure = makeFolder(folders.program / kBlockSetFolder))
        return failure;
    if (auto failure =
            copyShippedSets(folders.data / kBlockSetFolder, folders.program / kBlockSetFolder))
        return failure;
    return copyIfMissing(folders.data / kConfigFileName, folders.config / kConfigFileName);
}

} // namespace

std::optional<fs::path> executableFolder() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::nullopt;
    return exe.parent_path();
}

fs::path installedDataFolder(const fs::path& exeFolder) {
    return (exeFolder / KK_DATA_FROM_PROGRAMS).lexically_normal();
}

fs::path shippedDataFolder(const FolderEnvironment& env) {
    return isPortableFolder(env.exeFolder) ? env.exeFolder : installedDataFolder(env.exeFolder);
}

Expected<ProgramFolders, std::string> chooseProgramFolders(const FolderEnvironment& env) {
    if (isPortableFolder(env.exeFolder))
        return ProgramFolders{env.exeFolder, env.exeFolder, env.exeFolder};
    const fs::path installed = installedDataFolder(env.exeFolder);
    std::error_code ec;
    if (!fs::is_directory(installed / kDataFolder, ec)) {
        // A portable copy with its data but no right to write there cannot
        // keep settings or scores; saying the data is missing would mislead.
        if (fs::is_directory(env.exeFolder / kDataFolder, ec))
            return unexpected<std::string>(
                "The program's folder " + env.exeFolder.string() +
                " is not writable, and no installed data was found beside it (there is no "
                "folder " +
                (installed / kDataFolder).string() + ")");
        return unexpected<std::string>("The game's data was not found: there is no folder " +
                                       (installed / kDataFolder).string() + " nor " +
                                       (env.exeFolder / kDataFolder).string());
    }
    const auto program = perUserFolder(env.xdgDataHome, env.home, fs::path(".local") / "share");
    const auto config = perUserFolder(env.xdgConfigHome, env.home, ".config");
    if (!program || !config)
        return unexpected<std::string>(
            "Cannot choose a folder for the player's files: HOME is not set and " +
            std::string(program ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME") +
            " is not an absolute path");
    ProgramFolders folders{*program, *config, installed};
    if (auto failure = setUpPerUserFolders(folders))
        return unexpected(std::move(*failure));
    return folders;
}

FolderEnvironment currentFolderEnvironment() {
    FolderEnvironment env;
    if (auto folder = executableFolder())
        env.exeFolder = *folder;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"))
        env.xdgDataHome = xdg;
    if (const char* home = std::getenv("HOME"))
        env.home = home;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"))
        env.xdgConfigHome = xdg;
    return env;
}

Expected<ProgramFolders, std::string> enterProgramFolder() {
    const FolderEnvironment env = currentFolderEnvironment();
    if (env.exeFolder.empty())
        return unexpected<std::string>("Cannot find the program's own folder in /proc/self/exe");
    auto folders = chooseProgramFolders(env);
    if (!folders)
        return folders;
    std::error_code ec;
    fs::current_path(folders->program, ec);
    if (ec)
        return unexpected(describe("Cannot enter the folder", folders->program, ec));
    return folders;
}

} // namespace kk
