#include "kk/program_folder.h"

#include <system_error>

namespace kk {

std::optional<std::filesystem::path> programFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::nullopt;
    return exe.parent_path();
}

bool enterProgramFolder() {
    auto folder = programFolder();
    if (!folder)
        return false;
    std::error_code ec;
    std::filesystem::current_path(*folder, ec);
    return !ec;
}

} // namespace kk
