/*
 * Supplies the default key codes and the display texts of the actions. The reset function
 * overwrites the front of a table the caller already has, and defaultKeyBindings runs it on a
 * zeroed table.
 */
#include "kk/settings.h"

#include <algorithm>

namespace kk {

void ustawieniadomyslneklawiszy(KeyBindings& keyBindings) {
    // Entries of keyBindings past the length of kDefaultKeyCodes keep their old values.
    std::copy(kDefaultKeyCodes.begin(), kDefaultKeyCodes.end(), keyBindings.begin());
}

KeyBindings defaultKeyBindings() {
    // The braces zero the table, so entries without a default come out as 0 instead of
    // indeterminate.
    KeyBindings keys{};
    ustawieniadomyslneklawiszy(keys);
    return keys;
}

// A list shorter than kActionCount would still compile and leave null pointers at its end.
const std::array<const char*, kActionCount> kActionLabels{
    "Block to up",
    "Block to down",
    "Block to left",
    "Block to right",
    "Left rotate on X axis",
    "Right rotate on X axis",
    "Left rotate on Y axis",
    "Right rotate on Y axis",
    "Left rotate on Z axis",
    "Right rotate on Z axis",
    "Fast drop",
    "Block speed up",
    "Enable rotating with directional keys",
    "Rotate camera to left",
    "Rotate camera to right",
    "Default camera position",
    "Look to the well from the other side (keep pressing)",
    "Next camera",
    "On/off small well on the left",
    "On/off rotate axis",
    "On/off slow displaying of well content",
    "On/off block grid",
    "On/off level coloring",
};

} // namespace kk
