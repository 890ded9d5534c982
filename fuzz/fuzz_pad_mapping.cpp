// Any text given to the gamepad mapping reader: every action gets a button
// or none, and what it writes reads back the same (so it writes the same
// again: the text is made from nothing but what compares equal).
#include "kk/pad_mapping.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kk::PadMappingFile file =
        kk::parsePadMapping(std::string_view(reinterpret_cast<const char*>(data), size));
    for (std::int8_t b : file.mapping)
        if (b < kk::kNoPadButton || b >= kk::kPadButtonCount)
            std::abort();
    const std::string written = kk::formatPadMapping(file);
    const kk::PadMappingFile again = kk::parsePadMapping(written);
    if (!(again == file))
        std::abort();
    return 0;
}
