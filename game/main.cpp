// kostkarka: the three-dimensional falling-block game.
#include "kk/platform/game_program.h"

// Parses the command line, then plays unless parsing yields an exit code.
int main(int argc, char** argv) {
    kk::platform::GameArguments arguments;
    // Tests presence, not value, so status 0 also ends here.
    if (auto status = kk::platform::parseGameArguments({argv + 1, argv + argc}, arguments))
        return *status;
    return kk::platform::runGame(arguments);
}
