#include "session.h"

#include "kk/config_file.h"
#include "kk/presentation/obj_model.h"
#include "kk/rules/play_step.h"
#include "kk/safe_file.h"
#include "kk/shell/program.h"
#include "kk/shell/screens.h"
#include "replay.h"
#include "session_json.h"

#include <filesystem>
#include <unistd.h>

namespace kk::session {

namespace {

using shell::Program;

// Every message box goes to stderr; questions are answered No.
class StderrMessages final : public shell::MessageBoxes {
public:
    explicit StderrMessages(std::string& err) : err_(err) {}
    void show(const std::string& caption, const std::string& text, shell::MessageIcon) override {
        err_ += caption + ": " + text + "\n";
    }
    bool askYesNo(const std::string& caption, const std::string& text,
                  shell::MessageIcon icon) override {
        show(caption, text, icon);
        return false;
    }

private:
    std::string& err_;
};

class ScriptKeys final : public shell::KeySource {
public:
    KeySnapshot now{};
    KeySnapshot read() override { return now; }
};

class FixedHost final : public shell::ProgramHost {
public:
    explicit FixedHost(std::uint64_t seed) : seed_(seed) {}
    std::uint64_t clockSeed() override { return seed_; }
    void blockLookChanged(int) override {}

private:
    std::uint64_t seed_;
};

// Records every sound of the run by the runner's tick, and the game's own log
// (as kostkarka-replay keeps it) while a game is on.
class Recorder final : public shell::SoundSystem, public shell::GameObserver {
public:
    std::int64_t runnerTick = 0;
    std::vector<SoundEntry> sounds;
    const Program* program = nullptr;

    bool hasGame = false, inGame = false;
    std::int64_t gameTicks = 0;
    replay::GameLog log;

    void play(int n, bool positioned, double x, double y, double z, int f) override {
        sounds.push_back({runnerTick, n, positioned, x, y, z, f});
        if (inGame)
            log.sound(gameTick(), n, positioned, x, y, z, f);
    }
    void setEffectsVolume(int) override {}
    void setListener(const presentation::ListenerValues&) override {}
    void update() override {}

    void gameStarted() override {
        hasGame = inGame = true;
        gameTicks = 0;
        log = {};
    }
    void gameOver() override {
        if (!log.gameOverSeen) {
            log.gameOverSeen = true;
            log.gameOverTick = gameTick();
        }
    }
    void messageShown(const std::string& text) override { log.message(gameTick(), text); }
    void pointsShown(const std::string& text) override { log.point(gameTick(), text); }

private:
    std::int64_t gameTick() const { return program ? program->tickCount() : 0; }
};

Expected<SessionScript, std::string> readScript(const std::string& path) {
    if (path.empty())
        return SessionScript{};
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return unexpected("cannot read the script " + path);
    return parseSessionScript(std::string(bytes->begin(), bytes->end()));
}

void applyScriptLine(const ScriptLine& line, ScriptKeys& keys, Program& program) {
    keys.now = line.held;
    if (line.pointer) {
        program.menu.menuMouseX = line.pointer->first;
        program.menu.menuMouseY = line.pointer->second;
    }
    program.menu.leftClicked = program.menu.leftClicked || line.left;
    program.menu.rightClicked = program.menu.rightClicked || line.right;
}

// The loading routine's shell steps and the title, then the ticks.
int run(const SessionOptions& options, const SessionScript& script, std::string& out,
        std::string& err, const AfterRun& afterRun) {
    const auto config = readGameConfig(kConfigFileName);
    if (!config) {
        err += std::string(kConfigMissingText) + "\n";
        return 2;
    }
    const auto logo = presentation::LoadOBJ("dane/logo.obj", 0.1);
    if (!logo) {
        err += logo.error().message + "\n";
        return 2;
    }

    Recorder recorder;
    StderrMessages messages(err);
    ScriptKeys keys;
    FixedHost host(options.seed);
    Program program(shell::ShellPorts{recorder, messages, keys, host}, config->settings,
                    config->keyBindings);
    recorder.program = &program;
    program.observer = &recorder;
    presentation::sizeLetters(program.title, static_cast<int>(logo->groups.size()));

    program.random.seed(host.clockSeed());
    if (!shell::findBlockSets(program))
        return 2;
    program.game().tickCount = 0;
    shell::enterTitle(program);

    std::size_t next = 0;
    std::int64_t ticks = 0;
    while (ticks < options.ticks && !program.closeRequested) {
        if (next < script.size() && script[next].tick == ticks)
            applyScriptLine(script[next++], keys, program);
        recorder.runnerTick = ticks;
        if (program.screen.gameRunning)
            ++recorder.gameTicks;
        shell::processTick(program);
        ++ticks;
        if (recorder.log.gameOverSeen)
            recorder.inGame = false;
    }
    if (program.closeRequested)
        shell::writeConfiguration(program);

    RunSummary summary{ticks, program.closeRequested, recorder.sounds, recorder.hasGame,
                       recorder.hasGame
                           ? replay::gameJson(program.game(), recorder.log, recorder.gameTicks)
                           : std::string()};
    out = sessionJson(program, summary);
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
    std::error_code ec;
    if (!options->shotPath.empty())
        options->shotPath = std::filesystem::absolute(options->shotPath, ec).string();
    if (ec || ::chdir(options->folder.c_str()) != 0) {
        err = "cannot enter the folder " + options->folder + "\n";
        return 2;
    }
    return run(*options, *script, out, err, afterRun);
}

} // namespace kk::session
