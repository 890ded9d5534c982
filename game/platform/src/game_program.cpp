#include "kk/platform/game_program.h"

#include "kk/config_file.h"
#include "kk/gl/frame.h"
#include "kk/gl/gl_objects.h"
#include "kk/info_options.h"
#include "kk/pad_mapping.h"
#include "kk/platform/environment_hooks.h"
#include "kk/platform/frame_meter.h"
#include "kk/platform/frame_picture.h"
#include "kk/platform/gl_window.h"
#include "kk/platform/message_boxes.h"
#include "kk/platform/openal_sound.h"
#include "kk/platform/pad_script.h"
#include "kk/platform/pointer.h"
#include "kk/platform/sdl_input.h"
#include "kk/platform/video_start.h"
#include "kk/platform/wait_window.h"
#include "kk/program_files.h"
#include "kk/program_folder.h"
#include "kk/safe_file.h"
#include "kk/shell/frame_view.h"
#include "kk/shell/input_script.h"
#include "kk/shell/program.h"
#include "kk/shell/scheduler.h"
#include "kk/shell/session_record.h"
#include "kk/shell/startup.h"
#include "kk/shell/theatre_watch.h"
#include "kk/shell/tick.h"
#include "kk/shell/title.h"
#include "kk/shell/watch.h"
#include "kk/shell/well_sounds.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace kk::platform {

namespace {

// The exit code of a start that ended on a failure (its message shown).
constexpr int kStartFailed = 1;
// The exit code when a test hook's value or file is wrong: a test asked for
// it, so running on the devices or the clock would mislead.
constexpr int kBadTestHook = 2;

std::chrono::nanoseconds monotonicNow() {
    return std::chrono::steady_clock::now().time_since_epoch();
}

class Host final : public shell::ProgramHost {
public:
    explicit Host(std::optional<std::uint64_t> seed) : seed_(seed) {}
    std::uint64_t clockSeed() override {
        if (seed_)
            return *seed_;
        return static_cast<std::uint64_t>(
            std::chrono::system_clock::now().time_since_epoch().count());
    }

private:
    std::optional<std::uint64_t> seed_;
};

// Everything that lives from the window's creation to the end of the run.
// Members go in the reverse order of their declaration: the window and its
// context come first so that they go last, after everything that holds GL
// names or the window.
struct Session {
    explicit Session(EnvironmentHooks environment) : hooks(std::move(environment)) {}

    EnvironmentHooks hooks;
    GlWindow window;
    SdlMessageBoxes messages{hooks.messageBoxes};
    // Chosen at the start; the sound needs the data folder before that.
    ProgramFolders folders;
    OpenAlSound sound{(shippedDataFolder(currentFolderEnvironment()) / kDataFolder).string() + "/"};
    // The whole well's sounds from its middle, on their way to the device.
    shell::WellSounds placedSound{sound};
    // Between the program and the sound when the state is to be written.
    std::optional<shell::SessionRecorder> recorder;
    SdlInput input;
    std::optional<shell::ScriptedInput> script;
    // --watch FILE, played once the program has loaded.
    std::optional<shell::Replay> commandLineReplay;
    // The replay watched (from the command line or the theatre), if any.
    shell::ProgramWatch watching;
    std::optional<PadScript> padScript;
    Host host{hooks.seed};
    gl::GlObjects objects;
    std::unique_ptr<shell::Program> program;
    WindowPlan plan;
    presentation::TViewLayout layout;
    gl::Renderer renderer{objects, !hooks.drawFresh};
    FrameMeter meter;
    long frames = 0, ticks = 0;
    bool shotTaken = false;
    int exitStatus = 0;
};

void showLoadError(Session& s, const presentation::LoadError& error) {
    s.messages.show(error.caption, error.message, shell::MessageIcon::None);
}

// Said once on stderr and once on the title: the game plays on without a
// sound device, and the player learns why nothing is heard and how to start
// silently on purpose. The configuration keeps the chosen output.
void tellPlayingSilently(shell::Program& program, const std::string& why) {
    std::fprintf(stderr,
                 "kostkarka: %s; the game plays silently (\"No sound\" in gamesetup starts it "
                 "so without this notice)\n",
                 why.c_str());
    // A notice of the loading already on the title (the set's records) goes first.
    if (program.title.noticeTimer == 0)
        shell::showTitleNotice(program, shell::kNoSoundDeviceNotice);
}

// The loading routine; false when a failure ended it (its message shown).
bool loadEverything(Session& s) {
    shell::Program& program = *s.program;
    if (!s.sound.fmodstart(program.settings, s.messages))
        return false;
    if (!shell::loadShellSide(program, s.folders.data, s.folders.config))
        return false;
    if (s.sound.deviceFailure())
        tellPlayingSilently(program, *s.sound.deviceFailure());
    const gl::GlLoadOutcome loaded =
        gl::loadGlSide(s.objects, program.settings.blocksLook,
                       program.title.animation.letterCount(), s.folders.data);
    for (const presentation::LoadError& warning : loaded.warnings)
        showLoadError(s, warning);
    if (loaded.error) {
        showLoadError(s, *loaded.error);
        return false;
    }
    return true;
}

// The script of KK_SCRIPT; false (with a message on stderr) when it cannot be
// read: a test asked for it, so running on the devices would mislead.
bool readScriptHook(Session& s) {
    if (!s.hooks.scriptPath)
        return true;
    const auto bytes = readWholeFile(*s.hooks.scriptPath);
    if (!bytes) {
        std::fprintf(stderr, "kostkarka: KK_SCRIPT: cannot read %s\n", s.hooks.scriptPath->c_str());
        s.exitStatus = kBadTestHook;
        return false;
    }
    auto script = shell::parseInputScript(std::string(bytes->begin(), bytes->end()));
    if (!script) {
        std::fprintf(stderr, "kostkarka: KK_SCRIPT: %s\n", script.error().c_str());
        s.exitStatus = kBadTestHook;
        return false;
    }
    s.script.emplace(std::move(*script));
    return true;
}

// The virtual pad of KK_PAD_SCRIPT, plugged in; false (with a message on
// stderr) when the script cannot be read or the pad not made.
bool attachPadScriptHook(Session& s) {
    if (!s.hooks.padScriptPath)
        return true;
    const auto bytes = readWholeFile(*s.hooks.padScriptPath);
    auto lines = bytes ? parsePadScript(std::string(bytes->begin(), bytes->end()))
                       : unexpected("cannot read " + *s.hooks.padScriptPath);
    if (lines && s.padScript.emplace(std::move(*lines)).attach())
        return true;
    std::fprintf(stderr, "kostkarka: KK_PAD_SCRIPT: %s\n",
                 lines ? SDL_GetError() : lines.error().c_str());
    s.exitStatus = kBadTestHook;
    return false;
}

shell::SoundSystem& programSound(Session& s) {
    if (s.hooks.stateOut)
        return s.recorder.emplace(s.placedSound);
    return s.placedSound;
}

// The start-up sequence up to the enabled loop; false ends the program.
bool startUp(Session& s) {
    auto folders = enterProgramFolder();
    if (!folders) {
        s.messages.show(kProgramFolderErrorCaption, folders.error(), shell::MessageIcon::Error);
        s.exitStatus = 1;
        return false;
    }
    s.folders = std::move(*folders);
    auto config = readGameConfig(s.folders.config / kConfigFileName);
    if (!config) {
        std::fprintf(
            stderr, "kostkarka: %s\n",
            shell::configFailureText(s.folders.config / kConfigFileName, config.error()).c_str());
        s.messages.show(kConfigMissingCaption, kConfigMissingText, shell::MessageIcon::Error);
        return false;
    }
    if (!readScriptHook(s) || !attachPadScriptHook(s))
        return false;
    s.program =
        std::make_unique<shell::Program>(shell::ShellPorts{programSound(s), s.messages, s.host},
                                         config->settings, config->keyBindings);
    s.placedSound.follow(s.program->game().well);
    if (s.recorder) {
        s.recorder->watch(*s.program);
        s.program->observer = &*s.recorder;
    }
    // The sound needs nothing of the window: let it start meanwhile.
    s.sound.prepareInBackground(s.program->settings);
    if (!chooseDisplayMode(s.program->settings, s.messages, s.plan))
        return false;
    SDL_ShowCursor(SDL_ENABLE);
    if (!createGlWindow(s.plan, s.messages, s.window))
        return false;
    s.messages.setOwner(s.window.window());
    // Frames wait for the display's refresh where the driver offers that (no
    // tearing); the scheduler paces them either way, one per tick at most.
    SDL_GL_SetSwapInterval(1);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s.window.window(), &w, &h);
    gl::InitGL(s.layout, w, h);
    {
        // Ours stays the current context whatever the wait window does.
        WaitWindow wait;
        SDL_GL_MakeCurrent(s.window.window(), s.window.context());
        if (!loadEverything(s))
            return false;
    }
    SDL_GL_MakeCurrent(s.window.window(), s.window.context());
    SDL_ShowWindow(s.window.window());
    fitShownWindow(s.plan, s.window);
    SDL_RaiseWindow(s.window.window());
    SDL_GL_GetDrawableSize(s.window.window(), &w, &h);
    gl::ResizeGL(s.layout, w, h);
    return true;
}

MouseButton mouseButton(Uint8 button) {
    return button == SDL_BUTTON_LEFT    ? MouseButton::Left
           : button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                        : MouseButton::Other;
}

// The window's events between ticks; true when the window is to close.
bool handleEvent(Session& s, const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        return true;
    case SDL_KEYDOWN:
        s.input.keyWentDown(e.key.keysym.scancode);
        if (!e.key.repeat)
            s.meter.keyArrived();
        break;
    case SDL_MOUSEBUTTONDOWN:
        s.input.buttonWentDown(mouseButton(e.button.button));
        break;
    case SDL_CONTROLLERDEVICEADDED:
        s.input.pads().deviceAdded(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (s.input.pads().deviceRemoved(e.cdevice.which))
            s.input.padUnplugged();
        break;
    case SDL_MOUSEMOTION: {
        int w = 0, h = 0;
        SDL_GetWindowSize(s.window.window(), &w, &h);
        s.input.pointerMovedTo(e.motion.x, e.motion.y, w, h);
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            return true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            s.input.focusLost();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(s.window.window(), &w, &h);
            gl::ResizeGL(s.layout, w, h);
        }
        // An exposed window is drawn again by the next tick's frame, at most
        // 1/60 s away: a frame of its own would be a second frame of one tick.
        break;
    default:
        break;
    }
    return false;
}

long nowNanoseconds() {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count());
}

// Whether this is KK_SHOT's tick and its frame is still to be taken.
bool shotDue(const Session& s) {
    return !s.shotTaken && s.hooks.shot && s.ticks == s.hooks.shot->tick;
}

// KK_SHOT: the frame of the asked tick, read back before it is shown.
void takeShotIfAsked(Session& s) {
    if (!shotDue(s))
        return;
    s.shotTaken = true;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s.window.window(), &w, &h);
    const std::string& file = s.hooks.shot->file;
    if (const auto written = writeBackBufferPng(w, h, file); !written)
        std::fprintf(stderr, "kostkarka: KK_SHOT: cannot write %s: %s\n", file.c_str(),
                     written.error().c_str());
}

void drawFrame(Session& s) {
    const shell::Watch* watch = s.watching.watch();
    s.renderer.RenderFrame(
        watch ? shell::frameView(*s.program, *watch) : shell::frameView(*s.program), s.layout);
    takeShotIfAsked(s);
    SDL_GL_SwapWindow(s.window.window());
    s.meter.frameShown();
    if (s.frames++ == 0)
        logFrameLine(s.hooks, "first-frame " + std::to_string(nowNanoseconds()));
}

void runGameTick(Session& s, const shell::TickInput& input) {
    s.meter.tickTookInput();
    if (s.recorder)
        s.recorder->beforeTick();
    shell::processTick(*s.program, input);
    if (s.recorder)
        s.recorder->afterTick();
}

// The program's tick, or a watched replay's ticks for it (none while
// paused, several when fast); what a watched replay did wrong goes to stderr.
void runWatchTick(Session& s, const shell::TickInput& device) {
    const shell::Watch* before = s.watching.watch();
    const bool endedBefore = before && before->ended();
    s.watching.tick(*s.program, device,
                    [&s](const shell::TickInput& input) { runGameTick(s, input); });
    const shell::Watch* watch = s.watching.watch();
    if (!watch || watch != before || endedBefore)
        return;
    if (watch->cutShort())
        std::fprintf(stderr, "kostkarka: the replay goes on after its game ended; the rest is "
                             "not played\n");
    if (watch->ended() && !shell::replayCameOutAsRecorded(*s.program, watch->replay()))
        std::fprintf(stderr, "kostkarka: the replay did not end as it was recorded\n");
}

// One tick with the input of the script when there is one, the devices' otherwise.
void runTick(Session& s) {
    if (!s.meter.started() && s.ticks >= s.hooks.measureFrom)
        s.meter.start();
    if (s.padScript)
        s.padScript->beforeTick(s.ticks);
    runWatchTick(s, s.script ? s.script->next() : s.input.next());
    ++s.ticks;
}

void runLoop(Session& s) {
    shell::TickScheduler scheduler;
    scheduler.enable(monotonicNow());
    shell::Program& program = *s.program;
    bool closing = false;
    bool ticksDone = false; // KK_QUIT_AFTER_TICKS reached
    while (!closing && !program.closeRequested && !ticksDone) {
        const shell::SchedulerPass pass = scheduler.pass(monotonicNow());
        for (int i = 0; i < pass.ticks && !program.closeRequested && !ticksDone; ++i) {
            runTick(s);
            ticksDone = s.ticks == s.hooks.quitAfterTicks;
            // The shot's tick gets its frame before any later tick runs.
            if (shotDue(s))
                break;
        }
        if (program.closeRequested)
            break;
        if (pass.drawFrame)
            drawFrame(s);
        if (ticksDone)
            break;
        // Sleep in the event queue until the next tick is due.
        const auto wait = scheduler.untilNextTick(monotonicNow());
        const int waitMs = static_cast<int>((wait.count() + 999'999) / 1'000'000);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, waitMs)) {
            closing = handleEvent(s, event);
            while (!closing && SDL_PollEvent(&event))
                closing = handleEvent(s, event);
        }
    }
}

void writeStateIfAsked(Session& s) {
    if (!s.hooks.stateOut || !s.recorder)
        return;
    const std::string json =
        shell::sessionJson(*s.program, s.recorder->summary(s.program->closeRequested));
    if (!replaceFileSafely(*s.hooks.stateOut, std::vector<std::uint8_t>(json.begin(), json.end())))
        std::fprintf(stderr, "kostkarka: KK_STATE_OUT: cannot write %s\n",
                     s.hooks.stateOut->c_str());
}

void closeSequence(Session& s) {
    writeStateIfAsked(s);
    if (s.plan.fullScreenActive)
        restoreNormalWindow(s.window);
    // A watched replay changed the well's settings for its game only: the
    // command line's writes nothing, the theatre's gives the player's back.
    if (!s.watching.fromCommandLine()) {
        s.watching.abandon(*s.program);
        shell::writeConfiguration(*s.program, s.folders.config);
    }
    const gl::FrameCounts& counts = s.renderer.counts();
    const gl::KeptPicture& background = s.renderer.keptBackground();
    // The counts that prove the title's letters and the well's kept picture are
    // really used; the tick count stays last, where readers look for it.
    logFrameLine(s.hooks, s.meter.summary());
    logFrameLine(s.hooks, "frames " + std::to_string(s.frames) + " logo-letters " +
                              std::to_string(counts.logoLettersDrawn) + " logo-frames " +
                              std::to_string(counts.logoFrames) + " background-made " +
                              std::to_string(background.rebuilds()) + " background-repainted " +
                              std::to_string(background.repaints()) + " background-copied " +
                              std::to_string(background.reuses()) + " ticks " +
                              std::to_string(s.ticks));
}

// The replay of --watch, started on the loaded program; false (its message
// shown) when it cannot be played here.
bool startWatchIfAsked(Session& s) {
    if (!s.commandLineReplay)
        return true;
    if (const auto error =
            s.watching.startFromCommandLine(*s.program, std::move(*s.commandLineReplay))) {
        s.messages.show(kWatchCaption, *error, shell::MessageIcon::Error);
        s.exitStatus = 1;
        return false;
    }
    return true;
}

} // namespace

int runGame(const GameArguments& arguments) {
    // Alt and Alt+Enter do nothing in the game; keep SDL from acting on its own
    // keys too, and keep a full-screen window when the focus leaves.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");
    auto hooks = readEnvironmentHooks();
    if (!hooks) {
        std::fprintf(stderr, "kostkarka: %s\n", hooks.error().c_str());
        return kBadTestHook;
    }
    std::optional<shell::Replay> replay;
    if (arguments.watchFile) {
        auto read = shell::readReplayFile(*arguments.watchFile);
        if (!read) {
            std::fprintf(stderr, "kostkarka: %s\n", read.error().c_str());
            SdlMessageBoxes(hooks->messageBoxes)
                .show(kWatchCaption, read.error(), shell::MessageIcon::Error);
            return kStartFailed;
        }
        replay = std::move(*read);
    }
    if (const auto video = startVideo(hooks->videoDriver); !video) {
        std::fprintf(stderr, "kostkarka: %s\n", video.error().c_str());
        return kStartFailed;
    }
    int exitStatus = 0;
    {
        Session session(std::move(*hooks));
        if (replay)
            session.commandLineReplay = std::move(replay);
        // Pads are welcome, not needed: without the subsystem there is only none.
        (void)SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (startUp(session) && startWatchIfAsked(session)) {
            runLoop(session);
            closeSequence(session);
            exitStatus = session.exitStatus;
        } else {
            // A start that ended on a failure, whose message has been shown.
            exitStatus = session.exitStatus != 0 ? session.exitStatus : kStartFailed;
        }
    }
    SDL_Quit();
    return exitStatus;
}

const char* gameUsage() {
    return "Usage: kostkarka [--watch [FILE.kkr]]\n"
           "       kostkarka --help | --version\n"
           "The three-dimensional falling-block game.\n"
           "\n"
           "  --watch           list the replays kept beside the high-score tables\n"
           "  --watch FILE.kkr  play a replay in the game's window: Space pauses, the right\n"
           "                    arrow steps while paused, F runs four times faster, Escape\n"
           "                    leaves; watching writes nothing\n"
           "  --help            print this help and exit\n"
           "  --version         print the version and exit\n"
           "\n"
           "Keys beyond the game's own (gamesetup binds those): F7 on the title opens the\n"
           "replays of the set's records and its last game; F8 out of play lists every key\n"
           "and pad button as bound now.\n"
           "\n"
           "Files: a portable copy (its own folder holds dane/ and is writable) keeps all\n"
           "of them there. An installed game reads dane/ where it was installed, keeps\n"
           "Kostkarka.kfg, Kostkarka-pad.txt and Kostkarka-options.txt in\n"
           "$XDG_CONFIG_HOME/kostkarka (~/.config/kostkarka) and Klocki/ in\n"
           "$XDG_DATA_HOME/kostkarka (~/.local/share/kostkarka):\n"
           "  Kostkarka.kfg       the configuration (gamesetup writes it; the game on exit)\n"
           "  Kostkarka-pad.txt   the gamepad's buttons (optional)\n"
           "  Kostkarka-options.txt  the game's own options, such as moves-follow-camera\n"
           "                      (optional)\n"
           "  Klocki/*.zkloc      block sets; Klocki/*.rek their high-score tables\n"
           "  Klocki/*.last.kkr   the last game of each set; Klocki/*.rep/ the replays of\n"
           "                      the high-score entries\n"
           "  dane/               textures, models and sounds\n"
           "\n"
           "Environment:\n"
           "  XDG_CONFIG_HOME, XDG_DATA_HOME  where an installed game's folders are made\n"
           "  SDL_VIDEODRIVER     the display to use (x11, wayland)\n"
           "  ALSOFT_DRIVERS      OpenAL Soft's sound outputs; when none opens the game\n"
           "                      plays silently\n"
           "  KK_FRAME_LOG=FILE   log the first frame's time and, at close, frames and ticks\n"
           "  KK_SEED=N           play the games of generator seed N instead of the clock's\n"
           "  KK_QUIT_AFTER_TICKS=N, KK_SCRIPT, KK_STATE_OUT, KK_SHOT, KK_PAD_SCRIPT:\n"
           "                      hooks of the tests (see README.md)\n"
           "\n"
           "Exit status: 0 after a game that ran and closed; 1 when the start failed (a\n"
           "message said why); 2 for a wrong command line or a test hook's bad value or\n"
           "file.\n";
}

std::optional<int> parseGameArguments(const std::vector<std::string>& args,
                                      GameArguments& arguments) {
    // --help and --version are answered first, whatever else the line holds.
    for (const std::string& arg : args) {
        if (arg == "--help")
            return std::fputs(gameUsage(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
        if (arg == "--version") {
            const char* const versionArgs[] = {"kostkarka", "--version"};
            return answerInfoOption(2, versionArgs, "kostkarka", "");
        }
    }
    if (args.empty())
        return std::nullopt;
    if (args[0] != "--watch" || args.size() > 2) {
        const std::string wrong = args[0] != "--watch" ? args[0] : args[2];
        std::fprintf(stderr, "kostkarka: unexpected argument '%s'\n%s", wrong.c_str(), gameUsage());
        return 2;
    }
    if (args.size() == 2) {
        // The program moves into its own folder; the file stays where it was named.
        std::error_code ec;
        arguments.watchFile = std::filesystem::absolute(args[1], ec);
        if (ec) {
            std::fprintf(stderr, "kostkarka: cannot tell where %s is: the current folder is gone\n",
                         args[1].c_str());
            return 2;
        }
        return std::nullopt;
    }
    if (auto folder = enterProgramFolder(); !folder) {
        std::fprintf(stderr, "kostkarka: %s\n", folder.error().c_str());
        return 1;
    }
    const std::vector<std::string> lines = shell::listReplays();
    if (lines.empty())
        std::printf("No replays yet: every game leaves one beside its blocks set's records.\n");
    for (const std::string& line : lines)
        std::printf("%s\n", line.c_str());
    return 0;
}

} // namespace kk::platform
