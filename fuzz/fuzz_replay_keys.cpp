// Any key script given to the replay runner is refused with a one-line
// message, or plays: a game driven by it runs with its invariants held (the
// fuzz build keeps the rules' per-tick checks on) and prints the same bytes
// when run again.
#include "kk/rules/testing/block_fixtures.h"
#include "replay.h"

#include <cstdlib>
#include <string>

using namespace kk::rules::testing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto script = kk::replay::parseKeyScript(text);
    if (!script) {
        if (script.error().empty() || script.error().find('\n') != std::string::npos)
            std::abort();
        return 0;
    }
    for (std::size_t i = 1; i < script->size(); ++i)
        if ((*script)[i].tick <= (*script)[i - 1].tick)
            std::abort();
    kk::replay::ReplayOptions options;
    options.wellWidth = 3;
    options.wellDepth = 3;
    options.wellHeight = 8;
    options.bonuses = true;
    options.slowShow = true;
    options.ticks = 1500;
    auto set = [] {
        return makeSet({makeShape(2, 2, 1, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                        makeShape(3, 1, 1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {1, 0, 0})});
    };
    const auto a = kk::replay::runReplay(options, set(), *script);
    const auto b = kk::replay::runReplay(options, set(), *script);
    if (!a.started || a.json != b.json)
        std::abort();
    return 0;
}
