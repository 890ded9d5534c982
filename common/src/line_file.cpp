/*
 * Reads a text file up to a size limit, writes one back as a whole, and trims the blanks around a
 * line; the options and gamepad files are built on these helpers.
 */
#include "kk/line_file.h"

#include "kk/safe_file.h"

#include <vector>

namespace kk {

std::optional<LineFileText> readLineFile(const std::filesystem::path& path, std::size_t limit) {
    // One byte past the limit tells a file of exactly the limit from a larger one.
    const auto bytes = readFileStart(path, limit + 1);
    if (!bytes)
        return std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const bool cut = text.size() > limit;
    if (cut) {
        text = text.substr(0, limit);
        // Drops the line the limit cut through, so no half line reaches a parser. Without any
        // newline rfind gives npos, and npos + 1 wraps to 0, which leaves the text empty.
        text = text.substr(0, text.rfind('\n') + 1);
    }
    return LineFileText{std::string(text), cut};
}

bool writeLineFile(const std::filesystem::path& path, std::string_view text) {
    return replaceFileSafely(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string_view trimLine(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

} // namespace kk
