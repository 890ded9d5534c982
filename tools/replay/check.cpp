/*
 * Plays a recorded game again without a window and reports whether it ended as recorded. The
 * arguments become absolute paths, the replay is read, and only then does the process move into
 * the program folder, where the settings file is looked up. One recorder serves as the program's
 * sound port and also observes it, so it has to be attached before the replay starts. Input comes
 * from the replay tick by tick until it runs out, and the final comparison decides between exit
 * codes 0 and 1.
 */
#include "check.h"

#include "headless_ports.h"
#include "kk/config_file.h"
#include "kk/safe_file.h"
#include "kk/shell/game_replay.h"
#include "kk/shell/session_record.h"
#include "kk/shell/startup.h"

#include <filesystem>
#include <optional>
#include <unistd.h>

namespace kk::replay {

namespace {

namespace fs = std::filesystem;

struct CheckOptions {
    fs::path file;
    std::optional<fs::path> folder, state;
};

std::optional<CheckOptions> parseCheck(const std::vector<std::string>& args, std::string& err) {
    CheckOptions o;
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) {
            err = a + " needs a value\n";
            return std::nullopt;
        }
        // Made absolute now because enterFolder later changes the current directory: a relative
        // --state path would otherwise be written inside the program folder.
        const fs::path value = fs::absolute(args[++i]);
        if (a == "--check") {
            o.file = value;
            haveFile = true;
        } else if (a == "--folder") {
            o.folder = value;
        } else if (a == "--state") {
            o.state = value;
        } else {
            err = "unknown argument: " + a + "\n";
            return std::nullopt;
        }
    }
    if (!haveFile)
        err = "--check FILE.kkr is required\n";
    return haveFile ? std::optional(o) : std::nullopt;
}

// The program folder a kept replay lies in: the one holding its "Klocki"
// (Klocki/<set>.last.kkr, Klocki/<set>.rep/<n>.kkr); else the current one.
fs::path folderOfReplay(const fs::path& file) {
    // Climbs towards the root and stops at the nearest match: /games/a/Klocki/x.rep/3.kkr tries
    // x.rep, then Klocki, and gives /games/a.
    for (fs::path p = file.parent_path(); p.has_relative_path(); p = p.parent_path())
        if (p.filename() == "Klocki")
            return p.parent_path();
    return fs::current_path();
}

bool enterFolder(const CheckOptions& o, std::string& err) {
    const fs::path folder = o.folder ? *o.folder : folderOfReplay(o.file);
    if (::chdir(folder.c_str()) == 0)
        return true;
    err = "cannot enter the folder " + folder.string() + "\n";
    return false;
}

} // namespace

int checkMain(const std::vector<std::string>& args, std::string& out, std::string& err) {
    const auto options = parseCheck(args, err);
    if (!options)
        return 2;
    const auto replay = shell::readReplayFile(options->file);
    if (!replay) {
        err += replay.error() + "\n";
        return 2;
    }
    if (!enterFolder(*options, err))
        return 2;
    // The player's settings as the game would read them: the state at the end
    // then matches the game's own run of the replay.
    const auto config = readGameConfig(kConfigFileName);
    // A config that cannot be read does not stop the check; settings and key bindings then both
    // fall back to their defaults.
    const TSettings settings = config ? config->settings : defaultSettings();
    const KeyBindings bindings = config ? config->keyBindings : defaultKeyBindings();

    session::SilentSound silence;
    shell::SessionRecorder recorder(silence);
    session::StderrMessages messages(err);
    session::FixedHost host(1);
    shell::Program program(shell::ShellPorts{recorder, messages, host}, settings, bindings);
    recorder.watch(program);
    program.observer = &recorder;
    if (!shell::loadShellSide(program))
        return 2;
    if (const auto refused = shell::startReplay(program, *replay)) {
        err += *refused + "\n";
        return 2;
    }
    shell::ReplayInput input(*replay);
    // The recorder is called on both sides of processTick, so each tick of the replay is bracketed
    // exactly once, in playing order.
    while (!input.finished()) {
        const shell::TickInput tick = input.next();
        recorder.beforeTick();
        shell::processTick(program, tick);
        recorder.afterTick();
    }
    const bool matches = shell::replayCameOutAsRecorded(program, *replay);
    out = "ticks " + std::to_string(input.played()) + "\nscore " +
          std::to_string(program.game().score) + " (recorded " + std::to_string(replay->score) +
          "): " + (matches ? "matches" : "does not match") + "\n";
    // Written on a mismatch too, so the differing end state can be looked at; the exit code rests
    // on the comparison alone.
    if (options->state) {
        const std::string json = shell::sessionJson(program, recorder.summary(false));
        if (!replaceFileSafely(*options->state,
                               std::vector<std::uint8_t>(json.begin(), json.end())))
            err += "cannot write " + options->state->string() + "\n";
    }
    return matches ? 0 : 1;
}

} // namespace kk::replay
