// kostkarka: the three-dimensional falling-block game.
#include "kk/platform/game_program.h"

int main() {
    return kk::platform::runGame();
}
