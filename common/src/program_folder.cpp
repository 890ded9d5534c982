#include "kk/program_folder.h"
#include "kk/program_files.h"
#include "kk/safe_file.h"

#include <unistd.h>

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

std::optional<fs::path> perUserFolder(const FolderEnvironment& env) {
    // A relative XDG_DATA_HOME is invalid and ignored, as for every other program.
    if (!env.xdgDataHome.empty() && fs::path(env.xdgDataHome).is_absolute())
        return fs::path(env.xdgDataHome) / "kostkarka";
    if (!env.home.empty())
        return fs::path(env.home) / ".local" / "share" / "kostkarka";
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

// The link to the installed data. A real folder the player put there instead
// is theirs and stays; a link to anywhere else (an older install, a removed
// one) is pointed back at this install's data.
Failure linkData(const fs::path& link, const fs::path& target) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(link, ec);
    if (ec && status.type() != fs::file_type::not_found)
        return describe("Cannot create the link", link, ec);
    if (fs::is_symlink(status)) {
        if (fs::read_symlink(link, ec) == target && !ec)
            return std::nullopt;
        if (!fs::remove(link, ec) && ec)
            return describe("Cannot replace the link", link, ec);
    } else if (fs::is_directory(status)) {
        return std::nullopt;
    } else if (fs::exists(status)) {
        return describe("Cannot create the link", link,
                        std::make_error_code(std::errc::file_exists));
    }
    fs::create_directory_symlink(target, link, ec);
    // Another of the programs, started at the same moment, may have made it first.
    if (ec == std::errc::file_exists) {
        std::error_code again;
        if (fs::read_symlink(link, again) == target && !again)
            return std::nullopt;
    }
    if (ec)
        return describe("Cannot create the link", link, ec);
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

Failure setUpPerUserFolder(const fs::path& folder, const fs::path& installed) {
    std::error_code ec;
    const fs::path data = fs::canonical(installed / kDataFolder, ec);
    if (ec)
        return describe("Cannot read the game's data", installed / kDataFolder, ec);
    if (auto failure = makeFolder(folder))
        return failure;
    if (auto failure = linkData(folder / kDataFolder, data))
        return failure;
    if (auto failure = makeFolder(folder / kBlockSetFolder))
        return failure;
    if (auto failure = copyShippedSets(installed / kBlockSetFolder, folder / kBlockSetFolder))
        return failure;
    return copyIfMissing(installed / kConfigFileName, folder / kConfigFileName);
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
    return (exeFolder / ".." / "share" / "kostkarka").lexically_normal();
}

Expected<fs::path, std::string> chooseProgramFolder(const FolderEnvironment& env) {
    if (isPortableFolder(env.exeFolder))
        return env.exeFolder;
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
    const auto folder = perUserFolder(env);
    if (!folder)
        return unexpected<std::string>(
            "Cannot choose a folder for the player's files: HOME is not set and "
            "XDG_DATA_HOME is not an absolute path");
    if (auto failure = setUpPerUserFolder(*folder, installed))
        return unexpected(std::move(*failure));
    return *folder;
}

FolderEnvironment currentFolderEnvironment() {
    FolderEnvironment env;
    if (auto folder = executableFolder())
        env.exeFolder = *folder;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"))
        env.xdgDataHome = xdg;
    if (const char* home = std::getenv("HOME"))
        env.home = home;
    return env;
}

Expected<fs::path, std::string> enterProgramFolder() {
    const FolderEnvironment env = currentFolderEnvironment();
    if (env.exeFolder.empty())
        return unexpected<std::string>("Cannot find the program's own folder in /proc/self/exe");
    auto folder = chooseProgramFolder(env);
    if (!folder)
        return folder;
    std::error_code ec;
    fs::current_path(*folder, ec);
    if (ec)
        return unexpected(describe("Cannot enter the folder", *folder, ec));
    return folder;
}

} // namespace kk
