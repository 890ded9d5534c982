#include "replay.h"

#ifdef KK_REPLAY_CHECK
#include "check.h"
#endif

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out, err;
#ifdef KK_REPLAY_CHECK
    // A recorded game is checked through the game's own tick, not the rules alone.
    const bool check = !args.empty() && args[0] == "--check";
    const int code =
        check ? kk::replay::checkMain(args, out, err) : kk::replay::replayMain(args, out, err);
#else
    const int code = kk::replay::replayMain(args, out, err);
#endif
    std::cout << out;
    std::cerr << err;
    return code;
}
