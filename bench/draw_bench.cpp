// Frames per second of the game's drawing in an offscreen context (Mesa's
// software rasteriser), for three scenes side by side: the title, a 5 x 5 x 15
// well a third full and a 15 x 15 x 20 well half full, both in the 3-D side
// view. Each frame ends with glFinish, since the offscreen swap does not wait.
// Every scene is drawn twice, with every cube and with the hidden cubes left
// out, and the two pictures are compared pixel by pixel.
//
//   kk_draw_bench [--seconds S] [--size W H] [--png FOLDER]
//
// --png writes each scene's picture (both ways) into FOLDER for looking at.
#include "kk/rules/events.h"
#include "kk/rules/particles.h"
#include "offscreen_context.h"
#include "scene_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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

std::vector<std::uint8_t> readPixels(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

bool writePng(const std::vector<std::uint8_t>& pixels, int width, int height,
              const std::string& file) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) { // GL rows run bottom-up
        auto* out = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::memcpy(out, pixels.data() + (static_cast<std::size_t>(height - 1 - y)) * row, row);
        for (int x = 0; x < width; ++x)
            out[x * 4 + 3] = 255; // the picture, not the framebuffer's alpha
    }
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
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

Timing measure(SceneFixture& scene, bool skipHidden, double seconds) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < 3; ++i) {
        scene.render(skipHidden);
        glFinish();
    }
    int frames = 0;
    const double cpuStart = cpuSeconds();
    const auto start = Clock::now();
    double elapsed = 0;
    while (elapsed < seconds) {
        scene.render(skipHidden);
        glFinish();
        ++frames;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return {frames / elapsed, (cpuSeconds() - cpuStart) * 1000 / frames};
}

// Moments of a game that scripts reach only by luck, set up through the
// rules' own steps and written for looking at: layers vanishing into debris,
// a bomb falling and an explosion's fire.
int writeMomentPictures(int width, int height, const std::string& folder) {
    struct Moment {
        const char* file;
        std::function<void(SceneFixture&)> setUp;
    };
    const std::vector<Moment> moments{
        {"/moment_vanishing.png",
         [](SceneFixture& s) {
             s.startWell(5, 5, 15, 5, 0);
             auto& g = s.program.game();
             g.currentBlock.posY = 12;
             g.gamePhase = kk::rules::phaseCheckLayers;
             for (int i = 0; i < 45; ++i) {
                 kk::rules::playStep(g);
                 kk::rules::tickChores(g);
             }
         }},
        {"/moment_bomb.png",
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
    std::vector<Moment> lit = moments;
    for (int view = 0; view < 5; ++view)
        lit.push_back({nullptr, [view](SceneFixture& s) {
                           s.startWell(6, 5, 12, 4, view);
                           s.program.game().effects.tint = {1, 1, 1};
                           if (view == 1) {
                               s.program.game().effects.shakeTimer = 5;
                               s.program.game().effects.shakeAmount = 3;
                           }
                       }});
    int litIndex = 0;
    for (const Moment& m : lit) {
        auto scene = std::make_unique<SceneFixture>();
        if (auto error = scene->load(width, height)) {
            std::fprintf(stderr, "%s\n", error->c_str());
            return 2;
        }
        m.setUp(*scene);
        scene->render();
        const std::string file =
            m.file ? std::string(m.file) : "/lit_view" + std::to_string(litIndex++) + ".png";
        writePng(readPixels(width, height), width, height, folder + file);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 3;
    int width = 1280, height = 720;
    std::string pngFolder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (arg == "--size" && i + 2 < argc) {
            width = std::atoi(argv[++i]);
            height = std::atoi(argv[++i]);
        } else if (arg == "--png" && i + 1 < argc)
            pngFolder = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--seconds S] [--size W H] [--png FOLDER]\n", argv[0]);
            return 2;
        }
    }

    kk::gl::testing::OffscreenContext context(width, height);
    if (!context.ok()) {
        std::fprintf(stderr, "no OpenGL context: %s\n", context.error().c_str());
        return 2;
    }
    std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    const std::vector<Scene> scenes{
        {"title", [](SceneFixture& s) { s.showTitle(); }},
        {"5x5x15 third full", [](SceneFixture& s) { s.startWell(5, 5, 15, 5); }},
        {"15x15x20 half full", [](SceneFixture& s) { s.startWell(15, 15, 20, 10); }},
    };
    std::printf("%-20s %22s %22s %10s\n", "", "every cube", "seen only", "pixels");
    std::printf("%-20s %10s %11s %10s %11s %10s\n", "scene", "fps", "cpu ms/fr", "fps", "cpu ms/fr",
                "differing");
    for (const Scene& sc : scenes) {
        auto scene = std::make_unique<SceneFixture>();
        if (auto error = scene->load(width, height)) {
            std::fprintf(stderr, "%s\n", error->c_str());
            return 2;
        }
        sc.setUp(*scene);
        scene->render(false);
        const auto every = readPixels(width, height);
        scene->render(true);
        const auto seen = readPixels(width, height);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < every.size(); i += 4)
            differing += std::memcmp(&every[i], &seen[i], 3) != 0;
        if (!pngFolder.empty()) {
            std::string base = pngFolder + "/" + sc.name;
            for (char& c : base)
                if (c == ' ')
                    c = '_';
            writePng(every, width, height, base + "_every.png");
            writePng(seen, width, height, base + "_seen.png");
        }
        const Timing all = measure(*scene, false, seconds);
        const Timing visible = measure(*scene, true, seconds);
        std::printf("%-20s %10.1f %11.1f %10.1f %11.1f %10zu\n", sc.name, all.fps, all.cpuPerFrame,
                    visible.fps, visible.cpuPerFrame, differing);
        std::fflush(stdout);
    }
    if (!pngFolder.empty())
        return writeMomentPictures(width, height, pngFolder);
    return 0;
}
