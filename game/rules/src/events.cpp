/*
 * Picks and carries out the special events and, separately, the blast of a landed bomb. landBlock
 * sometimes calls startEvent after it has brought in the next block; runEvent then either edits
 * the grid and moves the game to phaseEventSettling, or makes the next block a bomb and leaves the
 * phase alone. Each grid event works on up to twenty random cubes, one after another, so a later
 * pick sees what the earlier ones did.
 */
#include "kk/rules/events.h"

#include "kk/rules/falling_block.h"
#include "kk/rules/particles.h"
#include "kk/rules/scoring.h"
#include "kk/rules/well.h"

#include <cmath>

namespace kk::rules {

namespace {

// Bounds the search for a suitable place; a cube whose draws all fail is skipped, so an event may
// touch fewer cubes than it drew.
constexpr int kDrawsPerCube = 10;

int highestFilledLayer(const TWell& w, int x, int z) {
    for (int y = w.wellHeight - 1; y >= 0; --y)
        if (w.cell(x, y, z).filled)
            return y;
    return -1;
}

// Cubes drop into columns that still have room below the two top layers.
void fallingBlocks(Game& g) {
    TWell& w = g.well;
    const int n = g.rng().Random(20) + 1;
    for (int i = 0; i < n; ++i) {
        int x = 0, z = 0, top = 0;
        for (int draw = 0; draw < kDrawsPerCube; ++draw) {
            x = g.rng().Random(w.wellWidth);
            z = g.rng().Random(w.wellDepth);
            top = highestFilledLayer(w, x, z);
            // An empty column gives top = -1, so its cube goes to layer 0. In a well 10 high, top
            // may be at most 6, which puts the cube in layer 7 or lower.
            if (top < w.wellHeight - 3)
                break;
        }
        if (top >= w.wellHeight - 3)
            continue;
        // Drawn in this order: colour, speed, then the two angles.
        const auto colour = static_cast<std::uint8_t>(g.rng().Random(8));
        const double speedY = -g.rng().Random() / 4;
        const int angleA = 90 * g.rng().Random(4);
        const int angleB = 90 * g.rng().Random(4);
        TWellCell& c = w.cell(x, top + 1, z);
        // Drawn at the top, it falls in while settling; its opacity stays.
        setUpCube(c, x, w.wellHeight - 1, z, colour, angleA, angleB);
        // Set after setUpCube, which leaves the cube at rest.
        c.speedY = speedY;
    }
}

// The highest cube of the column that is not vanishing yet, or -1.
int firstSteadyCube(const TWell& w, int x, int z) {
    for (int y = w.wellHeight - 1; y >= 0; --y) {
        const TWellCell& c = w.cell(x, y, z);
        if (c.filled && c.vanishTimer <= 0)
            return y;
    }
    return -1;
}

void disappearing(Game& g) {
    TWell& w = g.well;
    const int n = g.rng().Random(20) + 1;
    for (int i = 0; i < n; ++i) {
        int x = 0, z = 0, y = -1;
        for (int draw = 0; draw < kDrawsPerCube && y < 0; ++draw) {
            x = g.rng().Random(w.wellWidth);
            z = g.rng().Random(w.wellDepth);
            y = firstSteadyCube(w, x, z);
        }
        if (y < 0)
            continue;
        TWellCell& c = w.cell(x, y, z);
        // A timer of 21 to 40 also marks the cube as taken: firstSteadyCube passes over it, so
        // another pick of this column gets the next cube down.
        c.vanishTimer = 40 - g.rng().Random(20);
        c.vanishKind = 2;
    }
}

// Cubes over a gap drop to the lowest empty cell below them; the cubes above
// stay where they are.
void earthquake(Game& g) {
    TWell& w = g.well;
    const int n = g.rng().Random(20) + 1;
    for (int i = 0; i < n; ++i) {
        int x = 0, y = 0, z = 0;
        bool good = false;
        for (int draw = 0; draw < kDrawsPerCube && !good; ++draw) {
            x = g.rng().Random(w.wellWidth);
            z = g.rng().Random(w.wellDepth);
            y = g.rng().Random(w.wellHeight - 1) + 1;
            good = w.cell(x, y, z).filled && !w.cell(x, y - 1, z).filled;
        }
        if (!good)
            continue;
        // The scan stops at the floor or on a filled cell, and in the latter case steps back up.
        // From y = 5 with only layer 2 filled below, d runs 4, 3, 2 and ends at 3.
        int d = y - 1;
        while (d > 0 && !w.cell(x, d, z).filled)
            d -= 1;
        if (w.cell(x, d, z).filled)
            d += 1;
        // The whole cell is copied, shownY included, so the cube is still drawn at its old height
        // and has to slide down.
        w.cell(x, d, z) = w.cell(x, y, z);
        w.cell(x, y, z).filled = 0;
    }
    g.effects.shakeAmount += 4;
    g.effects.shakeTimer += 60;
}

} // namespace

void startEvent(Game& g) {
    runEvent(g, g.rng().Random(5));
}

void runEvent(Game& g, int event) {
    const char* message = nullptr;
    switch (event) {
    case eventFallingBlocks:
        fallingBlocks(g);
        message = "WARNING! FALLING BLOCKS!!";
        break;
    case eventDisappearing:
        disappearing(g);
        message = "WARNING! DISAPPEARING!!";
        break;
    case eventBomb:
        // Only nextBlock is replaced, so the bomb falls after the current block, and its warning
        // appears when it becomes current.
        advanceBlocks(g, kindBomb);
        return;
    case eventBigBomb:
        advanceBlocks(g, kindBigBomb);
        return;
    case eventEarthquake:
        earthquake(g);
        message = "WARNING! EARTHQUAKE!!";
        break;
    default:
        return;
    }
    updateProjections(g);
    g.gamePhase = phaseEventSettling;
    showMessage(g, message);
    g.sound(soundEventWarning, true, 0, 0, 0);
}

void explode(Game& g, int x, int y, int z, int radius) {
    TWell& w = g.well;
    const int r = radius;
    g.effects.shakeAmount += r;
    g.effects.shakeTimer += 10;
    const int particles = g.rng().Random(10) + 10 * r + 1;
    for (int i = 0; i < particles; ++i)
        emitExplosion(g, x, y, z);
    // Empties a box of side 2r + 1, 27 cells for radius 1; the grid test matters beside walls and
    // floor.
    for (int i = -r; i <= r; ++i)
        for (int j = -r; j <= r; ++j)
            for (int k = -r; k <= r; ++k)
                if (w.inGrid(x + i, y + j, z + k))
                    w.cell(x + i, y + j, z + k).filled = 0;
    const int reach = r + 2;
    for (int i = -reach; i <= reach; ++i)
        for (int j = -reach; j <= reach; ++j)
            for (int k = -reach; k <= reach; ++k) {
                if ((i == 0 && j == 0 && k == 0) || !w.filledAt(x + i, y + j, z + k))
                    continue;
                // The push weakens with distance: for radius 1, reach is 3, so a cube 2 cells away
                // gets (6 - 2) / 10 = 0.4 of speed and is displaced by 0.08 at once.
                const double e = (2.0 * reach - std::sqrt(double(i * i + j * j + k * k))) / 10;
                if (e <= 0)
                    continue;
                TWellCell& c = w.cell(x + i, y + j, z + k);
                // Cubes below the blast are pushed down, the rest up.
                const double sign = j < 0 ? -1 : 1;
                c.speedY += sign * e;
                c.shownY += sign * e / 5;
            }
    g.soundAtCell(soundBomb, x, y, z);
}

} // namespace kk::rules
