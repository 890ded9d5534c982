/*
 * Turns the modes a display reports into the list the player picks from, and the picked mode into
 * the one to store. The filtered, sorted list is the base, and each offer is built on a copy of
 * it, so switching between windowed and full screen never piles up earlier additions. No state is
 * kept between calls.
 */
#include "display_modes.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace kk::setup {

namespace {

// Compares field by field, a later one deciding only on a tie; the strict > makes equal modes
// unordered, as the sort requires.
bool largerFirst(const TDisplayMode& a, const TDisplayMode& b) {
    return std::tie(a.width, a.height, a.bitsPerPixel, a.refreshRate) >
           std::tie(b.width, b.height, b.bitsPerPixel, b.refreshRate);
}

bool sameSize(const TDisplayMode& a, const TDisplayMode& b) {
    return a.width == b.width && a.height == b.height;
}

} // namespace

std::vector<TDisplayMode> PobierzListeTrybowGraficznych(DisplayModeSource& source) {
    std::vector<TDisplayMode> modeList;
    for (const TDisplayMode& mode : source.reportedModes()) {
        if (mode.bitsPerPixel >= 16)
            modeList.push_back(mode);
    }
    // Stable, so modes reported twice keep their order and stay distinct lines.
    std::stable_sort(modeList.begin(), modeList.end(), largerFirst);
    return modeList;
}

std::vector<TDisplayMode> offeredModes(const std::vector<TDisplayMode>& listed,
                                       const TDisplayMode& stored, bool windowed,
                                       std::optional<TDisplayMode> desktop) {
    std::vector<TDisplayMode> offered = listed;
    const bool storedListed = std::find(listed.begin(), listed.end(), stored) != listed.end();
    if (windowed && desktop) {
        for (const TDisplayMode& size : kWindowSizes) {
            // Both sides must fit: a 1920 x 1080 desktop takes 1680 x 1050 but not 1600 x 1200.
            const bool fits = size.width <= desktop->width && size.height <= desktop->height;
            const bool offeredAlready =
                sameSize(size, stored) ||
                std::any_of(listed.begin(), listed.end(),
                            [&](const TDisplayMode& m) { return sameSize(m, size); });
            if (fits && !offeredAlready)
                offered.push_back(
                    {size.width, size.height, stored.bitsPerPixel, stored.refreshRate});
        }
        std::stable_sort(offered.begin(), offered.end(), largerFirst);
    }
    // Inserted after the sort, so a small stored mode still comes first.
    if (!storedListed)
        offered.insert(offered.begin(), stored);
    return offered;
}

TDisplayMode modeToStore(const TDisplayMode& chosen, const TDisplayMode& stored) {
    TDisplayMode mode = chosen;
    // A chosen rate of 0 with 75 stored gives 75.
    if (mode.refreshRate == 0)
        mode.refreshRate = stored.refreshRate != 0 ? stored.refreshRate : 60;
    return mode;
}

std::string modeLine(const TDisplayMode& mode) {
    char line[80];
    // The widths are minimums that pad short numbers, so 640 lines up under 1920.
    std::snprintf(line, sizeof line, "%4d x %4d     %2d bpp     %3d Hz", mode.width, mode.height,
                  mode.bitsPerPixel, mode.refreshRate);
    return line;
}

} // namespace kk::setup
