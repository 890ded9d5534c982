/*
 * Runs the game's rules from a seed, settings and a key script, with no shell around them, and
 * gives the final state as JSON. replayMain turns the arguments into options, reads the keys and
 * the block set, and refuses bad input step by step before runReplay builds a game and advances it
 * tick by tick. During the run a Recorder takes the sounds, messages and game over that the rules
 * report, and its log goes into the JSON with the game.
 */
#include "replay.h"

#include "kk/block_set_file.h"
#include "kk/parse_number.h"
#include "kk/rules/game.h"
#include "kk/rules/play_step.h"
#include "kk/rules/testing/scripted_actions.h"
#include "kk/safe_file.h"
#include "kk/script_lines.h"

#include <algorithm>

namespace kk::replay {

using namespace kk::rules;

namespace {

// Reads the next value(s) of an option into `out`, each within [lo, hi].
Expected<void, std::string> takeInts(const std::vector<std::string>& args, std::size_t& i,
                                     std::int64_t lo, std::int64_t hi,
                                     std::initializer_list<std::int64_t*> out) {
    // The name is kept because i moves on before an error can mention it. On success i rests on
    // the last value taken: "--well 5 6 12" starting at index 0 leaves it at 3, and the caller's
    // loop steps to the next option. A failure may leave the earlier outputs already written, so
    // the caller must give up on it.
    const std::string option = args[i];
    for (std::int64_t* o : out) {
        if (++i >= args.size())
            return unexpected(option + " needs " + std::to_string(out.size()) + " value(s)");
        const auto v = parseNumber<std::int64_t>(args[i]);
        if (!v || *v < lo || *v > hi)
            return unexpected("bad value for " + option + ": " + args[i]);
        *o = *v;
    }
    return {};
}

} // namespace

// Both the validity check in parseArguments and the run itself use this conversion, so the
// settings that were checked are the ones played.
TSettings gameSettings(const ReplayOptions& o) {
    TSettings s = defaultSettings();
    s.optWellWidth = o.wellWidth;
    s.optWellDepth = o.wellDepth;
    s.optWellHeight = o.wellHeight;
    s.optStartLevel = o.level;
    s.optWellFilling = o.filling;
    s.optBonuses = o.bonuses ? 1 : 0;
    s.optSlowShow = o.slowShow ? 1 : 0;
    s.optLevelColouring = o.levelColouring ? 1 : 0;
    return s;
}

Expected<ReplayOptions, std::string> parseArguments(const std::vector<std::string>& args) {
    ReplayOptions o;
    // takeInts writes 64-bit values, so the numbers are collected in locals and narrowed at the
    // end. They start from the defaults of ReplayOptions, which an option not given leaves in
    // place.
    std::int64_t w = o.wellWidth, d = o.wellDepth, h = o.wellHeight, level = o.level;
    std::int64_t filling = o.filling, bonuses = 0, slow = 0, colouring = 0;
    bool haveSet = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        Expected<void, std::string> taken;
        if (a == "--set" || a == "--keys") {
            if (++i >= args.size())
                return unexpected(a + " needs a file name");
            (a == "--set" ? o.setPath : o.keysPath) = args[i];
            haveSet = haveSet || a == "--set";
        } else if (a == "--seed") {
            // The seed is read apart from takeInts because it is unsigned: values above INT64_MAX
            // are valid seeds. A missing value and a malformed one get the same message.
            const auto v =
                i + 1 < args.size() ? parseNumber<std::uint64_t>(args[i + 1]) : std::nullopt;
            if (!v)
                return unexpected(std::string("bad value for --seed"));
            o.seed = *v;
            ++i;
        } else if (a == "--well") {
            // The ranges are the rules' own, checked once all is read.
            taken = takeInts(args, i, INT32_MIN, INT32_MAX, {&w, &d, &h});
        } else if (a == "--level") {
            taken = takeInts(args, i, INT32_MIN, INT32_MAX, {&level});
        } else if (a == "--filling") {
            taken = takeInts(args, i, INT32_MIN, INT32_MAX, {&filling});
        } else if (a == "--bonuses") {
            taken = takeInts(args, i, 0, 1, {&bonuses});
        } else if (a == "--slow-show") {
            taken = takeInts(args, i, 0, 1, {&slow});
        } else if (a == "--level-colouring") {
            taken = takeInts(args, i, 0, 1, {&colouring});
        } else if (a == "--ticks") {
            // Zero ticks is allowed and gives the state right after the start.
            taken = takeInts(args, i, 0, INT64_MAX, {&o.ticks});
        } else {
            return unexpected("unknown argument: " + a);
        }
        // The default value counts as success, so options that do not go through takeInts pass
        // this test.
        if (!taken)
            return unexpected(taken.error());
    }
    if (!haveSet)
        return unexpected(std::string("--set FILE.zkloc is required"));
    // The INT32 limits given to takeInts ensure that these casts do not change the numbers.
    o.wellWidth = static_cast<int>(w);
    o.wellDepth = static_cast<int>(d);
    o.wellHeight = static_cast<int>(h);
    o.level = static_cast<int>(level);
    o.filling = static_cast<int>(filling);
    o.bonuses = bonuses != 0;
    o.slowShow = slow != 0;
    o.levelColouring = colouring != 0;
    // This has to wait until all options are read, since the limits depend on each other: a well
    // 12 high allows at most 8 filled layers, whichever option came first.
    if (!wellSettingsValid(gameSettings(o)))
        return unexpected(std::string("the well must be 1..15 wide and deep and 7..20 high, "
                                      "filled 0..height - 4 layers, at level 1..20"));
    return o;
}

Expected<KeyScript, std::string> parseKeyScript(const std::string& text) {
    constexpr ScriptKind kind{"keys", "actions"};
    const auto lines = readScriptLines(text, kind);
    if (!lines)
        return unexpected(lines.error());
    KeyScript script;
    for (const ScriptLine& line : *lines) {
        // Each line starts with nothing held and so describes the full state, not a difference.
        // "10: 3 5" holds exactly 3 and 5 from tick 10 on, even if an earlier line held 7.
        KeyChange change;
        change.tick = line.tick;
        for (const std::string& word : line.words) {
            const auto a = parseNumber<int>(word);
            // The range test also protects the array access below, which does no checking of its
            // own.
            if (!a || *a < 0 || *a >= kActionCount)
                return unexpected(scriptLineError(kind, line.number, "bad action " + word));
            change.held[static_cast<std::size_t>(*a)] = true;
        }
        script.push_back(change);
    }
    return script;
}

namespace {

// Serves as both the sound player and the shell of one game. The game needs it at construction, so
// its pointer to the game is filled in afterwards, and anything reported before that is logged at
// tick 0.
struct Recorder final : SoundPlayer, GameShell {
    const Game* game = nullptr;
    GameLog log;

    std::int64_t tick() const { return game ? game->tickCount : 0; }
    void play(int n, bool positioned, double x, double y, double z, int f) override {
        log.sound(tick(), n, positioned, x, y, z, f);
    }
    void gameOver() override {
        // Only the first game over sets the tick. The flag also stops the loop in runReplay.
        if (!log.gameOverSeen) {
            log.gameOverSeen = true;
            log.gameOverTick = tick();
        }
    }
    void openPauseMenu() override {}
    void messageShown(const std::string& t) override { log.message(tick(), t); }
    void pointsShown(const std::string& t) override { log.point(tick(), t); }
};

} // namespace

// Takes over the block set and moves it into the game. If the game refuses to start, the result is
// empty with started false, and the caller has to check that before using the JSON.
ReplayRun runReplay(const ReplayOptions& options, BlockSetState set, const KeyScript& script) {
    TSettings settings = gameSettings(options);

    testing::ScriptedActions actions;
    SeededRandom random(options.seed);
    Recorder recorder;
    // The settings, the random source and the recorder are declared before the game, so they
    // outlive it.
    Game game(GamePorts{settings, random, recorder, recorder});
    recorder.game = &game;
    if (startGame(game, std::move(set), options.seed) != StartResult::Started)
        return {};

    std::size_t next = 0;
    std::int64_t ticks = 0;
    // The tick in which the game ends is still finished and counted: a game over during the step
    // at ticks == 41 leaves the count at 42.
    while (ticks < options.ticks && !recorder.log.gameOverSeen) {
        // Only the next entry is compared, and by equality, so the script's ticks must rise
        // strictly. With "5: 2" and "8:", action 2 is held in ticks 5, 6 and 7. A tick without a
        // change still passes the current keys on, so that an action counts as newly pressed only
        // on its first tick.
        if (next < script.size() && script[next].tick == ticks)
            actions.nextTick(script[next++].held);
        else
            actions.nextTick(actions.now);
        playStep(game, actions.input());
        tickChores(game);
        ++ticks;
    }
    return {true, gameJson(game, recorder.log, ticks) + "\n"};
}

int replayMain(const std::vector<std::string>& args, std::string& out, std::string& err) {
    auto options = parseArguments(args);
    if (!options) {
        err = options.error() + "\n";
        return 2;
    }
    KeyScript script;
    // Without a keys file the script stays empty and no action is ever held.
    if (!options->keysPath.empty()) {
        const auto bytes = readWholeFile(options->keysPath);
        if (!bytes) {
            err = "cannot read the keys file " + options->keysPath + "\n";
            return 2;
        }
        auto parsed = parseKeyScript(std::string(bytes->begin(), bytes->end()));
        if (!parsed) {
            err = parsed.error() + "\n";
            return 2;
        }
        script = std::move(*parsed);
    }
    const auto bytes = readWholeFile(options->setPath);
    if (!bytes) {
        err = "cannot read the block set " + options->setPath + "\n";
        return 2;
    }
    auto records = decodeBlockSetFile(*bytes);
    if (!records) {
        err = std::string("bad block set: ") + describe(records.error()) + "\n";
        return 2;
    }
    // A block no well can hold could only ever end the game, and a huge one
    // costs memory and time in every turn the game tries: refuse it first.
    for (std::size_t i = 0; i < records->size(); ++i) {
        const BlockRecord& r = (*records)[i];
        if (!blockFitsSomeWell(r.sizeX, r.sizeY, r.sizeZ)) {
            // Blocks are counted from 1 in the message, while i starts at 0.
            err = "bad block set: block " + std::to_string(i + 1) + " (" + std::to_string(r.sizeX) +
                  " x " + std::to_string(r.sizeY) + " x " + std::to_string(r.sizeZ) +
                  ") is larger than any well can hold\n";
            return 2;
        }
    }
    auto set = buildBlockSet(*records);
    if (!set) {
        err = std::string("bad block set: ") + describe(set.error()) + "\n";
        return 2;
    }
    // A set can be valid and still not suit the chosen well, hence an exit code of its own. The
    // earlier test only asked whether some well could hold each block.
    if (!blockSetFitsWell(set->blockSet, options->wellWidth, options->wellDepth)) {
        err = std::string(kWellTooSmallNotice) + "\n";
        return 3;
    }
    ReplayRun run = runReplay(*options, std::move(*set), script);
    if (!run.started) {
        err = "the game did not start\n";
        return 2;
    }
    out = std::move(run.json);
    return 0;
}

} // namespace kk::replay
