// Any bytes given to the configuration readers: the game's reader either
// refuses or reads a file the writer reproduces; the tool's never fails.
#include "kk/config_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    kk::TSettings settings;
    kk::KeyBindings keys = kk::defaultKeyBindings();
    kk::decodeToolConfig(bytes, settings, keys);
    if (settings.playerName.size() > kk::kMaxPlayerNameLength)
        std::abort();
    auto game = kk::decodeGameConfig(bytes);
    if (game) {
        auto written = kk::encodeConfig(game->settings, game->keyBindings);
        auto again = kk::decodeGameConfig(written);
        if (!again || kk::encodeConfig(again->settings, again->keyBindings) != written)
            std::abort();
    }
    return 0;
}
