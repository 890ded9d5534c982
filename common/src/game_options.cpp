#include "kk/game_options.h"

#include "kk/line_file.h"

#include <optional>

namespace kk {

namespace {

constexpr const char* kHeader = "# Kostkarka options: one \"option = yes\" or \"option = no\" "
                                "line each";
constexpr std::string_view kMovesFollowCamera = "moves-follow-camera";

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
    const auto value = yesNo(trimLine(line.substr(equals + 1)));
    if (!value || trimLine(line.substr(0, equals)) != kMovesFollowCamera)
        return false;
    options.movesFollowCamera = *value;
    return true;
}

} // namespace

GameOptionsFile parseGameOptions(std::string_view text) {
    GameOptionsFile file;
    // A NUL or a stray byte spoils only its own line: it names no option, so
    // the line is kept as one not understood.
    forEachLine(text, [&file](std::string_view line) {
        if (!readOptionLine(line, file.options) && trimLine(line) != kHeader &&
            !trimLine(line).empty())
            file.otherLines.emplace_back(line);
    });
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
    const auto read = readLineFile(path, kMaxGameOptionsBytes);
    if (!read)
        return {};
    GameOptionsFile file = parseGameOptions(read->text);
    file.cut = read->cut;
    return file;
}

bool writeGameOptionsFile(const std::filesystem::path& path, const GameOptionsFile& file) {
    return writeLineFile(path, formatGameOptions(file));
}

} // namespace kk
