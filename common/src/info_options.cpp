/*
 * Answers --version and --help: one function builds the reply from the command line, the other
 * prints it and turns the outcome into an exit code. An empty result from either means that
 * neither option was given and the program can carry on.
 */
#include "kk/info_options.h"

#include "kk_version.h"

#include <cstdio>
#include <string_view>

namespace kk {

std::optional<std::string> infoOptionText(int argc, const char* const* argv, const char* name,
                                          const char* summary) {
    // Starts at 1 because argv[0] is the program's name. The first match wins: "--help --version"
    // gives only the help, and other arguments are passed over.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--version")
            return std::string(name) + " " + KK_VERSION_STRING + "\n";
        if (arg == "--help")
            return "Usage: " + std::string(name) + " [--help] [--version]\n" + summary +
                   "\n"
                   "\n"
                   "  --help     print this help and exit\n"
                   "  --version  print the version and exit\n"
                   "\n"
                   "Files: the program's own folder when it holds dane/ and is writable; "
                   "otherwise\n"
                   "the configuration in $XDG_CONFIG_HOME/kostkarka (~/.config/kostkarka), the\n"
                   "block sets in $XDG_DATA_HOME/kostkarka (~/.local/share/kostkarka); both made\n"
                   "on first start.\n";
    }
    return std::nullopt;
}

std::optional<int> answerInfoOption(int argc, const char* const* argv, const char* name,
                                    const char* summary) {
    const auto text = infoOptionText(argc, argv, name, summary);
    if (!text)
        return std::nullopt;
    // The flush brings out an error that buffering would hide, such as a full disk, so the exit
    // code is then 1.
    const bool written = std::fputs(text->c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? 0 : 1;
}

} // namespace kk
