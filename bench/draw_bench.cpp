// Frames per second of the game's drawing, for the scenes side by side. The
// scenes are loaded by the game's own loading routine and timed through the
// game's own Renderer in the game's own window (an X window made by the
// game's window code, so its buffer formats are the game's: run it under an
// X server such as Xvfb); --offscreen draws into SDL's offscreen driver
// instead (its depth buffer differs from an X window's). The scenes are: the title, a 5 x 5 x 15
// well a third full and a 15 x 15 x 20 well half full, both in the 3-D side
// view; and the big well as a game's well filling leaves it (about half the
// cells of its lower ten layers, turned cubes), where holes show far more
// cubes. Each frame ends with glFinish, since the offscreen swap does not wait.
// Every scene is drawn twice, with every cube and with the hidden cubes left
// out, and the two pictures are compared pixel by pixel; then three times by
// the game's renderer with the well's picture kept (drawn directly, drawn
// into it, copied from it), each compared with the direct drawing. The
// seen-only drawing is timed also as the game draws it, each frame swapped to
// the window: the camera still (the picture copied each frame; "redo" and
// "copied" count the frames that drew it again and that copied it) and the
// camera turning a little every frame (the cubes change every frame: the
// worst case).
//
//   kk_draw_bench [--seconds S | --frames N] [--size W H] [--scene TEXT]
//                 [--seen-only] [--png FOLDER] [--compare FOLDER] [--offscreen]
//
// --frames times a fixed number of frames instead of a time span (steadier
// under `perf stat` on a busy machine). --scene keeps the scenes whose name
// holds TEXT; --seen-only times only the drawing that leaves hidden cubes out.
// --png writes each scene's picture (both ways) and a few lit moments into
// FOLDER for looking at. --compare draws the same pictures and compares each
// with the one of that name in FOLDER (written earlier by --png), reporting
// the pixels that differ and the largest difference of a colour channel: a
// change to the drawing code must leave these at zero, or be explained.
#include "game_window.h"
#include "kk/parse_number.h"
#include "kk/png_file.h"
#include "kk/rules/events.h"
#include "kk/rules/particles.h"
#include "kk/shell/tick.h"
#include "offscreen_context.h"
#include "scene_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kk::gl::testing::SceneFixture;

struct Scene {
    const char* name;
    std::function<void(SceneFixture&)> setUp;
};

struct Options {
    double seconds = 3;
    int frames = 0; // > 0: time this many frames instead of `seconds`
    int width = 1280, height = 720;
    std::string sceneFilter, pngFolder, compareFolder;
    bool seenOnly = false;
    bool offscreen = false;
};

// The window the frames go to; the game's swap when it is the game's window.
struct Window {
    SDL_Window* window = nullptr;
    void swap() const {
        if (window)
            SDL_GL_SwapWindow(window);
    }
};

std::vector<std::uint8_t> readPixels(int width, int height) {
    auto pixels = kk::gl::testing::OffscreenContext::readBackBuffer(width, height);
    // GL rows run bottom-up; pictures top-down. The alpha channel is the
    // framebuffer's, not part of the picture.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    return pixels;
}

bool writePng(const std::vector<std::uint8_t>& pixels, int width, int height,
              const std::string& file) {
    return kk::writePngFile(file, {pixels, width, height, 4}).has_value();
}

// The picture in `file` as top-down RGBA rows, empty when it cannot be read or
// its size differs.
std::vector<std::uint8_t> readPng(const std::string& file, int width, int height) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded)
        return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return {};
    std::vector<std::uint8_t> pixels;
    if (rgba->w == width && rgba->h == height) {
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        pixels.resize(row * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            std::memcpy(pixels.data() + static_cast<std::size_t>(y) * row,
                        static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

struct Difference {
    std::size_t pixels = 0; // pixels whose colour differs
    int largest = 0;        // the largest difference of one colour channel
};

Difference compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    Difference d;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(int{a[i + c]} - int{b[i + c]}));
        d.pixels += most != 0;
        d.largest = std::max(d.largest, most);
    }
    return d;
}

// Where the pictures go: written with --png, compared with --compare.
class Pictures {
public:
    explicit Pictures(const Options& o) : options_(o) {}

    bool wanted() const { return !options_.pngFolder.empty() || !options_.compareFolder.empty(); }

    // Returns false when a picture cannot be written or read.
    bool take(const std::string& name) {
        const auto pixels = readPixels(options_.width, options_.height);
        if (!options_.pngFolder.empty() &&
            !writePng(pixels, options_.width, options_.height, options_.pngFolder + "/" + name)) {
            std::fprintf(stderr, "cannot write %s/%s\n", options_.pngFolder.c_str(), name.c_str());
            return false;
        }
        if (options_.compareFolder.empty())
            return true;
        const auto earlier =
            readPng(options_.compareFolder + "/" + name, options_.width, options_.height);
        if (earlier.empty()) {
            std::printf("  %-32s no earlier picture of this size\n", name.c_str());
            return false;
        }
        const Difference d = compare(earlier, pixels);
        std::printf("  %-32s %8zu pixels differ, largest channel difference %3d\n", name.c_str(),
                    d.pixels, d.largest);
        changed_ += d.pixels != 0;
        return true;
    }

    int changed() const { return changed_; }

private:
    const Options& options_;
    int changed_ = 0;
};

std::string fileName(const char* sceneName, const char* suffix) {
    std::string base = sceneName;
    for (char& c : base)
        if (c == ' ')
            c = '_';
    return base + suffix;
}

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

struct Timing {
    double fps = 0;         // frames per wall-clock second
    double cpuPerFrame = 0; // ms of CPU (all threads) per frame
};

// How a timed frame is drawn: every cube drawn each frame, or with the settled
// cubes' picture kept, the camera still (the picture is copied) or turning a
// little every frame (the picture is drawn again every frame: its worst case).
enum class Drawing { direct, kept, keptTurning };

// Turns the view about the well's vertical axis by half a degree, as the
// player's view-turning keys do.
void turnCamera(SceneFixture& scene) {
    auto& adjust = scene.program.settings.viewAdjust;
    const auto view = static_cast<std::size_t>(scene.program.settings.viewIndex);
    adjust[view < adjust.size() ? view : 0] += 0.5;
}

// The kept drawings are the game's frames: its renderer, then its swap.
void drawOnce(SceneFixture& scene, bool skipHidden, Drawing drawing, const Window& window) {
    if (drawing == Drawing::direct) {
        scene.render(skipHidden);
        glFinish();
        return;
    }
    if (drawing == Drawing::keptTurning)
        turnCamera(scene);
    scene.renderGame();
    glFinish();
    window.swap();
}

Timing measure(SceneFixture& scene, bool skipHidden, const Options& o, const Window& window,
               Drawing drawing = Drawing::direct) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < 3; ++i)
        drawOnce(scene, skipHidden, drawing, window);
    int frames = 0;
    const double cpuStart = cpuSeconds();
    const auto start = Clock::now();
    double elapsed = 0;
    while (o.frames > 0 ? frames < o.frames : elapsed < o.seconds) {
        drawOnce(scene, skipHidden, drawing, window);
        ++frames;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return {frames / elapsed, (cpuSeconds() - cpuStart) * 1000 / frames};
}

// Moments of a game that scripts reach only by luck, set up through the
// rules' own steps and written for looking at: layers vanishing into debris,
// a bomb falling and an explosion's fire.
std::vector<Scene> momentScenes() {
    std::vector<Scene> moments{
        {"moment_vanishing.png",
         [](SceneFixture& s) {
             s.startWell(5, 5, 15, 5, 0);
             auto& g = s.program.game();
             g.currentBlock.posY = 12;
             g.gamePhase = kk::rules::phaseCheckLayers;
             for (int i = 0; i < 45; ++i) {
                 kk::shell::stepGame(s.program, {});
                 kk::rules::tickChores(g);
             }
         }},
        {"moment_bomb.png",
         [](SceneFixture& s) {
             s.startWell(5, 5, 15, 5, 2);
             auto& g = s.program.game();
             g.currentBlock.kind = kk::kindBomb;
             kk::rules::explode(g, 1, 4, 1, 1);
             for (int i = 0; i < 6; ++i)
                 kk::rules::tickChores(g);
         }},
    };
    // The lit scene in every view, the well shaking in one: the sky and the
    // walls show here, while the timed scenes start dark.
    static const char* const kLitNames[5] = {"lit_view0.png", "lit_view1.png", "lit_view2.png",
                                             "lit_view3.png", "lit_view4.png"};
    for (int view = 0; view < 5; ++view)
        moments.push_back({kLitNames[view], [view](SceneFixture& s) {
                               s.startWell(6, 5, 12, 4, view);
                               s.program.game().effects.tint = {1, 1, 1};
                               if (view == 1) {
                                   s.program.game().effects.shakeTimer = 5;
                                   s.program.game().effects.shakeAmount = 3;
                               }
                           }});
    return moments;
}

std::unique_ptr<SceneFixture> loadScene(const Options& o) {
    auto scene = std::make_unique<SceneFixture>();
    if (auto error = scene->load(o.width, o.height)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return nullptr;
    }
    return scene;
}

int takeMomentPictures(const Options& o, Pictures& pictures) {
    for (const Scene& m : momentScenes()) {
        auto scene = loadScene(o);
        if (!scene)
            return 2;
        m.setUp(*scene);
        scene->render();
        if (!pictures.take(m.name))
            return 1;
    }
    return 0;
}

struct KeptPictureCounts {
    long rebuilds = 0, reuses = 0;
};

KeptPictureCounts keptCounts(const SceneFixture& scene) {
    return {scene.renderer.keptBackground().rebuilds(), scene.renderer.keptBackground().reuses()};
}

// Draws the scene both ways (pictures taken when asked), then times it.
int runScene(const Scene& sc, const Options& o, Pictures& pictures, const Window& window) {
    auto scene = loadScene(o);
    if (!scene)
        return 2;
    sc.setUp(*scene);
    scene->render(false);
    const auto every = readPixels(o.width, o.height);
    bool ok = !pictures.wanted() || pictures.take(fileName(sc.name, "_every.png"));
    scene->render(true);
    const auto seen = readPixels(o.width, o.height);
    const std::size_t differing = compare(every, seen).pixels;
    // The kept cubes' picture, drawn into it and then copied from it, must
    // give the directly drawn picture.
    std::size_t keptDiffering = 0;
    for (int i = 0; i < 3; ++i) {
        scene->renderGame();
        keptDiffering += compare(seen, readPixels(o.width, o.height)).pixels;
    }
    ok = (!pictures.wanted() || pictures.take(fileName(sc.name, "_seen.png"))) && ok;
    const Timing all = o.seenOnly ? Timing{} : measure(*scene, false, o, window);
    const Timing visible = measure(*scene, true, o, window);
    const KeptPictureCounts before = keptCounts(*scene);
    const Timing kept = measure(*scene, true, o, window, Drawing::kept);
    const KeptPictureCounts after = keptCounts(*scene);
    const long steadyRebuilds = after.rebuilds - before.rebuilds;
    const long steadyCopies = after.reuses - before.reuses;
    const Timing turning = measure(*scene, true, o, window, Drawing::keptTurning);
    std::printf("%-20s %8.1f %9.1f %8.1f %9.1f %8.1f %9.1f %8.1f %9.1f %9zu %7zu %5ld %6ld\n",
                sc.name, all.fps, all.cpuPerFrame, visible.fps, visible.cpuPerFrame, kept.fps,
                kept.cpuPerFrame, turning.fps, turning.cpuPerFrame, differing, keptDiffering,
                steadyRebuilds, steadyCopies);
    std::fflush(stdout);
    return ok && keptDiffering == 0 ? 0 : 1;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        // The next argument as the number `to` holds; false when it is none.
        const auto take = [&](auto& to) {
            const auto v = kk::parseNumber<std::remove_reference_t<decltype(to)>>(argv[++i]);
            if (v)
                to = *v;
            return v.has_value();
        };
        if (arg == "--seconds" && more) {
            if (!take(o.seconds))
                return false;
        } else if (arg == "--frames" && more) {
            if (!take(o.frames))
                return false;
        } else if (arg == "--size" && i + 2 < argc) {
            if (!take(o.width) || !take(o.height))
                return false;
        } else if (arg == "--scene" && more)
            o.sceneFilter = argv[++i];
        else if (arg == "--seen-only")
            o.seenOnly = true;
        else if (arg == "--png" && more)
            o.pngFolder = argv[++i];
        else if (arg == "--compare" && more)
            o.compareFolder = argv[++i];
        else if (arg == "--offscreen")
            o.offscreen = true;
        else
            return false;
    }
    // The loading makes the program folder the current directory.
    for (std::string* folder : {&o.pngFolder, &o.compareFolder})
        if (!folder->empty())
            *folder = std::filesystem::absolute(*folder).string();
    return o.width > 0 && o.height > 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--seconds S | --frames N] [--size W H] [--scene TEXT] "
                     "[--seen-only] [--png FOLDER] [--compare FOLDER] [--offscreen]\n",
                     argv[0]);
        return 2;
    }

    std::unique_ptr<kk::gl::testing::OffscreenContext> offscreen;
    kk::bench::GameWindow game;
    Window window;
    if (options.offscreen) {
        offscreen =
            std::make_unique<kk::gl::testing::OffscreenContext>(options.width, options.height);
        if (!offscreen->ok()) {
            std::fprintf(stderr, "no OpenGL context: %s\n", offscreen->error().c_str());
            return 2;
        }
    } else {
        std::string error;
        if (!game.open(options.width, options.height, error)) {
            std::fprintf(stderr, "no game window (run under an X server, or --offscreen): %s\n",
                         error.c_str());
            return 2;
        }
        window.window = game.window.window();
    }
    std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    const std::vector<Scene> scenes{
        {"title", [](SceneFixture& s) { s.showTitle(); }},
        {"5x5x15 third full", [](SceneFixture& s) { s.startWell(5, 5, 15, 5); }},
        {"15x15x20 half full", [](SceneFixture& s) { s.startWell(15, 15, 20, 10); }},
        {"15x15x20 half, holes",
         [](SceneFixture& s) {
             s.startWell(15, 15, 20, 0, 0, 10);
             for (auto& cell : s.program.game().well.wellCells)
                 if (cell.filled)
                     cell.opacity = 1; // faded in
         }},
    };
    std::printf("%-20s %18s %18s %18s %18s %17s %5s %6s\n", "", "every cube", "seen only",
                "kept, still", "kept, turning", "pixels differing", "", "");
    std::printf("%-20s %8s %9s %8s %9s %8s %9s %8s %9s %9s %7s %5s %6s\n", "scene", "fps",
                "cpu ms/fr", "fps", "cpu ms/fr", "fps", "cpu ms/fr", "fps", "cpu ms/fr", "seen",
                "kept", "redo", "copied");
    Pictures pictures(options);
    int result = 0;
    for (const Scene& sc : scenes) {
        if (std::string(sc.name).find(options.sceneFilter) == std::string::npos)
            continue;
        result = std::max(result, runScene(sc, options, pictures, window));
    }
    if (pictures.wanted())
        result = std::max(result, takeMomentPictures(options, pictures));
    if (!options.compareFolder.empty())
        std::printf("pictures changed: %d\n", pictures.changed());
    return result;
}
