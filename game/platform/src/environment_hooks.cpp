/*
 * Turns environment variables into one EnvironmentHooks value, or into an error text naming the
 * variable, its value and what was expected. Every variable goes through a lookup function, so the
 * same reading works on the real environment or on values given by a caller. A bad value does not
 * stop the reading: it is noted, the rest are still read, and the error is checked once at the
 * end. The frame log hook is then used by appending lines to its file.
 */
#include "kk/platform/environment_hooks.h"

#include "kk/parse_number.h"

#include <cstdlib>
#include <fstream>

namespace kk::platform {

namespace {

// Reads each hook in turn; the first bad value is kept as the error.
class HookReader {
public:
    explicit HookReader(const EnvironmentLookup& lookup) : lookup_(lookup) {}

    // A variable set to an empty text counts as not set, for all the readers below.
    std::optional<std::string> text(const char* name) const {
        auto value = lookup_(name);
        if (value && value->empty())
            return std::nullopt;
        return value;
    }

    template <class T> std::optional<T> number(const char* name, T least, const char* expected) {
        const auto value = text(name);
        if (!value)
            return std::nullopt;
        const auto n = parseNumber<T>(*value);
        // Text that does not parse and a number below `least` are refused alike; an unset variable
        // is no error.
        if (!n || *n < least) {
            refuse(name, *value, expected);
            return std::nullopt;
        }
        return n;
    }

    std::optional<ShotHook> shot(const char* name) {
        const auto value = text(name);
        if (!value)
            return std::nullopt;
        // The first colon splits the value, so the file name may hold more of them: "120:a:b.png"
        // is tick 120 and file "a:b.png".
        const std::size_t colon = value->find(':');
        const auto tick = colon == std::string::npos
                              ? std::nullopt
                              : parseNumber<long>(std::string_view(*value).substr(0, colon));
        // Without a colon `tick` is empty and the test ends there, before `colon + 1` could wrap
        // round to 0.
        if (!tick || *tick < 0 || colon + 1 == value->size()) {
            refuse(name, *value, "expected TICK:FILE.png, the tick a whole number from 0");
            return std::nullopt;
        }
        return ShotHook{*tick, value->substr(colon + 1)};
    }

    std::optional<bool> yesNo(const char* name) {
        const auto value = text(name);
        if (!value)
            return std::nullopt;
        if (*value == "yes" || *value == "no")
            return *value == "yes";
        refuse(name, *value, "expected yes or no");
        return std::nullopt;
    }

    const std::optional<std::string>& error() const { return error_; }

private:
    void refuse(const char* name, const std::string& value, const char* expected) {
        // Later bad values leave the first message in place.
        if (!error_)
            error_ = std::string(name) + "=" + value + ": " + expected;
    }

    const EnvironmentLookup& lookup_;
    std::optional<std::string> error_;
};

} // namespace

Expected<EnvironmentHooks, std::string> readEnvironmentHooks(const EnvironmentLookup& lookup) {
    HookReader read(lookup);
    EnvironmentHooks hooks;
    hooks.quitAfterTicks =
        read.number<long>("KK_QUIT_AFTER_TICKS", 1, "expected a number of ticks from 1");
    hooks.frameLog = read.text("KK_FRAME_LOG");
    // Any non-empty value turns this on, even "0".
    hooks.drawFresh = read.text("KK_DRAW_FRESH").has_value();
    hooks.measureFrom =
        read.number<long>("KK_MEASURE_FROM", 0, "expected a tick, a whole number from 0")
            .value_or(0);
    hooks.seed = read.number<std::uint64_t>(
        "KK_SEED", 0, "expected a whole number from 0 to 18446744073709551615");
    hooks.scriptPath = read.text("KK_SCRIPT");
    hooks.stateOut = read.text("KK_STATE_OUT");
    hooks.shot = read.shot("KK_SHOT");
    hooks.padScriptPath = read.text("KK_PAD_SCRIPT");
    hooks.messageBoxes.logFile = read.text("KK_MESSAGE_BOX_LOG");
    // Boxes that are logged are never shown, so a question needs an answer.
    hooks.messageBoxes.answer = read.yesNo("KK_MESSAGE_BOX_ANSWER");
    // A refused answer is empty here too, but its error still makes the whole reading fail below.
    if (!hooks.messageBoxes.answer && hooks.messageBoxes.logFile)
        hooks.messageBoxes.answer = true;
    hooks.videoDriver = read.text("SDL_VIDEODRIVER");
    if (read.error())
        return unexpected(*read.error());
    return hooks;
}

Expected<EnvironmentHooks, std::string> readEnvironmentHooks() {
    return readEnvironmentHooks([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
}

void logFrameLine(const EnvironmentHooks& hooks, const std::string& line) {
    // The file is opened and closed for each line, so a line is handed over before the call
    // returns.
    if (hooks.frameLog)
        std::ofstream(*hooks.frameLog, std::ios::app) << line << '\n';
}

} // namespace kk::platform
