#include "block_sets.h"

#include <cstdint>
#include <limits>

namespace kk::assets {

namespace {

// A block drawn as layers from the bottom up; each layer is a list of rows along
// z, each row a string along x, '#' for a cube. Every row and layer of one block
// has the same size. The rotation centre is the cube nearest the middle of the
// box, so the block turns about itself.
BlockRecord solid(const std::vector<std::vector<std::string>>& layers, int chance) {
    BlockRecord b;
    b.sizeY = static_cast<std::int32_t>(layers.size());
    b.sizeZ = static_cast<std::int32_t>(layers[0].size());
    b.sizeX = static_cast<std::int32_t>(layers[0][0].size());
    b.chance = chance;
    b.cells.assign(static_cast<std::size_t>(b.sizeX) * b.sizeY * b.sizeZ, 0);
    double best = std::numeric_limits<double>::max();
    for (int z = 0; z < b.sizeZ; ++z)
        for (int y = 0; y < b.sizeY; ++y)
            for (int x = 0; x < b.sizeX; ++x) {
                if (layers[y][z][x] != '#')
                    continue;
                b.cells[(static_cast<std::size_t>(z) * b.sizeY + y) * b.sizeX + x] = 1;
                const double dx = x - (b.sizeX - 1) / 2.0, dy = y - (b.sizeY - 1) / 2.0,
                             dz = z - (b.sizeZ - 1) / 2.0;
                const double d = dx * dx + dy * dy + dz * dz;
                if (d < best - 1e-9) {
                    best = d;
                    b.centreX = x;
                    b.centreY = y;
                    b.centreZ = z;
                }
            }
    return b;
}

// A one-layer shape lying on the floor: rows along z.
BlockRecord lying(const std::vector<std::string>& rows, int chance) {
    return solid({rows}, chance);
}

// A one-cube-deep shape standing upright: rows from the top down, along x.
BlockRecord standing(const std::vector<std::string>& rowsTopDown, int chance) {
    std::vector<std::vector<std::string>> layers;
    for (auto it = rowsTopDown.rbegin(); it != rowsTopDown.rend(); ++it)
        layers.push_back({*it});
    return solid(layers, chance);
}

std::vector<BlockRecord> flatRows() {
    return {
        standing({"####"}, 14),       standing({"##", "##"}, 14),   standing({"###", ".#."}, 14),
        standing({".##", "##."}, 14), standing({"##.", ".##"}, 14), standing({"###", "#.."}, 14),
        standing({"###", "..#"}, 14),
    };
}

std::vector<BlockRecord> flatTiles() {
    return {
        lying({"#"}, 4),
        lying({"##"}, 8),
        lying({"###"}, 8),
        lying({"##", "#."}, 8),
        lying({"####"}, 10),
        lying({"##", "##"}, 10),
        lying({"###", ".#."}, 10),
        lying({".##", "##."}, 10),
        lying({"###", "#.."}, 10),
        lying({"##", "##", "#."}, 5),
        lying({".#.", "###", ".#."}, 4),
        lying({"#.#", "###"}, 5),
        lying({"#..", "#..", "###"}, 5),
        lying({"#..", "##.", ".##"}, 4),
    };
}

// The eight solids of four cubes; the last three need all three dimensions.
std::vector<BlockRecord> tetracubes(bool withStraight) {
    std::vector<BlockRecord> out;
    if (withStraight)
        out.push_back(lying({"####"}, 10));
    out.push_back(lying({"##", "##"}, 10));
    out.push_back(lying({"###", ".#."}, 10));
    out.push_back(lying({".##", "##."}, 10));
    out.push_back(lying({"###", "#.."}, 10));
    out.push_back(solid({{"##", "#."}, {"#.", ".."}}, 8)); // three arms from a corner
    out.push_back(solid({{"##", ".."}, {"#.", "#."}}, 8)); // twisted one way
    out.push_back(solid({{"##", ".."}, {".#", ".#"}}, 8)); // and the other
    return out;
}

std::vector<BlockRecord> smallSolids() {
    std::vector<BlockRecord> out = {
        lying({"#"}, 4),
        lying({"##"}, 8),
        lying({"###"}, 8),
        lying({"##", "#."}, 10),
    };
    for (BlockRecord& b : tetracubes(false))
        out.push_back(std::move(b));
    out.push_back(solid({{"##", "##"}, {"##", "##"}}, 3));
    return out;
}

std::vector<BlockRecord> bigMix() {
    return {
        lying({"##"}, 6),
        lying({"##", "#."}, 6),
        lying({"#####"}, 6),
        lying({".#.", "###", ".#."}, 7),
        lying({"#.#", "###"}, 7),
        lying({"###", "#..", "#.."}, 6),
        lying({"###", "###"}, 5),
        solid({{"##", "##"}, {"##", "##"}}, 6),
        solid({{"###", "#.."}, {"#..", "..."}}, 7),
        solid({{"...", ".#.", "..."}, {".#.", "###", ".#."}, {"...", ".#.", "..."}}, 4),
        solid({{"###", "...", "..."}, {"#..", "#..", "..."}, {"...", "#..", "#.."}}, 5),
        solid({{"##.", ".#."}, {".#.", ".##"}}, 7),
        solid({{"###", "###", "###"}, {"...", ".#.", "..."}}, 3),
        solid({{"####"}, {"#..#"}}, 6),
        solid({{"#..", "..."}, {"#..", "..."}, {"###", "..#"}}, 5),
    };
}

} // namespace

std::vector<BlockSetDefinition> blockSets() {
    return {
        {"Flat Rows", 10, 1, flatRows()},       {"Flat Tiles", 5, 5, flatTiles()},
        {"Small Solids", 3, 3, smallSolids()},  {"Big Mix", 5, 5, bigMix()},
        {"Tetracubes", 6, 6, tetracubes(true)},
    };
}

} // namespace kk::assets
