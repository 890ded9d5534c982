#include "kk/platform/game_program.h"

#include "kk/config_file.h"
#include "kk/gl/frame.h"
#include "kk/gl/gl_objects.h"
#include "kk/platform/gl_window.h"
#include "kk/platform/message_boxes.h"
#include "kk/platform/openal_sound.h"
#include "kk/platform/pointer.h"
#include "kk/platform/sdl_keys.h"
#include "kk/platform/video_start.h"
#include "kk/platform/wait_window.h"
#include "kk/program_folder.h"
#include "kk/shell/program.h"
#include "kk/shell/scheduler.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace kk::platform {

namespace {

std::chrono::nanoseconds monotonicNow() {
    return std::chrono::steady_clock::now().time_since_epoch();
}

class Host final : public shell::ProgramHost {
public:
    explicit Host(gl::GlObjects& objects) : gl_(objects) {}
    std::uint64_t clockSeed() override {
        return static_cast<std::uint64_t>(
            std::chrono::system_clock::now().time_since_epoch().count());
    }
    void blockLookChanged(int blocksLook) override { gl::BuildBlockLists(gl_, blocksLook); }

private:
    gl::GlObjects& gl_;
};

// What the environment hooks ask for.
struct TestHooks {
    std::optional<long> quitAfterTicks;
    std::optional<std::string> frameLog;

    static TestHooks fromEnvironment() {
        TestHooks hooks;
        if (const char* n = std::getenv("KK_QUIT_AFTER_TICKS"); n && *n)
            hooks.quitAfterTicks = std::strtol(n, nullptr, 10);
        if (const char* f = std::getenv("KK_FRAME_LOG"); f && *f)
            hooks.frameLog = f;
        return hooks;
    }
    void log(const std::string& line) const {
        if (frameLog)
            std::ofstream(*frameLog, std::ios::app) << line << '\n';
    }
};

// Everything that lives from the window's creation to the end of the run.
struct Session {
    SdlMessageBoxes messages;
    OpenAlSound sound;
    SdlKeySource keys;
    gl::GlObjects objects;
    Host host{objects};
    std::unique_ptr<shell::Program> program;
    WindowPlan plan;
    GlWindow window;
    presentation::TViewLayout layout;
    gl::Renderer renderer;
    TestHooks hooks = TestHooks::fromEnvironment();
    long frames = 0, ticks = 0;
    int exitStatus = 0;
};

void showLoadError(Session& s, const presentation::LoadError& error) {
    s.messages.show(error.caption, error.message, shell::MessageIcon::None);
}

// The loading routine; false when a failure ended it (its message shown).
bool loadEverything(Session& s) {
    shell::Program& program = *s.program;
    if (!s.sound.fmodstart(program.settings, s.messages))
        return false;
    program.random.seed(s.host.clockSeed());
    if (!shell::findBlockSets(program))
        return false;
    if (auto error = gl::LoadTextures(s.objects, s.messages)) {
        showLoadError(s, *error);
        return false;
    }
    if (auto error = gl::LoadModelSlots(s.objects)) {
        showLoadError(s, *error);
        return false;
    }
    gl::SetStateAfterLoading();
    program.menu.leftClicked = program.menu.rightClicked = false;
    gl::BuildDisplayLists(s.objects, program.settings.blocksLook);
    shell::enterTitle(program);
    return true;
}

// The start-up sequence up to the enabled loop; false ends the program.
bool startUp(Session& s) {
    if (auto folder = enterProgramFolder(); !folder) {
        s.messages.show(kProgramFolderErrorCaption, folder.error(), shell::MessageIcon::Error);
        s.exitStatus = 1;
        return false;
    }
    auto config = readGameConfig(kConfigFileName);
    if (!config) {
        s.messages.show(kConfigMissingCaption, kConfigMissingText, shell::MessageIcon::Error);
        return false;
    }
    s.program =
        std::make_unique<shell::Program>(shell::ShellPorts{s.sound, s.messages, s.keys, s.host},
                                         config->settings, config->keyBindings);
    // The sound needs nothing of the window: let it start meanwhile.
    s.sound.prepareInBackground(s.program->settings);
    if (!chooseDisplayMode(s.program->settings, s.messages, s.plan))
        return false;
    SDL_ShowCursor(SDL_ENABLE);
    if (!createGlWindow(s.plan, s.messages, s.window))
        return false;
    s.messages.setOwner(s.window.window);
    // Frames wait for the display's refresh where the driver offers that (no
    // tearing); the scheduler paces them either way, one per tick at most.
    SDL_GL_SetSwapInterval(1);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s.window.window, &w, &h);
    gl::InitGL(s.layout, w, h);
    {
        // Ours stays the current context whatever the wait window does.
        WaitWindow wait;
        SDL_GL_MakeCurrent(s.window.window, s.window.context);
        if (!loadEverything(s))
            return false;
    }
    SDL_GL_MakeCurrent(s.window.window, s.window.context);
    SDL_ShowWindow(s.window.window);
    SDL_RaiseWindow(s.window.window);
    SDL_GL_GetDrawableSize(s.window.window, &w, &h);
    gl::ResizeGL(s.layout, w, h);
    return true;
}

// The window's events between ticks; true when the window is to close.
bool handleEvent(Session& s, const SDL_Event& e) {
    MenuState& menu = s.program->menu;
    switch (e.type) {
    case SDL_QUIT:
        return true;
    case SDL_KEYDOWN:
        s.keys.keyWentDown(e.key.keysym.scancode);
        break;
    case SDL_MOUSEBUTTONDOWN:
        buttonDown(menu, e.button.button == SDL_BUTTON_LEFT    ? MouseButton::Left
                         : e.button.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                               : MouseButton::Other);
        break;
    case SDL_MOUSEMOTION: {
        int w = 0, h = 0;
        SDL_GetWindowSize(s.window.window, &w, &h);
        pointerMoved(menu, e.motion.x, e.motion.y, w, h);
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            return true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(s.window.window, &w, &h);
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

void drawFrame(Session& s) {
    s.renderer.RenderFrame({*s.program, s.objects, s.layout});
    SDL_GL_SwapWindow(s.window.window);
    if (s.frames++ == 0)
        s.hooks.log("first-frame " +
                    std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count()));
}

void runLoop(Session& s) {
    shell::TickScheduler scheduler;
    scheduler.enable(monotonicNow());
    shell::Program& program = *s.program;
    bool closing = false;
    while (!closing && !program.closeRequested) {
        const shell::SchedulerPass pass = scheduler.pass(monotonicNow());
        if (pass.drawFrame)
            drawFrame(s);
        for (int i = 0; i < pass.ticks && !program.closeRequested; ++i) {
            shell::processTick(program);
            if (++s.ticks == s.hooks.quitAfterTicks)
                program.closeRequested = true;
        }
        if (program.closeRequested)
            break;
        // Sleep in the event queue until the next tick is due; a pass that ran
        // ticks goes straight on to draw them.
        const auto wait =
            pass.ticks > 0 ? std::chrono::nanoseconds(0) : scheduler.untilNextTick(monotonicNow());
        const int waitMs = static_cast<int>((wait.count() + 999'999) / 1'000'000);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, waitMs)) {
            closing = handleEvent(s, event);
            while (!closing && SDL_PollEvent(&event))
                closing = handleEvent(s, event);
        }
    }
}

void closeSequence(Session& s) {
    if (s.plan.fullScreenActive)
        restoreNormalWindow(s.window);
    shell::writeConfiguration(*s.program);
    s.hooks.log("frames " + std::to_string(s.frames) + " ticks " + std::to_string(s.ticks));
}

} // namespace

int runGame() {
    // Alt and Alt+Enter do nothing in the game; keep SDL from acting on its own
    // keys too, and keep a full-screen window when the focus leaves.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");
    if (!startVideo())
        return 1;
    int exitStatus = 0;
    {
        Session session;
        if (startUp(session)) {
            runLoop(session);
            closeSequence(session);
        }
        if (session.window.context)
            SDL_GL_DeleteContext(session.window.context);
        if (session.window.window)
            SDL_DestroyWindow(session.window.window);
        exitStatus = session.exitStatus;
    }
    SDL_Quit();
    return exitStatus;
}

} // namespace kk::platform
