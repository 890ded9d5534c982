// A program with fake platform ports, the game's GL objects loaded from the
// build's program folder, and builders of the scenes the drawing tests and the
// draw benchmark look at. Free of any test framework, so the benchmark can
// share it. Needs a current GL context before load().
#pragma once

#include "kk/gl/frame.h"
#include "kk/gl/gl_objects.h"
#include "kk/presentation/camera.h"
#include "kk/rules/play_step.h"
#include "kk/rules/well.h"
#include "kk/shell/frame_view.h"
#include "kk/shell/program.h"
#include "kk/shell/screen_flow.h"
#include "kk/shell/startup.h"
#include "kk/shell/tick.h"

#include <filesystem>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kk::gl::testing {

struct NullSound final : shell::SoundSystem {
    void play(int, bool, double, double, double, int) override {}
    void setEffectsVolume(int) override {}
    void setListener(const presentation::ListenerValues&) override {}
    void update() override {}
};

struct RecordingMessages final : shell::MessageBoxes {
    std::vector<std::string> shown;
    void show(const std::string& caption, const std::string& text, shell::MessageIcon) override {
        shown.push_back(caption + ": " + text);
    }
    bool askYesNo(const std::string&, const std::string&, shell::MessageIcon) override {
        return true;
    }
};

struct NullHost final : shell::ProgramHost {
    std::uint64_t clockSeed() override { return 1; }
};

// The folder the build writes the game's data files into.
inline std::string programFolder() {
    return KK_PROGRAM_DIR;
}

class SceneFixture {
    // Declared first, so the objects it owns go after everything drawn with them.
    std::unique_ptr<GlObjects> ownGl_;

public:
    // A fixture that loads its own GL objects (load).
    SceneFixture()
        : ownGl_(std::make_unique<GlObjects>()), gl(*ownGl_),
          program(shell::ShellPorts{sound, messages, host}, settings(), {}) {}
    // A fixture that draws with GL objects another fixture loaded into the
    // current context (loadShell), so tests can share one loading.
    explicit SceneFixture(GlObjects& loaded)
        : gl(loaded), program(shell::ShellPorts{sound, messages, host}, settings(), {}) {}
    SceneFixture(const SceneFixture&) = delete;
    SceneFixture& operator=(const SceneFixture&) = delete;

    static TSettings settings() {
        TSettings s;
        s.brightness = 3;
        s.viewIndex = 0;
        return s;
    }

    // The game's loading routine over the build's program folder (which
    // becomes the current directory, as in the game), in a new window of this
    // size. Returns the loader's message on failure.
    std::optional<std::string> load(int width, int height) {
        std::filesystem::current_path(programFolder());
        InitGL(layout, width, height);
        if (auto error = loadShellSide())
            return error;
        const GlLoadOutcome loaded =
            loadGlSide(gl, program.settings.blocksLook, program.title.animation.letterCount());
        for (const presentation::LoadError& warning : loaded.warnings)
            messages.show(warning.caption, warning.message, shell::MessageIcon::None);
        if (loaded.error)
            return loaded.error->message;
        ResizeGL(layout, width, height);
        return std::nullopt;
    }

    // The shell's part of the loading alone, for a fixture whose GL objects
    // another fixture loaded, with that one's window layout.
    std::optional<std::string> loadShell(const presentation::TViewLayout& loadedLayout) {
        std::filesystem::current_path(programFolder());
        layout = loadedLayout;
        return loadShellSide();
    }

    FrameContext frame(bool skipHidden = true) const {
        return FrameContext{shell::frameView(program), gl, layout, skipHidden};
    }

    // Clears and draws one frame with a fresh shake generator, so two renders
    // of one state are the same picture.
    void render(bool skipHidden = true) { draw(skipHidden, nullptr); }
    // The same with the well's background kept in `keptBackground` between
    // renders, as the game's renderer does.
    void renderKept(bool skipHidden = true) { draw(skipHidden, &keptBackground); }
    // A frame as the game draws it: its renderer, with its own shake
    // generator and kept picture.
    void renderGame() { renderer.RenderFrame(shell::frameView(program), layout); }

    void draw(bool skipHidden, KeptPicture* kept) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        rules::SeededRandom shake(7);
        DrawFrame(frame(skipHidden), shake, kept);
    }

    // A running game in a well of this size with the bottom `fullLayers`
    // layers filled (every cell, colours cycling), seen in view `view`; the
    // camera steps until it rests. `filling` layers are filled by the game's
    // own well filling (about half their cells, turned cubes, fading in).
    void startWell(int width, int depth, int height, int fullLayers, int view = 0,
                   int filling = 0) {
        TSettings& s = program.settings;
        s.optWellWidth = width;
        s.optWellDepth = depth;
        s.optWellHeight = height;
        s.optWellFilling = filling;
        s.viewIndex = view;
        BlockSetState set;
        Tkloc cube;
        cube.sizeX = cube.sizeY = cube.sizeZ = 1;
        cube.chance = 1;
        cube.resetCells();
        cube.cell(0, 0, 0).filled = 1;
        markBlockEdges(cube);
        set.blockSet.push_back(cube);
        set.blockBag.push_back(0);
        rules::Game& g = program.game();
        rules::startGame(g, set, 3);
        program.setScreen(presentation::Screen::playing);
        for (int y = 0; y < fullLayers; ++y)
            for (int z = 0; z < depth; ++z)
                for (int x = 0; x < width; ++x)
                    fillCell(x, y, z, static_cast<std::uint8_t>((x + 2 * y + 3 * z) % 8));
        settle();
    }

    // The title screen after two seconds of its animation.
    void showTitle() {
        program.setScreen(presentation::Screen::title);
        shell::enterTitle(program);
        for (int i = 0; i < 120; ++i)
            shell::processTick(program, shell::TickInput{});
    }

    void fillCell(int x, int y, int z, std::uint8_t colour, double opacity = 1) {
        rules::TWellCell& c = program.game().well.cell(x, y, z);
        rules::setUpCube(c, x, y, z, colour, 0, 0);
        c.opacity = opacity;
    }

    // Recounts the walls' projections and lets the camera reach its goal.
    void settle() {
        rules::updateProjections(program.game());
        presentation::startGameCamera(program.camera);
        for (int i = 0; i < 400; ++i)
            presentation::CameraStep(program.camera, presentation::inGame(program.screen()),
                                     program.game(), program.settings, program.input.tick.player);
    }

    KeptPicture keptBackground;
    NullSound sound;
    RecordingMessages messages;
    NullHost host;
    GlObjects& gl;
    shell::Program program;
    presentation::TViewLayout layout;
    Renderer renderer{gl};

private:
    std::optional<std::string> loadShellSide() {
        if (shell::loadShellSide(program))
            return std::nullopt;
        return messages.shown.empty() ? "the shell's loading failed" : messages.shown.back();
    }
};

} // namespace kk::gl::testing
