#include "kk/rules/invariants.h"

#include "kk/rules/well.h"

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
    sizeOf(out, "layerColours", g.palette.layerColours.size(), H + 1);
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
                if (c.shownX != x || c.shownZ != z)
                    out.push_back("cube drawn off its column" + at);
                if (c.opacity > 1)
                    out.push_back("opacity above 1" + at);
                if (c.colour >= 8)
                    out.push_back("colour out of range" + at);
            }
}

void checkProjections(const Game& g, std::vector<std::string>& out) {
    const TWell& w = g.well;
    const Projections p = computeProjections(g);
    if (p.rowCountX != w.rowCountX || p.rowCountZ != w.rowCountZ ||
        p.columnCount != w.columnCount || p.layerOccupied != w.layerOccupied)
        out.push_back("wall counts differ from a recount");
    for (std::size_t i = 0; i < w.wellCells.size(); ++i)
        if (w.wellCells[i].holeFloor != p.holeFloor[i]) {
            out.push_back("holeFloor differs from a recount");
            break;
        }
}

void checkBlock(const Game& g, std::vector<std::string>& out) {
    const Tkloc& b = g.currentBlock;
    if (b.cells.size() != static_cast<std::size_t>(b.sizeX) * b.sizeY * b.sizeZ) {
        out.push_back("currentBlock cells do not match its sizes");
        return;
    }
    if (!b.inBox(b.centreX, b.centreY, b.centreZ))
        out.push_back("currentBlock centre outside its box");
    if (b.fallInterval < 3)
        out.push_back("fallInterval below 3");
    for (int z = 0; z < b.sizeZ; ++z)
        for (int y = 0; y < b.sizeY; ++y)
            for (int x = 0; x < b.sizeX; ++x)
                if (b.cell(x, y, z).filled) {
                    const CellPos p = blockCellPos(b, x, y, z);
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
    int alive = 0;
    for (const TParticle& p : g.particles)
        alive += p.alive ? 1 : 0;
    if (alive > kParticleCount)
        out.push_back("more than 300 live particles");
    checkGrid(g, out);
    if (!out.empty())
        return out;
    // Every step that changes the grid or moves the block recounts at once, so
    // between ticks the counts always follow them (the landing layers are
    // left out: they stand still during the slow show).
    checkProjections(g, out);
    checkBlock(g, out);
    return out;
}

} // namespace kk::rules
