#include "kk/shell/well_sounds.h"

namespace kk::shell {

namespace {

bool soundOfTheWholeWell(int number) {
    return number == rules::soundEventWarning || number == rules::soundLevel ||
           number == rules::soundLayersFull;
}

} // namespace

void WellSounds::play(int number, bool positioned, double x, double y, double z, int frequency) {
    if (well_ && positioned && soundOfTheWholeWell(number)) {
        // The well's middle is the point ((w - 1) / 2, (h - 1) / 2, (d - 1) / 2)
        // of the cells' space; the game places its sounds at twice that space.
        x = well_->wellWidth - 1;
        y = well_->wellHeight - 1;
        z = well_->wellDepth - 1;
    }
    output_.play(number, positioned, x, y, z, frequency);
}

} // namespace kk::shell
