/*
 * Plays a recorded game again without a window and tells whether it ends as recorded. The
 * arguments become absolute paths, the replay is read, and only then does the process move into
 * the program folder, where the configuration is opened by its bare name. The program then gets
 * one recorded input per tick through processTick, with the recorder serving as both its sound
 * port and its observer. Failures before the end of the replay add to the error text and return 2,
 * leaving the output text untouched.
 */
#include "check.h"

#include "headless_ports.h"
#include "kk/config_file.h"
#include "kk/expected.h"
#include "kk/safe_file.h"
#include "kk/shell/game_replay.h"
#include "kk/shell/record_store.h"
#include "kk/shell/session_record.h"
#include "kk/shell/startup.h"
#include "kk/shell/tick.h"

#include <filesystem>
#include <optional>
#include <unistd.h>

namespace kk::replay {

namespace {

namespace fs = std::filesystem;

// All paths are absolute once parsed, so they still point to the same place after enterFolder. The
// optional ones stay empty when not given.
struct CheckOptions {
    fs::path file;
    std::optional<fs::path> folder, state;
};

// The error is the message line for stderr.
Expected<CheckOptions, std::string> parseCheck(const std::vector<std::string>& args) {
    CheckOptions o;
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Each option takes one value, so this test comes before the name is looked at: a lone
        // "--foo" is reported as lacking a value, "--foo x" as unknown.
        if (i + 1 >= args.size())
            return unexpected(a + " needs a value\n");
        // The check moves into the program folder; the names stay where they
        // were given.
        std::error_code ec;
        // The increment steps over the value, while the reference a still names the option. A
        // repeated option keeps its last value.
        const fs::path value = fs::absolute(args[++i], ec);
        if (ec)
            return unexpected("cannot tell where " + args[i] + " is: the current folder is gone\n");
        if (a == "--check") {
            o.file = value;
            haveFile = true;
        } else if (a == "--folder") {
            o.folder = value;
        } else if (a == "--state") {
            o.state = value;
        } else {
            return unexpected("unknown argument: " + a + "\n");
        }
    }
    if (!haveFile)
        return unexpected(std::string("--check FILE.kkr is required\n"));
    return o;
}

// The folder asked for, else the program folder the replay is kept in, else
// the current one.
Expected<void, std::string> enterFolder(const CheckOptions& o) {
    std::optional<fs::path> folder = o.folder ? o.folder : shell::programFolderOfReplay(o.file);
    if (!folder) {
        std::error_code ec;
        folder = fs::current_path(ec);
        if (ec)
            return unexpected(std::string(
                "the replay is not kept in a program folder and the current folder is gone\n"));
    }
    // This changes the folder of the whole process, so a relative name opened later is looked up
    // in the program folder.
    if (::chdir(folder->c_str()) != 0)
        return unexpected("cannot enter the folder " + folder->string() + "\n");
    return {};
}

} // namespace

int checkMain(const std::vector<std::string>& args, std::string& out, std::string& err) {
    const auto options = parseCheck(args);
    if (!options) {
        err += options.error();
        return 2;
    }
    const auto replay = shell::readReplayFile(options->file);
    if (!replay) {
        err += replay.error() + "\n";
        return 2;
    }
    if (const auto entered = enterFolder(*options); !entered) {
        err += entered.error();
        return 2;
    }
    // The player's settings as the game would read them: the state at the end
    // then matches the game's own run of the replay.
    const auto config = readGameConfig(kConfigFileName);
    // A configuration that cannot be read is no error here: the replay is played with the default
    // settings and keys.
    const TSettings settings = config ? config->settings : defaultSettings();
    const KeyBindings bindings = config ? config->keyBindings : defaultKeyBindings();

    session::SilentSound silence;
    // The recorder stands in front of the silent sound. It has to exist before the program, which
    // takes it as a port, so it learns of the program only afterwards, through watch.
    shell::SessionRecorder recorder(silence);
    session::StderrMessages messages(err);
    session::FixedHost host(1);
    shell::Program program(shell::ShellPorts{recorder, messages, host}, settings, bindings);
    recorder.watch(program);
    program.observer = &recorder;
    // No text is added here, because whatever the loading shows in a message box already lands in
    // err through messages.
    if (!shell::loadShellSide(program))
        return 2;
    if (const auto refused = shell::startReplay(program, *replay)) {
        err += *refused + "\n";
        return 2;
    }
    shell::ReplayInput input(*replay);
    // The end of the game is tested before each further input, so a game that ends on the very
    // last tick passes. If a replay of 500 ticks ends its game during the 300th, the next round
    // refuses it at tick 300 of 500.
    while (!input.finished()) {
        // No game records a tick after its end: a replay that holds some is
        // not one of the game's, whatever it claims to be.
        if (shell::replayGameEnded(program)) {
            err += "the replay goes on after its game ended (at tick " +
                   std::to_string(input.played()) + " of " + std::to_string(replay->tickCount()) +
                   "), so it is refused\n";
            return 2;
        }
        const shell::TickInput tick = input.next();
        recorder.beforeTick();
        shell::processTick(program, tick);
        recorder.afterTick();
    }
    const bool matches = shell::replayCameOutAsRecorded(program, *replay);
    out = "ticks " + std::to_string(input.played()) + "\nscore " +
          std::to_string(program.game().score) + " (recorded " + std::to_string(replay->score) +
          "): " + (matches ? "matches" : "does not match") + "\n";
    if (program.replays.replaying && program.replays.replaying->ownSet)
        out += "played with the replay's own set: the folder's is missing or not the one played\n";
    // A state that cannot be written only adds a message: the exit code still tells whether the
    // replay matched.
    if (options->state) {
        const std::string json = shell::sessionJson(program, recorder.summary(false));
        if (!replaceFileSafely(*options->state,
                               std::vector<std::uint8_t>(json.begin(), json.end())))
            err += "cannot write " + options->state->string() + "\n";
    }
    return matches ? 0 : 1;
}

} // namespace kk::replay
