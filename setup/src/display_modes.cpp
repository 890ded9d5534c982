/*
 * Turns the modes a source reports into the sorted list behind the graphics combo box, and formats
 * each entry as its text line.
 */
#include "display_modes.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace kk::setup {

std::vector<TDisplayMode> PobierzListeTrybowGraficznych(DisplayModeSource& source) {
    std::vector<TDisplayMode> modeList;
    for (const TDisplayMode& mode : source.reportedModes()) {
        if (mode.bitsPerPixel >= 16)
            modeList.push_back(mode);
    }
    auto key = [](const TDisplayMode& m) {
        // Tuples compare field by field, so width decides first: 1280 x 720 comes before 1024 x
        // 768.
        return std::tie(m.width, m.height, m.bitsPerPixel, m.refreshRate);
    };
    // Stable, so modes reported twice keep their order and stay distinct lines.
    std::stable_sort(modeList.begin(), modeList.end(),
                     [&](const TDisplayMode& a, const TDisplayMode& b) { return key(a) > key(b); });
    return modeList;
}

std::string modeLine(const TDisplayMode& mode) {
    // Four ints of 11 characters plus 20 fixed ones make 64, so 80 bytes suffice.
    char line[80];
    std::snprintf(line, sizeof line, "%4d x %4d     %2d bpp     %3d Hz", mode.width, mode.height,
                  mode.bitsPerPixel, mode.refreshRate);
    return line;
}

} // namespace kk::setup
