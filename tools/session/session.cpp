/*
 * Plays a scripted session of the whole program without a window and gives its final state as
 * JSON. sessionMain settles the paths and changes into the program folder, then run loads the
 * configuration, builds the program on headless ports and feeds it one input per tick. The
 * recorder must be told before and after each tick, and its summary goes into the JSON.
 */
#include "session.h"

#include "headless_ports.h"

#include "kk/config_file.h"
#include "kk/safe_file.h"
#include "kk/shell/program.h"
#include "kk/shell/session_record.h"
#include "kk/shell/startup.h"
#include "kk/shell/tick.h"

#include <filesystem>
#include <unistd.h>

namespace kk::session {

namespace {

using shell::Program;

// No path means an empty script, so a session can run without input.
Expected<shell::InputScript, std::string> readScript(const std::string& path) {
    if (path.empty())
        return shell::InputScript{};
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return unexpected("cannot read the script " + path);
    return shell::parseInputScript(std::string(bytes->begin(), bytes->end()));
}

// The game's loading routine (its shell part), then the ticks.
int run(const SessionOptions& options, shell::InputScript script, std::string& out,
        std::string& err, const AfterRun& afterRun) {
    // The configuration is required here: without it the run ends with both messages and code 2.
    const auto config = readGameConfig(kConfigFileName);
    if (!config) {
        err += std::string(kConfigMissingText) + "\n" +
               shell::configFailureText(kConfigFileName, config.error()) + "\n";
        return 2;
    }

    SilentSound silence;
    shell::SessionRecorder recorder(silence);
    StderrMessages messages(err);
    FixedHost host(options.seed);
    Program program(shell::ShellPorts{recorder, messages, host}, config->settings,
                    config->keyBindings);
    recorder.watch(program);
    program.observer = &recorder;
    if (!shell::loadShellSide(program))
        return 2;

    shell::ScriptedInput input(std::move(script));
    std::int64_t ticks = 0;
    // The tick that asks to close is still completed and counted.
    while (ticks < options.ticks && !program.closeRequested) {
        const shell::TickInput tickInput = input.next();
        recorder.beforeTick();
        shell::processTick(program, tickInput);
        recorder.afterTick();
        ++ticks;
    }
    // Reaching the tick limit is not a close, so this write is then skipped.
    if (program.closeRequested)
        shell::writeConfiguration(program);

    // The JSON is stored before afterRun is called, so it is kept even when that step fails and
    // its code is returned.
    out = shell::sessionJson(program, recorder.summary(program.closeRequested));
    return afterRun ? afterRun(program, options, err) : 0;
}

} // namespace

int sessionMain(const std::vector<std::string>& args, std::string& out, std::string& err,
                const AfterRun& afterRun) {
    auto options = parseSessionArguments(args);
    if (!options) {
        err = options.error() + "\n";
        return 2;
    }
    auto script = readScript(options->scriptPath);
    if (!script) {
        err = script.error() + "\n";
        return 2;
    }
    // The script has been read and the picture path is made absolute before the folder changes, so
    // both are taken relative to where the program was started.
    std::error_code ec;
    if (!options->shotPath.empty())
        options->shotPath = std::filesystem::absolute(options->shotPath, ec).string();
    if (ec || ::chdir(options->folder.c_str()) != 0) {
        err = "cannot enter the folder " + options->folder + "\n";
        return 2;
    }
    return run(*options, std::move(*script), out, err, afterRun);
}

} // namespace kk::session
