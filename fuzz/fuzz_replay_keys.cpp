// Any key script given to the replay runner is refused with a one-line
// message, or plays: a game driven by it runs with its invariants held (the
// fuzz build keeps the rules' per-tick checks on) and prints the same bytes
// when run again.
//
// A game runs only a little past its last scripted change: after it the keys
// stay as they are and blocks only go on falling the same way, so once the
// last change has played out more ticks mostly cost time. The
// second run that checks the bytes are the same is made for one input in
// eight, chosen by the input's hash so that a finding replays the same way.
#include "kk/rules/testing/block_fixtures.h"
#include "replay.h"

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace kk::rules::testing;

namespace {

// Long enough after the last change for a block dropped then to land, its
// layers to clear and the next block to come in.
constexpr std::int64_t kTicksAfterLastChange = 240;
constexpr std::int64_t kMaxTicks = 1500;

bool runTwice(const std::uint8_t* data, std::size_t size) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash % 8 == 0;
}

} // namespace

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
    const std::int64_t lastChange = script->empty() ? 0 : script->back().tick;
    options.ticks = std::min(lastChange, kMaxTicks - kTicksAfterLastChange) + kTicksAfterLastChange;
    auto set = [] {
        return makeSet({makeShape(2, 2, 1, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                        makeShape(3, 1, 1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {1, 0, 0})});
    };
    const auto a = kk::replay::runReplay(options, set(), *script);
    if (!a.started)
        std::abort();
    if (runTwice(data, size) && kk::replay::runReplay(options, set(), *script).json != a.json)
        std::abort();
    return 0;
}
