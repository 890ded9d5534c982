/*
 * Holds the cube grid and carries it through the life of a layer. A landed block is written into
 * the cells, full layers are marked and given timers, and their cubes vanish tick by tick before
 * the layers above are copied down. A cube's cell changes at once while its shownY stays behind,
 * and settling then glides the drawn height to the layer. The marks must be set before the
 * vanishing steps run, since these read layerFull to choose what to remove. Row and column counts
 * are rebuilt from the cells and the falling block.
 */
#include "kk/rules/well.h"

#include "kk/rules/particles.h"
#include "kk/rules/scoring.h"
#include "slide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace kk::rules {

namespace {

bool near(const Colour& a, const Colour& b, double d) {
    return std::abs(a[0] - b[0]) < d && std::abs(a[1] - b[1]) < d && std::abs(a[2] - b[2]) < d;
}

template <class T> void resetArray(std::vector<T>& v, std::size_t n, T value) {
    v.assign(n, value);
}

} // namespace

// Draws again until a colour passes every test, so the number of random draws varies. Entries
// below i must already hold their colours; with onlyPrevious just entry i - 1 is compared.
void drawLayerColour(Game& g, int i, bool onlyPrevious) {
    auto& colours = g.palette.layerColours;
    Colour c;
    for (;;) {
        for (int k = 0; k < kColourChannels; ++k)
            c[k] = 0.2 + 0.8 * g.rng().Random();
        bool again = c[0] < 0.3 && c[1] < 0.3 && c[2] < 0.3;
        if (!onlyPrevious)
            for (int j = 0; j < i && !again; ++j)
                again = near(c, colours[j].base, 0.2);
        // Against the previous entry the wider test also covers the narrow one.
        if (i > 0 && !again)
            again = near(c, colours[i - 1].base, 0.4);
        if (!again)
            break;
    }
    TLayerColour& out = colours[i];
    for (int k = 0; k < kColourChannels; ++k) {
        out.base[k] = c[k];
        // Both shades are capped at 1: a base channel of 0.2 gives 0.8 here and 0.65 for bright,
        // while 0.5 gives 1 for both.
        out.light[k] = std::min((c[k] + 0.2) * 2, 1.0);
        out.bright[k] = std::min((c[k] + 0.3) * 1.3, 1.0);
    }
}

void freeWellGrid(TWell& well) {
    TWell freed;
    freed.wellWidth = well.wellWidth;
    freed.wellHeight = well.wellHeight;
    freed.wellDepth = well.wellDepth;
    well = std::move(freed);
}

void newWell(Game& g) {
    const TSettings& s = g.settings();
    TWell& w = g.well;
    w.wellWidth = s.optWellWidth;
    w.wellHeight = s.optWellHeight;
    w.wellDepth = s.optWellDepth;
    g.palette.colourCount = 8;
    for (int i = 0; i < 8; ++i)
        g.palette.colourOrder[i] = static_cast<std::uint8_t>(i);

    g.palette.layerColours.assign(static_cast<std::size_t>(w.wellHeight) + 1, TLayerColour{});
    for (int i = 0; i <= w.wellHeight; ++i)
        drawLayerColour(g, i, false);

    const auto W = static_cast<std::size_t>(w.wellWidth);
    const auto H = static_cast<std::size_t>(w.wellHeight);
    const auto D = static_cast<std::size_t>(w.wellDepth);
    resetArray(w.wellCells, W * H * D, TWellCell{});
    resetArray<std::uint8_t>(w.layerFull, H, 0);
    resetArray<std::int32_t>(w.rowCountX, H * W, 0);
    resetArray<std::int32_t>(w.rowCountZ, H * D, 0);
    resetArray<std::int32_t>(w.columnCount, D * W, 0);
    // -1 stands for no cube found in the column, since 0 is a real layer.
    resetArray<std::int32_t>(w.landingLayer, D * W, -1);
    resetArray<std::uint8_t>(w.layerOccupied, H, 0);
    w.spawnX = w.wellWidth / 2;
    w.spawnZ = w.wellDepth / 2;

    const int filling = std::clamp(s.optWellFilling, 0, w.wellHeight);
    for (int y = 0; y < filling; ++y)
        for (int z = 0; z < w.wellDepth; ++z)
            for (int x = 0; x < w.wellWidth; ++x) {
                if (g.rng().Random(2) != 1)
                    continue;
                // Drawn in this order: colour, opacity, then the two angles.
                const auto colour =
                    static_cast<std::uint8_t>(g.rng().Random(g.palette.colourCount));
                // Lower layers show first: each layer starts further below zero.
                const double opacity = 0.4 * g.rng().Random() - y / 10.0;
                const int angleA = 90 * g.rng().Random(4);
                const int angleB = 90 * g.rng().Random(4);
                TWellCell& c = w.cell(x, y, z);
                setUpCube(c, x, y, z, colour, angleA, angleB);
                c.opacity = opacity;
            }
}

// Opacity is left to the caller, which must set it afterwards. shownY is passed apart from the
// cell, so a cube can be drawn away from the layer that stores it.
void setUpCube(TWellCell& c, int x, double shownY, int z, std::uint8_t colour, int angleA,
               int angleB) {
    c.filled = 1;
    c.colour = colour;
    c.angleA = angleA;
    c.angleB = angleB;
    c.shownX = x;
    c.shownY = shownY;
    c.shownZ = z;
    c.speedY = 0;
    c.vanishTimer = 0;
    // A cell that once held a vanished cube keeps its age and kind; a new cube
    // must not be drawn brightened by them.
    c.vanishAge = 0;
    c.vanishKind = 0;
}

// Walls and the floor block, but the space above the top layer is open, so a block may stick out
// there.
bool blockCellBlocked(const Game& g, int x, int y, int z) {
    const TWell& w = g.well;
    if (x < 0 || x >= w.wellWidth || z < 0 || z >= w.wellDepth || y < 0)
        return true;
    return y <= w.wellHeight - 1 && w.cell(x, y, z).filled;
}

// Looks one layer below each filled cell. The block must not be in the grid yet, or its own cells
// would count as support.
bool blockRestsOnWell(const Game& g, const Tkloc& block) {
    const TWell& w = g.well;
    for (int z = 0; z < block.sizeZ; ++z)
        for (int y = 0; y < block.sizeY; ++y)
            for (int x = 0; x < block.sizeX; ++x) {
                if (!block.cell(x, y, z).filled)
                    continue;
                const CellPos p = blockCellPos(block, x, y, z);
                const int below = p.Y - 1;
                // With 10 layers, a cell at 11 has 10 below it and is skipped, while one at 10 is
                // tested against layer 9.
                if (below > w.wellHeight - 1)
                    continue;
                if (below < 0)
                    return true;
                if (w.insideFloor(p.X, p.Z) && w.cell(p.X, below, p.Z).filled)
                    return true;
            }
    return false;
}

void fixBlockInWell(Game& g, const Tkloc& block) {
    TWell& w = g.well;
    for (int z = 0; z < block.sizeZ; ++z)
        for (int y = 0; y < block.sizeY; ++y)
            for (int x = 0; x < block.sizeX; ++x) {
                const TBlockCell& bc = block.cell(x, y, z);
                if (!bc.filled)
                    continue;
                const CellPos p = blockCellPos(block, x, y, z);
                if (p.Y > w.wellHeight - 1) {
                    g.raiseGameOver();
                    continue;
                }
                if (!w.insideFloor(p.X, p.Z) || p.Y < 0)
                    continue;
                TWellCell& c = w.cell(p.X, p.Y, p.Z);
                setUpCube(c, p.X, p.Y, p.Z, bc.colour, bc.angleA, bc.angleB);
                c.opacity = 0;
            }
}

void checkFullLayers(Game& g) {
    TWell& w = g.well;
    g.effects.layersCleared = 0;
    int count = 0;
    for (int y = 0; y < w.wellHeight; ++y) {
        bool full = true;
        for (int z = 0; z < w.wellDepth && full; ++z)
            for (int x = 0; x < w.wellWidth && full; ++x)
                full = w.cell(x, y, z).filled != 0;
        w.layerFull[y] = full ? 1 : 0;
        if (!full)
            continue;
        g.effects.layersCleared = 1;
        ++count;
        // count is raised first, so the layers of one check are awarded as 1, 2, 3 and so on.
        awardFullLayer(g, count);
        for (int z = 0; z < w.wellDepth; ++z)
            for (int x = 0; x < w.wellWidth; ++x) {
                TWellCell& c = w.cell(x, y, z);
                // Gives 21 to 40 ticks, so the cubes of a layer go at scattered times rather than
                // together.
                c.vanishTimer = 40 - g.rng().Random(20);
                c.vanishKind = 1;
            }
    }
    if (count > 0)
        g.sound(soundLayersFull, true, 0, 0, 0);
}

namespace {

// One tick of every vanishing cube; true when any was still vanishing.
bool tickVanishingCubes(Game& g) {
    TWell& w = g.well;
    bool any = false;
    for (int z = 0; z < w.wellDepth; ++z)
        for (int y = 0; y < w.wellHeight; ++y)
            for (int x = 0; x < w.wellWidth; ++x) {
                TWellCell& c = w.cell(x, y, z);
                if (!c.filled || c.vanishTimer <= 0)
                    continue;
                // Set even in the tick a cube goes, so the layers come down one call after the
                // last cube has vanished.
                any = true;
                c.vanishAge += 1;
                if (c.vanishTimer != 1) {
                    c.vanishTimer -= 1;
                    continue;
                }
                // Cubes of full layers have kind 1 and stay silent here, because checkFullLayers
                // has already played one sound for them all.
                if (c.vanishKind == 2)
                    g.soundAtCell(soundPop, x, y, z);
                c.filled = 0;
                const int n = 14 + g.rng().Random(10);
                for (int i = 0; i < n; ++i)
                    emitDebris(g, c.colour, y, c.shownX, c.shownY, c.shownZ);
            }
    return any;
}

// Copies whole cells, shownY included: when layer 2 goes, a resting cube from layer 3 is stored in
// layer 2 but still drawn at 3, and settleStep lets it fall.
void removeLayer(Game& g, int y) {
    TWell& w = g.well;
    const int top = w.wellHeight - 1;
    const bool levelColouring = g.settings().optLevelColouring != 0;
    // Works upwards, so each layer is read before it is overwritten.
    for (int l = y; l < top; ++l) {
        for (int z = 0; z < w.wellDepth; ++z)
            for (int x = 0; x < w.wellWidth; ++x)
                w.cell(x, l, z) = w.cell(x, l + 1, z);
        w.layerFull[l] = w.layerFull[l + 1];
        if (levelColouring)
            g.palette.layerColours[l] = g.palette.layerColours[l + 1];
    }
    for (int z = 0; z < w.wellDepth; ++z)
        for (int x = 0; x < w.wellWidth; ++x)
            w.cell(x, top, z).filled = 0;
    // Without this a full top layer would keep its mark, and the loop in vanishStep would never
    // get past it.
    w.layerFull[top] = 0;
    if (levelColouring)
        drawLayerColour(g, top, true);
}

} // namespace

void vanishStep(Game& g) {
    if (tickVanishingCubes(g)) {
        updateProjections(g);
        return;
    }
    TWell& w = g.well;
    // With layers 1 and 2 full, removing 1 brings the other down to 1, where it is removed in
    // turn.
    for (int y = 0; y < w.wellHeight;) {
        if (w.layerFull[y])
            removeLayer(g, y); // the layer above came down: look at y again
        else
            ++y;
    }
    const bool empty = std::none_of(w.wellCells.begin(), w.wellCells.end(),
                                    [](const TWellCell& c) { return c.filled != 0; });
    if (empty)
        awardEmptyWell(g);
    // Set before updateProjections, which reads the phase to decide on the landing scan.
    g.gamePhase = phaseSettling;
    updateProjections(g);
}

namespace {

// Moves one cube's shownY towards its layer; returns the impact strength on
// arrival (0 when it did not arrive or arrived softly), and sets `moving`.
double slideCube(TWellCell& c, int y, bool& moving) {
    const SlideResult r = slideTowards(y, c.shownY, c.speedY, SlideArrival::OnReaching);
    moving = moving || r.moved;
    // A cube falling one layer from rest takes 10 ticks (steps of 0.02, 0.04 and so on up to 0.20
    // add up to 1.1) and arrives at -0.2, so its strength is 0.2.
    const double s = std::abs(r.arrivalSpeed);
    return r.arrived && s > 0.001 ? s : 0;
}

} // namespace

// Returns true also in the tick the last cube arrives, so the caller sees false one call later.
bool settleStep(Game& g) {
    TWell& w = g.well;
    int impacts = 0;
    bool anyMoving = false;
    for (int z = 0; z < w.wellDepth; ++z)
        for (int y = 0; y < w.wellHeight; ++y)
            for (int x = 0; x < w.wellWidth; ++x) {
                TWellCell& c = w.cell(x, y, z);
                if (!c.filled)
                    continue;
                const double s = slideCube(c, y, anyMoving);
                if (s <= 0)
                    continue;
                g.effects.shakeAmount = std::min(g.effects.shakeAmount + s, 1.5);
                g.effects.shakeTimer = std::min(g.effects.shakeTimer + 1, 20);
                ++impacts;
                // Only the first five impacts of a tick are heard, though all of them shake.
                // Strength 0.2 with colour 3 gives 25000 - 2000 - 3000 = 20000.
                if (impacts <= 5)
                    g.soundAtCell(soundLanding, c.shownX, c.shownY, c.shownZ,
                                  roundHalfEven(25000 - 10000 * s - 1000.0 * c.colour));
            }
    return anyMoving;
}

void fadeInStep(Game& g) {
    for (TWellCell& c : g.well.wellCells)
        if (c.filled && c.opacity < 1) {
            // A negative opacity delays a cube: from -0.5 it takes 7 calls to rise above 0 and 19
            // to be full.
            c.opacity += 0.08;
            if (c.opacity > 1)
                c.opacity = 1;
        }
}

// Everything but holeFloor starts again from empty lists, so this must run after a change to the
// cells or the falling block.
void updateProjections(Game& g) {
    TWell& w = g.well;
    const int W = w.wellWidth, H = w.wellHeight, D = w.wellDepth;
    Projections& p = w;
    p.rowCountX.assign(static_cast<std::size_t>(H) * W, 0);
    p.rowCountZ.assign(static_cast<std::size_t>(H) * D, 0);
    p.columnCount.assign(static_cast<std::size_t>(D) * W, 0);
    p.landingLayer.assign(static_cast<std::size_t>(D) * W, -1);
    p.layerOccupied.assign(static_cast<std::size_t>(H), 0);

    // Walking each z slice from the top layer down gives every column its
    // highest cube first, so holeFloor comes out of the same pass as the counts.
    std::array<bool, 64> seenTop{};
    for (int z = 0; z < D; ++z) {
        // Indexed by x, so the well may be at most 64 wide; each z slice begins with no cube seen.
        seenTop.fill(false);
        for (int y = H - 1; y >= 0; --y)
            for (int x = 0; x < W; ++x) {
                const std::size_t i = w.cellIndex(x, y, z);
                TWellCell& c = w.wellCells[i];
                std::uint8_t hole = 0;
                if (c.filled) {
                    ++p.rowCountX[y * W + x];
                    ++p.rowCountZ[y * D + z];
                    ++p.columnCount[z * W + x];
                    p.layerOccupied[y] = 1;
                    // A cube is the floor of a hole when the cell above it is empty and another
                    // cube sits higher in its column. With cubes at 5, 2 and 1 only the one at 2
                    // is marked.
                    hole = seenTop[x] && y + 1 <= H - 1 && !w.wellCells[i + W].filled;
                    seenTop[x] = true;
                }
                // Writing only changes keeps untouched cells clean in the cache.
                if (c.holeFloor != hole)
                    c.holeFloor = hole;
            }
    }

    const Tkloc& b = g.currentBlock;
    const bool scanLanding = g.gamePhase != phaseSlowShow;
    for (int bz = 0; bz < b.sizeZ; ++bz)
        for (int by = 0; by < b.sizeY; ++by)
            for (int bx = 0; bx < b.sizeX; ++bx) {
                if (!b.cell(bx, by, bz).filled)
                    continue;
                const CellPos c = blockCellPos(b, bx, by, bz);
                if (!w.insideFloor(c.X, c.Z))
                    continue;
                if (c.Y >= 0 && c.Y <= H - 1) {
                    ++p.rowCountX[c.Y * W + c.X];
                    ++p.rowCountZ[c.Y * D + c.Z];
                }
                ++p.columnCount[c.Z * W + c.X];
                if (!scanLanding)
                    continue;
                // The scan from the highest cube of a column finds the highest
                // layer, so keeping the largest answer is the same rule.
                for (int l = std::min(std::max(c.Y, 0), H - 1); l >= 0; --l)
                    if (w.cell(c.X, l, c.Z).filled) {
                        // Several block cells may share a column: with cubes at 4 and 1, block
                        // cells at 6 and 2 find 4 and 1, and 4 stays.
                        auto& ll = p.landingLayer[c.Z * W + c.X];
                        ll = std::max(ll, l);
                        break;
                    }
            }
}

} // namespace kk::rules
