#include "kk/rules/falling_block.h"

#include "kk/rules/events.h"
#include "kk/rules/scoring.h"
#include "kk/rules/well.h"
#include "slide.h"

#include <algorithm>
#include <vector>

namespace kk::rules {

namespace {

struct Place {
    int x, y, z;
};

// New sizes and new place of the old cell (x, y, z) for each turn.
Place turnedSizes(int turn, int sX, int sY, int sZ) {
    switch (turn) {
    case 1:
    case 2:
        return {sX, sZ, sY};
    case 3:
    case 4:
        return {sZ, sY, sX};
    case 5:
    case 6:
        return {sY, sX, sZ};
    default:
        return {sX, sY, sZ};
    }
}

Place turnedPlace(int turn, int x, int y, int z, int sX, int sY, int sZ) {
    switch (turn) {
    case 1:
        return {x, z, sY - 1 - y};
    case 2:
        return {x, sZ - 1 - z, y};
    case 3:
        return {sZ - 1 - z, y, x};
    case 4:
        return {z, y, sX - 1 - x};
    case 5:
        return {y, sX - 1 - x, z};
    case 6:
        return {sY - 1 - y, x, z};
    case 7:
        return {sX - 1 - x, y, z};
    case 8:
        return {x, sY - 1 - y, z};
    case 9:
        return {x, y, sZ - 1 - z};
    default:
        return {x, y, z};
    }
}

// Tries to place `shape` at the block's position with at most three attempts.
// A cube outside the side walls shifts the next attempt back towards the well;
// a cube below the floor, or (when testWell) on a filled cell, only fails it.
bool fitShape(const Game& g, const Tkloc& block, const Tkloc& shape, bool testWell, int& shiftX,
              int& shiftZ) {
    const TWell& w = g.well;
    shiftX = shiftZ = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        bool ok = true;
        for (int z = 0; z < shape.sizeZ && ok; ++z)
            for (int y = 0; y < shape.sizeY && ok; ++y)
                for (int x = 0; x < shape.sizeX && ok; ++x) {
                    if (!shape.cell(x, y, z).filled)
                        continue;
                    const int X = block.posX - shape.centreX + x + shiftX;
                    const int Y = block.posY - shape.centreY + y;
                    const int Z = block.posZ - shape.centreZ + z + shiftZ;
                    const bool sideways =
                        X < 0 || X > w.wellWidth - 1 || Z < 0 || Z > w.wellDepth - 1;
                    if (sideways || Y < 0) {
                        shiftX += (X < 0) - (X > w.wellWidth - 1);
                        shiftZ += (Z < 0) - (Z > w.wellDepth - 1);
                        ok = false;
                    } else if (testWell && Y <= w.wellHeight - 1 && w.cell(X, Y, Z).filled) {
                        ok = false;
                    }
                }
        if (ok)
            return true;
    }
    return false;
}

// The block takes the shape's array, sizes and centre, moved by the shifts.
void takeShape(Tkloc& block, Tkloc&& shape, int shiftX, int shiftZ) {
    block.posX += shiftX;
    block.shownX += shiftX;
    block.posZ += shiftZ;
    block.shownZ += shiftZ;
    block.cells = std::move(shape.cells);
    copyBlockShape(shape, block);
}

void makeCandidate(Game& g, BlockKind kind, std::uint8_t colour) {
    Tkloc& next = g.nextBlock;
    if (kind == kindOrdinary) {
        const auto& bag = g.blocks.blockBag;
        const int i = bag[g.rng().Random(static_cast<std::int32_t>(bag.size()))];
        copyBlock(g.blocks.blockSet[i], next);
        for (TBlockCell& c : next.cells) {
            c.isCentre = 0;
            c.colour = colour;
        }
    } else {
        next = Tkloc{};
        next.sizeX = next.sizeY = next.sizeZ = 1;
        next.resetCells();
        next.cells[0].filled = 1;
        next.cells[0].colour = 0;
    }
    next.kind = kind;
    next.cell(next.centreX, next.centreY, next.centreZ).isCentre = 1;

    next.speedX = next.speedZ = 0;
    next.shownX = g.well.spawnX;
    next.shownZ = g.well.spawnZ;
    next.posX = roundHalfEven(next.shownX);
    next.posZ = roundHalfEven(next.shownZ);
    // The bottom row of the unturned block is in the top layer.
    next.posY = g.well.wellHeight + next.centreY - 1;
    next.turnAngle = next.turnAxis = 0;
    next.fallInterval = next.fallCountdown = g.palette.levelFallInterval;
    next.dropping = 0;
}

// True when no single turn or mirror of the set's block i, placed where a new
// next block enters, fits between the walls: the random orientation starts
// from that placing, so every candidate round of such a block fails.
bool noTurnFitsAtEntry(const Game& g, int i) {
    Tkloc entry;
    copyBlock(g.blocks.blockSet[static_cast<std::size_t>(i)], entry);
    entry.posX = g.well.spawnX;
    entry.posZ = g.well.spawnZ;
    entry.posY = g.well.wellHeight + entry.centreY - 1;
    for (int t = 1; t <= 9; ++t) {
        Tkloc shape;
        turnBlock(entry, t, shape);
        int shiftX = 0, shiftZ = 0;
        if (fitShape(g, entry, shape, false, shiftX, shiftZ))
            return false;
    }
    return true;
}

// The redraw of a block whose round failed can only end when the bag holds a
// block that some single turn or mirror fits.
bool everyBagBlockIsStuck(const Game& g) {
    const auto& bag = g.blocks.blockBag;
    std::vector<std::int8_t> stuck(g.blocks.blockSet.size(), -1);
    for (const std::int32_t i : bag) {
        auto& s = stuck[static_cast<std::size_t>(i)];
        if (s < 0)
            s = noTurnFitsAtEntry(g, i) ? 1 : 0;
        if (s == 0)
            return false;
    }
    return true;
}

// Gives the next block a random orientation. False when the last candidate
// did not fit, or 71 were tried: the caller then draws a new candidate block.
//
// Candidates that do not fit are normally dropped. When every block of the
// bag needs two quarter turns to lie in a narrow well, no single turn or
// mirror fits any of them and the redraw would never end; later rounds then
// keep unfitting candidates until one fits, so a block can reach every
// orientation. While the bag holds a block that fits, the redraw goes on as
// usual and such blocks are simply never chosen.
struct OrientResult {
    bool done;
    bool anyFitted;
};

OrientResult orientNextBlock(Game& g, bool wander) {
    Tkloc& next = g.nextBlock;
    bool fitted = false;
    bool fitsNow = false;
    bool anyFitted = false;
    int count = 0;
    while (true) {
        Tkloc shape;
        turnBlock(next, g.rng().Random(9) + 1, shape);
        int shiftX = 0, shiftZ = 0;
        fitted = fitShape(g, next, shape, false, shiftX, shiftZ);
        if (fitted || (wander && !fitsNow))
            takeShape(next, std::move(shape), fitted ? shiftX : 0, fitted ? shiftZ : 0);
        fitsNow = fitsNow || fitted;
        anyFitted = anyFitted || fitted;
        ++count;
        if ((count >= 20 && fitted) || count == 71)
            break;
    }
    return {fitted && count < 71, anyFitted};
}

void gameOverIfEnteringBlocked(Game& g) {
    const Tkloc& b = g.currentBlock;
    const TWell& w = g.well;
    if (b.sizeY < 1)
        return;
    for (int z = 0; z < b.sizeZ; ++z)
        for (int x = 0; x < b.sizeX; ++x) {
            if (!b.cell(x, 0, z).filled)
                continue;
            const int X = b.posX - b.centreX + x;
            const int Z = b.posZ - b.centreZ + z;
            if (w.insideFloor(X, Z) && w.cell(X, w.wellHeight - 1, Z).filled) {
                g.raiseGameOver();
                return;
            }
        }
}

} // namespace

void turnBlock(const Tkloc& source, int turn, Tkloc& target) {
    const int sX = source.sizeX, sY = source.sizeY, sZ = source.sizeZ;
    const Place size = turnedSizes(turn, sX, sY, sZ);
    target = Tkloc{};
    target.sizeX = size.x;
    target.sizeY = size.y;
    target.sizeZ = size.z;
    target.resetCells();
    for (int z = 0; z < sZ; ++z)
        for (int y = 0; y < sY; ++y)
            for (int x = 0; x < sX; ++x) {
                const Place p = turnedPlace(turn, x, y, z, sX, sY, sZ);
                target.cell(p.x, p.y, p.z) = source.cell(x, y, z);
            }
    const Place c = turnedPlace(turn, source.centreX, source.centreY, source.centreZ, sX, sY, sZ);
    target.centreX = c.x;
    target.centreY = c.y;
    target.centreZ = c.z;
}

int turnAngleOf(int turn) {
    return turn % 2 == 1 ? 90 : -90;
}
int turnAxisOf(int turn) {
    return (turn - 1) / 2;
}

void advanceBlocks(Game& g, BlockKind kind) {
    std::uint8_t colour = 0;
    if (kind == kindOrdinary) {
        copyBlock(g.nextBlock, g.currentBlock);
        colour = static_cast<std::uint8_t>(g.rng().Random(8));
    }
    bool wander = false;
    for (;;) {
        makeCandidate(g, kind, colour);
        const OrientResult r = orientNextBlock(g, wander);
        if (r.done)
            break;
        // A bomb is one cube and always fits; for blocks see above.
        if (!wander && !r.anyFitted)
            wander = kind != kindOrdinary || everyBagBlockIsStuck(g);
    }
    if (kind == kindOrdinary)
        markBlockEdges(g.nextBlock);
    gameOverIfEnteringBlocked(g);
    if (g.currentBlock.kind == kindBomb)
        showMessage(g, "WARNING! A BOMB!");
    else if (g.currentBlock.kind == kindBigBomb)
        showMessage(g, "WARNING! A BIG BOMB!");
}

namespace {

// One direction per tick, in the priority up, down, left, right.
void moveIntent(const Controls& a, int& dx, int& dz) {
    dx = dz = 0;
    if (a.held(actionRotateWithArrows))
        return;
    if (a.held(actionBlockUp))
        dz = -1;
    else if (a.held(actionBlockDown))
        dz = 1;
    else if (a.held(actionBlockLeft))
        dx = -1;
    else if (a.held(actionBlockRight))
        dx = 1;
}

bool blockFitsShifted(const Game& g, const Tkloc& b, int dx, int dz) {
    for (int z = 0; z < b.sizeZ; ++z)
        for (int y = 0; y < b.sizeY; ++y)
            for (int x = 0; x < b.sizeX; ++x)
                if (b.cell(x, y, z).filled) {
                    const CellPos p = blockCellPos(b, x, y, z);
                    if (blockCellBlocked(g, p.X + dx, p.Y, p.Z + dz))
                        return false;
                }
    return true;
}

void moveBlock(Game& g, int dx, int dz) {
    Tkloc& b = g.currentBlock;
    if ((dx == 0 && dz == 0) || !blockFitsShifted(g, b, dx, dz))
        return;
    // The block runs at most one cell ahead of where it is drawn.
    if (roundHalfEven(b.shownX + dx) == b.posX + dx)
        b.posX += dx;
    if (roundHalfEven(b.shownZ + dz) == b.posZ + dz)
        b.posZ += dz;
    if ((dx > 0 && b.speedX < 0) || (dx < 0 && b.speedX > 0))
        b.speedX = 0;
    if ((dz > 0 && b.speedZ < 0) || (dz < 0 && b.speedZ > 0))
        b.speedZ = 0;
}

// Moves `shown` towards `pos`; false when they were already equal.
bool slideAxis(int pos, double& shown, double& speed) {
    return slideTowards(pos, shown, speed, SlideArrival::OnPassing).moved;
}

int turnIntent(const Controls& a) {
    int t = 0;
    struct KeyTurn {
        Action key;
        int turn;
    };
    static constexpr KeyTurn kTurnKeys[6] = {{actionRotateXLeft, 3}, {actionRotateXRight, 4},
                                             {actionRotateYLeft, 1}, {actionRotateYRight, 2},
                                             {actionRotateZLeft, 5}, {actionRotateZRight, 6}};
    for (const KeyTurn& k : kTurnKeys)
        if (a.newlyPressed(k.key))
            t = k.turn;
    if (a.held(actionRotateWithArrows)) {
        static constexpr KeyTurn kArrowTurns[4] = {
            {actionBlockUp, 1}, {actionBlockDown, 2}, {actionBlockLeft, 4}, {actionBlockRight, 3}};
        for (const KeyTurn& k : kArrowTurns)
            if (a.newlyPressed(k.key))
                t = k.turn;
    }
    return t;
}

void turnCurrentBlock(Game& g, int t) {
    Tkloc& b = g.currentBlock;
    Tkloc shape;
    turnBlock(b, t, shape);
    int shiftX = 0, shiftZ = 0;
    if (!fitShape(g, b, shape, true, shiftX, shiftZ))
        return;
    takeShape(b, std::move(shape), shiftX, shiftZ);
    b.turnAngle = turnAngleOf(t);
    b.turnAxis = turnAxisOf(t);
    markBlockEdges(b);
    g.soundAtCell(soundTurn, b.posX, b.posY, b.posZ);
}

void easeTurnAngle(Tkloc& b) {
    if (b.turnAngle > 0)
        b.turnAngle = std::max(b.turnAngle - 15, 0);
    else if (b.turnAngle < 0)
        b.turnAngle = std::min(b.turnAngle + 15, 0);
}

// Sets a new fall interval keeping the share of the wait that is left.
void setFallInterval(Tkloc& b, int interval) {
    const double r = static_cast<double>(b.fallCountdown) / b.fallInterval;
    b.fallInterval = interval;
    b.fallCountdown = roundHalfEven(interval * r);
}

void landBlock(Game& g) {
    Tkloc& b = g.currentBlock;
    if (b.kind == kindOrdinary) {
        fixBlockInWell(g, b);
        g.soundAtCell(soundLanding, b.posX, b.posY, b.posZ, 30000 - 1000 * b.fallInterval);
    } else {
        explode(g, b.posX - b.centreX, b.posY - b.centreY, b.posZ - b.centreZ,
                b.kind == kindBomb ? 1 : 2);
    }
    advanceBlocks(g, kindOrdinary);
    g.gamePhase = phaseCheckLayers;
    if (g.settings().optBonuses && g.rng().Random(23) == 0)
        startEvent(g);
}

} // namespace

void fallingStep(Game& g, const Controls& keys) {
    Tkloc& b = g.currentBlock;

    int dx = 0, dz = 0;
    moveIntent(keys, dx, dz);
    moveBlock(g, dx, dz);
    // Along z first; x slides only once z has caught up.
    if (!slideAxis(b.posZ, b.shownZ, b.speedZ))
        slideAxis(b.posX, b.shownX, b.speedX);

    if (const int t = turnIntent(keys); t != 0)
        turnCurrentBlock(g, t);
    easeTurnAngle(b);

    if (keys.newlyPressed(actionFastDrop) && b.fallInterval > 3) {
        setFallInterval(b, 3);
        b.dropping = 1;
        g.soundAtCell(soundFastDrop, b.posX, b.posY, b.posZ);
    }
    if (!b.dropping)
        setFallInterval(b, keys.held(actionSpeedUp) ? 5 : g.palette.levelFallInterval);

    b.fallCountdown -= 1;
    if (b.fallCountdown >= 1)
        return;
    if (blockRestsOnWell(g, b)) {
        landBlock(g);
        return;
    }
    b.posY -= 1;
    b.fallCountdown = b.fallInterval;
    if (b.dropping)
        awardDropLayer(g);
}

} // namespace kk::rules
