// Any text given to the input script parser: it refuses or gives
// lines with strictly ascending ticks and finite pointer positions.
#include "kk/shell/input_script.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto script =
        kk::shell::parseInputScript(std::string(reinterpret_cast<const char*>(data), size));
    if (!script)
        return script.error().empty() ? (std::abort(), 0) : 0;
    for (std::size_t i = 0; i < script->size(); ++i) {
        const auto& line = (*script)[i];
        if (line.tick < 0 || (i > 0 && line.tick <= (*script)[i - 1].tick))
            std::abort();
        if (line.pointer &&
            (!std::isfinite(line.pointer->first) || !std::isfinite(line.pointer->second)))
            std::abort();
    }
    return 0;
}
