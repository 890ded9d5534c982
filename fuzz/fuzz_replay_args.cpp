// Any command line given to the replay runner (one argument per line of the
// input) is refused with a message or gives options the rules accept; a game
// with those options then runs a few hundred ticks with its invariants held
// (the fuzz build keeps the rules' per-tick checks on).
#include "kk/rules/play_step.h"
#include "kk/rules/testing/block_fixtures.h"
#include "replay.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace kk::rules::testing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    auto options = kk::replay::parseArguments(args);
    if (!options) {
        if (options.error().empty() || options.error().find('\n') != std::string::npos)
            std::abort(); // every refusal is one line
        return 0;
    }
    if (!kk::rules::wellSettingsValid(kk::replay::gameSettings(*options)))
        std::abort();
    // A set every floor holds; the game itself is the point here.
    kk::BlockSetState set = makeSet(
        {makeShape(1, 1, 1, {{0, 0, 0}}), makeShape(1, 2, 1, {{0, 0, 0}, {0, 1, 0}}, {0, 1, 0})});
    options->ticks = std::min<std::int64_t>(options->ticks, 400);
    const auto run = kk::replay::runReplay(*options, std::move(set), {});
    if (!run.started || run.json.empty() || run.json.back() != '\n')
        std::abort();
    return 0;
}
