/*
 * Checks a game state for contradictions and describes each one found in a line of text. Cheap
 * range checks come first, then the array sizes and the block's shape, because the later passes
 * index by those sizes. Only when nothing has been reported so far are the projection counts and
 * the block's position checked cell by cell. checkInvariants returns the list, while
 * requireInvariants prints it and ends the process.
 */
#include "kk/rules/invariants.h"

#include "kk/rules/well.h"

#include <cstdio>
#include <cstdlib>

namespace kk::rules {

namespace {

void sizeOf(std::vector<std::string>& out, const char* name, std::size_t have, std::size_t want) {
    if (have != want)
        out.push_back(std::string(name) + " has " + std::to_string(have) + " entries, not " +
                      std::to_string(want));
}

void checkGrid(const Game& g, std::vector<std::string>& out) {
    const TWell& w = g.well;
    const auto W = static_cast<std::size_t>(w.wellWidth);
    const auto H = static_cast<std::size_t>(w.wellHeight);
    const auto D = static_cast<std::size_t>(w.wellDepth);
    sizeOf(out, "wellCells", w.wellCells.size(), W * H * D);
    sizeOf(out, "layerFull", w.layerFull.size(), H);
    // One colour more than there are layers.
    sizeOf(out, "layerColours", g.palette.layerColours.size(), H + 1);
    // Walking the cells needs sizes that match. The list is shared with the caller, so a problem
    // reported earlier, such as a bad phase, skips the walk as well.
    if (!out.empty())
        return;
    for (int z = 0; z < w.wellDepth; ++z)
        for (int y = 0; y < w.wellHeight; ++y)
            for (int x = 0; x < w.wellWidth; ++x) {
                const TWellCell& c = w.cell(x, y, z);
                if (!c.filled)
                    continue;
                const std::string at =
                    " at " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z);
                // A filled cell must be shown in the column it is stored in; the shown height is
                // not compared, nor are empty cells looked at.
                if (c.shownX != x || c.shownZ != z)
                    out.push_back("cube drawn off its column" + at);
                if (c.opacity > 1)
                    out.push_back("opacity above 1" + at);
                if (c.colour >= 8)
                    out.push_back("colour out of range" + at);
            }
}

// Recounts the projections with plain loops over the cells and the block,
// independently of the pass that builds them.
void checkProjections(const Game& g, std::vector<std::string>& out) {
    const TWell& w = g.well;
    const int W = w.wellWidth, H = w.wellHeight, D = w.wellDepth;
    std::vector<std::int32_t> rowX(static_cast<std::size_t>(H) * W, 0);
    std::vector<std::int32_t> rowZ(static_cast<std::size_t>(H) * D, 0);
    std::vector<std::int32_t> column(static_cast<std::size_t>(D) * W, 0);
    std::vector<std::uint8_t> occupied(static_cast<std::size_t>(H), 0);
    // A cube above the grid, with y at H or higher, has no row on the side walls and counts only
    // in its floor column. x and z are not checked here, so callers must pass positions inside the
    // floor.
    auto count = [&](int x, int y, int z) {
        if (y >= 0 && y < H) {
            ++rowX[static_cast<std::size_t>(y) * W + x];
            ++rowZ[static_cast<std::size_t>(y) * D + z];
        }
        ++column[static_cast<std::size_t>(z) * W + x];
    };
    bool holesRight = true;
    for (int z = 0; z < D; ++z)
        for (int x = 0; x < W; ++x) {
            // Down the column: the floor of a hole is a cube under an empty
            // cell with a cube somewhere above that.
            bool cubeAbove = false; // a cube higher than the cell above this one
            // Example: with cubes at y 5 and y 2 and nothing else, cubeAbove turns true at y 4, so
            // the cube at y 2 is a hole floor. The cube at y 5 is not, since nothing lies higher.
            for (int y = H - 1; y >= 0; --y) {
                const TWellCell& c = w.cell(x, y, z);
                const bool emptyAbove = y + 1 < H && !w.cell(x, y + 1, z).filled;
                if (c.filled) {
                    count(x, y, z);
                    occupied[static_cast<std::size_t>(y)] = 1;
                }
                const bool floor = c.filled && emptyAbove && cubeAbove;
                // Empty cells are compared too and must hold 0.
                holesRight = holesRight && c.holeFloor == (floor ? 1 : 0);
                if (y + 1 < H && w.cell(x, y + 1, z).filled)
                    cubeAbove = true;
            }
        }
    const Tkloc& b = g.currentBlock;
    for (int z = 0; z < b.sizeZ; ++z)
        for (int y = 0; y < b.sizeY; ++y)
            for (int x = 0; x < b.sizeX; ++x)
                if (b.cell(x, y, z).filled) {
                    const CellPos p = blockCellPos(b, x, y, z);
                    // Keeps block cells beside the well from indexing outside the count arrays;
                    // checkBlock reports such cells.
                    if (w.insideFloor(p.X, p.Z))
                        count(p.X, p.Y, p.Z);
                }
    // The block's cells are part of the three counts but not of layerOccupied, which reflects only
    // cubes resting in the well.
    if (rowX != w.rowCountX || rowZ != w.rowCountZ || column != w.columnCount ||
        occupied != w.layerOccupied)
        out.push_back("wall counts differ from a recount");
    if (!holesRight)
        out.push_back("holeFloor differs from a recount");
}

// What the other checks need before they may walk the block's cells.
void checkBlockShape(const Game& g, std::vector<std::string>& out) {
    const Tkloc& b = g.currentBlock;
    // Negative sizes are tested first, because the cast to size_t would turn them into huge
    // numbers. The centre is tested only once the box itself is sound.
    if (b.sizeX < 0 || b.sizeY < 0 || b.sizeZ < 0 ||
        b.cells.size() != static_cast<std::size_t>(b.sizeX) * b.sizeY * b.sizeZ)
        out.push_back("currentBlock cells do not match its sizes");
    else if (!b.inBox(b.centreX, b.centreY, b.centreZ))
        out.push_back("currentBlock centre outside its box");
}

void checkBlock(const Game& g, std::vector<std::string>& out) {
    const Tkloc& b = g.currentBlock;
    if (b.fallInterval < 3)
        out.push_back("fallInterval below 3");
    for (int z = 0; z < b.sizeZ; ++z)
        for (int y = 0; y < b.sizeY; ++y)
            for (int x = 0; x < b.sizeX; ++x)
                if (b.cell(x, y, z).filled) {
                    const CellPos p = blockCellPos(b, x, y, z);
                    // There is no upper bound on Y, so a block may reach above the top of the
                    // grid. One message is enough, hence the return at the first bad cell.
                    if (!g.well.insideFloor(p.X, p.Z) || p.Y < 0) {
                        out.push_back("falling block outside the well");
                        return;
                    }
                }
}

} // namespace

std::vector<std::string> checkInvariants(const Game& g) {
    std::vector<std::string> out;
    if (g.gamePhase < phaseFalling || g.gamePhase > phaseEventSettling)
        out.push_back("invalid gamePhase " + std::to_string(g.gamePhase));
    if (g.shownScore > g.score)
        out.push_back("shownScore above score");
    if (g.shownScore < 0 || g.score < 0)
        out.push_back("negative score");
    checkGrid(g, out);
    checkBlockShape(g, out);
    // The passes below index cells without further checks, so they run only on a state with no
    // problem so far.
    if (!out.empty())
        return out;
    // Every step that changes the grid or moves the block recounts at once, so
    // between ticks the counts always follow them (the landing layers are
    // left out: they stand still during the slow show).
    checkProjections(g, out);
    checkBlock(g, out);
    return out;
}

void requireInvariants(const Game& g) {
    const std::vector<std::string> problems = checkInvariants(g);
    if (problems.empty())
        return;
    // Prints all the problems before aborting, since one broken step often shows up in several
    // checks.
    for (const std::string& p : problems)
        std::fprintf(stderr, "game state broken at tick %lld: %s\n",
                     static_cast<long long>(g.tickCount), p.c_str());
    std::abort();
}

} // namespace kk::rules
