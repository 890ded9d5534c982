// The small text files a player may edit by hand beside the configuration
// (the gamepad's buttons, the game's options): one setting a line, read only
// up to a limit, so a huge file costs nothing, and written whole through safe
// replacement. What the lines mean is each file's own.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kk {

struct LineFileText {
    std::string text;
    // The file was larger than the limit: `text` holds its whole lines up to
    // there (a line broken at the limit is not the player's line), and
    // writing it back would lose the rest.
    bool cut = false;
};

// Nothing when the file is missing or cannot be read.
std::optional<LineFileText> readLineFile(const std::filesystem::path& path, std::size_t limit);
// False when the file could not be written.
bool writeLineFile(const std::filesystem::path& path, std::string_view text);

// Without the spaces, tabs and carriage returns around it.
std::string_view trimLine(std::string_view line);

// Calls `each` with every line of `text`, without its '\n'.
template <class Each> void forEachLine(std::string_view text, Each&& each) {
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        each(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace kk
