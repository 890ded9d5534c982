// kostkarka: the three-dimensional falling-block game.
#include "kk/info_options.h"
#include "kk/platform/game_program.h"

// Offers the command line to two handlers in turn; the first to return a status, even 0, ends the
// program before the game starts.
int main(int argc, char** argv) {
    if (auto status = kk::answerInfoOption(argc, argv, "kostkarka",
                                           "The three-dimensional falling-block game."))
        return *status;
    kk::platform::GameArguments arguments;
    // The range starts past argv[0], so the parser gets only the words after the program name.
    if (auto status = kk::platform::parseGameArguments({argv + 1, argv + argc}, arguments))
        return *status;
    return kk::platform::runGame(arguments);
}
