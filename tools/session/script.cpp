/*
 * Turns the session runner's command line into options, stopping at the first bad argument with a
 * one-line message; only --folder is required, and options left out keep their defaults.
 */
#include "session.h"

#include "kk/parse_number.h"

#include <cmath>
#include <sstream>

namespace kk::session {

Expected<SessionOptions, std::string> parseSessionArguments(const std::vector<std::string>& args) {
    SessionOptions o;
    bool haveFolder = false;
    // Moves i onto the value it returns, so the loop continues after it; when no value is left, i
    // stays put.
    auto value = [&](std::size_t& i) -> std::optional<std::string> {
        if (i + 1 >= args.size())
            return std::nullopt;
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string a = args[i];
        if (a == "--folder" || a == "--script" || a == "--shot") {
            const auto v = value(i);
            if (!v)
                return unexpected(a + " needs a value");
            (a == "--folder" ? o.folder : a == "--script" ? o.scriptPath : o.shotPath) = *v;
            haveFolder = haveFolder || a == "--folder";
        } else if (a == "--seed") {
            const auto v = value(i);
            const auto n = v ? parseNumber<std::uint64_t>(*v) : std::nullopt;
            if (!n)
                return unexpected(std::string("bad value for --seed"));
            o.seed = *n;
        } else if (a == "--ticks") {
            const auto v = value(i);
            const auto n = v ? parseNumber<std::int64_t>(*v) : std::nullopt;
            if (!n || *n < 0)
                return unexpected(std::string("bad value for --ticks"));
            o.ticks = *n;
        } else if (a == "--size") {
            // Two separate statements fix the order, width before height: "--size 800 600" gives
            // 800 wide and 600 high.
            const auto w = value(i);
            const auto h = value(i);
            const auto wn = w ? parseNumber<int>(*w) : std::nullopt;
            const auto hn = h ? parseNumber<int>(*h) : std::nullopt;
            // Both sides must lie within 1..16384; a missing, malformed or out-of-range value
            // gives the same message, and neither side is stored.
            if (!wn || !hn || *wn < 1 || *hn < 1 || *wn > 16384 || *hn > 16384)
                return unexpected(std::string("bad value for --size"));
            o.shotWidth = *wn;
            o.shotHeight = *hn;
        } else {
            return unexpected("unknown argument: " + a);
        }
    }
    if (!haveFolder)
        return unexpected(std::string("--folder DIR is required"));
    return o;
}

} // namespace kk::session
