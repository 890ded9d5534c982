// A number written as the whole of a text (a command-line value, a script's
// word): the text must be exactly one number of the type, nothing before or
// after it, or there is none.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace kk {

template <class T> std::optional<T> parseNumber(std::string_view s) {
    T v{};
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (s.empty() || ec != std::errc{} || p != end)
        return std::nullopt;
    return v;
}

} // namespace kk
