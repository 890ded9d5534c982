// Any text given to the game options' reader: what it writes reads back the
// same and writes the same again, so no line of the player's is lost or
// doubled by a save.
#include "kk/game_options.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kk::GameOptionsFile file =
        kk::parseGameOptions(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string written = kk::formatGameOptions(file);
    const kk::GameOptionsFile again = kk::parseGameOptions(written);
    if (!(again == file))
        std::abort();
    if (kk::formatGameOptions(again) != written)
        std::abort();
    return 0;
}
