// The keyboard as one tick sees it: the held state of all 256 scan codes and
// which of them were newly pressed (held now, up in the tick before). There
// is no key repeat anywhere, so holding a key acts once for one-shot effects.
#pragma once

#include <array>
#include <cstddef>

namespace kk::shell {

using KeySnapshot = std::array<bool, 256>;

struct KeyboardState {
    KeySnapshot heldKeys{};
    KeySnapshot pressedKeys{};

    bool held(int scanCode) const { return valid(scanCode) && heldKeys[index(scanCode)]; }
    bool newlyPressed(int scanCode) const {
        return valid(scanCode) && pressedKeys[index(scanCode)];
    }

private:
    static bool valid(int code) { return code >= 0 && code < 256; }
    static std::size_t index(int code) { return static_cast<std::size_t>(code); }
};

} // namespace kk::shell
