#include "kk/counted_string.h"

namespace kk {

namespace {
const std::string kEmptyMarker{"\x01\x02"};
}

std::optional<std::string> readCountedString(ByteReader& in) {
    auto length = in.i32();
    if (!length)
        return std::nullopt;
    if (*length <= 0)
        return std::string{};
    // A length larger than what remains is a short file: check before allocating.
    auto text = in.bytes(static_cast<std::size_t>(*length));
    if (!text)
        return std::nullopt;
    std::string s(text->begin(), text->end());
    if (s == kEmptyMarker)
        return std::string{};
    return s;
}

void writeCountedString(ByteWriter& out, const std::string& text) {
    const std::string& stored = text.empty() ? kEmptyMarker : text;
    out.i32(static_cast<std::int32_t>(stored.size()));
    out.text(stored);
}

} // namespace kk
