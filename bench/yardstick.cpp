// The yardstick the game's frame figures are held against: the big well
// (15 x 15 x 20, its lower ten layers full: 2,250 bevelled cubes) and its
// walls drawn the plain way, with none of the game's savings: every cube's
// list called with its own material in the well's order, one immediate-mode
// square per wall cell, no sky, no small well, no text. The frames go to the
// game's own window as fast as they can and are swapped as the game swaps
// them. The machine's speed and load change both this figure and the game's,
// so the game's frames per second divided by this figure, measured beside it
// in the same X server on the same cores, compares runs on different days.
//
//   kk_yardstick [--seconds S] [--size W H]
//
// Prints "yardstick-fps F cpu-ms-per-frame C" (C: all threads).
#include "game_window.h"
#include "kk/gl/cube_order.h"
#include "kk/gl/frame.h"
#include "kk/gl/small_well_mesh.h"
#include "kk/presentation/texture_list.h"
#include "scene_fixture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using kk::gl::testing::SceneFixture;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void material(const std::array<float, 4>& c) {
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, c.data());
}

// One textured square per wall and floor cell, each with its own material.
void walls(const SceneFixture& scene) {
    const auto& well = scene.program.game().well;
    const int W = well.wellWidth, H = well.wellHeight, D = well.wellDepth;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    kk::gl::BindTexture(scene.gl, kk::textureWall);
    const auto square = [](float f, std::array<std::array<float, 3>, 4> corners) {
        material({0.8f * f, 0.8f * f, 0.8f * f, 1});
        glBegin(GL_QUADS);
        const float st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            glTexCoord2fv(st[i]);
            glVertex3fv(corners[static_cast<std::size_t>(i)].data());
        }
        glEnd();
    };
    for (int i = 0; i < H + 5; ++i) {
        const float y = static_cast<float>(i) - 0.5f;
        for (int z = 0; z < D; ++z) {
            const float a = static_cast<float>(z) - 0.5f;
            glNormal3f(1, 0, 0);
            square(1,
                   {{{-0.5f, y, a}, {-0.5f, y + 1, a}, {-0.5f, y + 1, a + 1}, {-0.5f, y, a + 1}}});
            const float r = static_cast<float>(W) - 0.5f;
            glNormal3f(-1, 0, 0);
            square(1, {{{r, y, a}, {r, y, a + 1}, {r, y + 1, a + 1}, {r, y + 1, a}}});
        }
        for (int x = 0; x < W; ++x) {
            const float a = static_cast<float>(x) - 0.5f;
            glNormal3f(0, 0, 1);
            square(1,
                   {{{a, y, -0.5f}, {a + 1, y, -0.5f}, {a + 1, y + 1, -0.5f}, {a, y + 1, -0.5f}}});
            const float f = static_cast<float>(D) - 0.5f;
            glNormal3f(0, 0, -1);
            square(1, {{{a, y, f}, {a, y + 1, f}, {a + 1, y + 1, f}, {a + 1, y, f}}});
        }
    }
    glNormal3f(0, 1, 0);
    for (int z = 0; z < D; ++z)
        for (int x = 0; x < W; ++x) {
            const float a = static_cast<float>(x) - 0.5f, b = static_cast<float>(z) - 0.5f;
            square(1,
                   {{{a, -0.5f, b}, {a, -0.5f, b + 1}, {a + 1, -0.5f, b + 1}, {a + 1, -0.5f, b}}});
        }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void cubes(const SceneFixture& scene) {
    const auto& game = scene.program.game();
    const auto& well = game.well;
    for (int y = 0; y < well.wellHeight; ++y)
        for (int z = 0; z < well.wellDepth; ++z)
            for (int x = 0; x < well.wellWidth; ++x) {
                const auto& cell = well.cell(x, y, z);
                if (!cell.filled)
                    continue;
                const kk::gl::CubeMaterial m = kk::gl::cubeMaterial(game, false, cell, y);
                material(m.base);
                glMaterialfv(GL_FRONT, GL_SPECULAR, m.specular.data());
                glMaterialf(GL_FRONT, GL_SHININESS, m.shininess);
                glPushMatrix();
                glTranslated(cell.shownX, cell.shownY, cell.shownZ);
                glCallList(scene.gl.blockLists[kk::gl::blockTexture(game, cell)]);
                glPopMatrix();
            }
    kk::gl::DisableTexturing();
}

void frame(const SceneFixture& scene) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    kk::gl::ApplyCamera(scene.frame(false));
    kk::gl::SetUpSceneLight(); // the game's own light
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    walls(scene);
    cubes(scene);
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 5;
    int width = 1280, height = 720;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (arg == "--size" && i + 2 < argc) {
            width = std::atoi(argv[++i]);
            height = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--seconds S] [--size W H]\n", argv[0]);
            return 2;
        }
    }
    kk::bench::GameWindow window;
    std::string error;
    if (!window.open(width, height, error)) {
        std::fprintf(stderr, "kk_yardstick: no game window (run it on an X server): %s\n",
                     error.c_str());
        return 2;
    }
    SDL_GL_SetSwapInterval(0);
    SceneFixture scene;
    if (auto failed = scene.load(width, height)) {
        std::fprintf(stderr, "kk_yardstick: %s\n", failed->c_str());
        return 2;
    }
    scene.startWell(15, 15, 20, 10);
    for (int i = 0; i < 5; ++i) {
        frame(scene);
        SDL_GL_SwapWindow(window.window.window());
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const double cpuStart = cpuSeconds();
    long frames = 0;
    double elapsed = 0;
    while (elapsed < seconds) {
        frame(scene);
        SDL_GL_SwapWindow(window.window.window());
        ++frames;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        SDL_PumpEvents();
    }
    std::printf("yardstick-fps %.2f cpu-ms-per-frame %.2f\n", static_cast<double>(frames) / elapsed,
                (cpuSeconds() - cpuStart) * 1000 / static_cast<double>(frames));
    return 0;
}
