#include "kk/game_options.h"

#include "kk/safe_file.h"

#include <optional>

namespace kk {

namespace {

constexpr const char* kHeader = "# Kostkarka options: one \"option = yes\" or \"option = no\" "
                                "line each";
constexpr std::string_view kMovesFollowCamera = "moves-follow-camera";

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::optional<bool> yesNo(std::string_view word) {
    if (word == "yes")
        return true;
    if (word == "no")
        return false;
    return std::nullopt;
}

// The option a line sets, when it is one the reader knows with a value it
// understands.
bool readOptionLine(std::string_view line, GameOptions& options) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return false;
    const auto value = yesNo(trim(line.substr(equals + 1)));
    if (!value || trim(line.substr(0, equals)) != kMovesFollowCamera)
        return false;
    options.movesFollowCamera = *value;
    return true;
}

} // namespace

GameOptionsFile parseGameOptions(std::string_view text) {
    GameOptionsFile file;
    // A NUL or a stray byte spoils only its own line: it names no option, so
    // the line is kept as one not understood.
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!readOptionLine(line, file.options) && trim(line) != kHeader && !trim(line).empty())
            file.otherLines.emplace_back(line);
    }
    return file;
}

std::string formatGameOptions(const GameOptionsFile& file) {
    std::string out = std::string(kHeader) + "\n";
    out += std::string(kMovesFollowCamera) + " = " +
           (file.options.movesFollowCamera ? "yes" : "no") + "\n";
    for (const std::string& line : file.otherLines)
        out += line + "\n";
    return out;
}

GameOptionsFile readGameOptionsFile(const std::filesystem::path& path) {
    // One byte past the limit tells a file of exactly the limit from a larger one.
    const auto bytes = readFileStart(path, kMaxGameOptionsBytes + 1);
    if (!bytes)
        return {};
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const bool cut = text.size() > kMaxGameOptionsBytes;
    if (cut) {
        // A line broken at the limit is not the player's line: leave it out.
        text = text.substr(0, kMaxGameOptionsBytes);
        text = text.substr(0, text.rfind('\n') + 1);
    }
    GameOptionsFile file = parseGameOptions(text);
    file.cut = cut;
    return file;
}

bool writeGameOptionsFile(const std::filesystem::path& path, const GameOptionsFile& file) {
    const std::string text = formatGameOptions(file);
    return replaceFileSafely(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

} // namespace kk
