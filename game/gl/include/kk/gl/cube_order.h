// Which settled cubes of the well to draw and in what order, worked out from
// the well and the view's matrices alone (no GL): the cubes the view can see,
// grouped by texture and by whether their neighbours cover them from the eye,
// nearest first within a group. The matrices are the ones the view loads into
// GL; give them as GL holds them (asHeldByGl), so that a cube on the edge of a
// decision goes the same way in the picture and here.
#pragma once

#include "kk/presentation/matrix.h"
#include "kk/presentation/texture_list.h"
#include "kk/rules/game.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kk::gl {

// A view's two matrices, as loaded into GL.
struct ViewMatrices {
    presentation::Mat4 projection{};
    presentation::Mat4 modelView{};
};

// GL keeps its matrices in single precision: the matrices it draws with are
// these, rounded so.
ViewMatrices asHeldByGl(const ViewMatrices& m);

// Calls visit(x, y, z) for the well's cells in drawing order (y, z, x), stopping
// after the slow-show cursor while the cubes are being shown one by one.
template <class Visit> void forEachDrawnCell(const rules::Game& game, Visit visit) {
    const rules::TWell& well = game.well;
    const bool slowShow = game.gamePhase == rules::phaseSlowShow;
    for (int y = 0; y < well.wellHeight; ++y)
        for (int z = 0; z < well.wellDepth; ++z)
            for (int x = 0; x < well.wellWidth; ++x) {
                visit(x, y, z);
                if (slowShow && x == game.slowShowX && y == game.slowShowY && z == game.slowShowZ)
                    return;
            }
}

// How far from the eye a point lies, as depth after projection (larger is
// farther; a point behind the eye is farthest of all).
class DepthOrder {
public:
    explicit DepthOrder(const ViewMatrices& view);
    double depth(double x, double y, double z) const;

private:
    std::array<double, 4> z_{}, w_{};
};

// Where the eye lies in the well's coordinates: a point for a perspective
// view, the direction towards the viewer for a parallel one.
class EyePosition {
public:
    explicit EyePosition(const ViewMatrices& view);
    // +1 when the eye lies beyond the side at +axis of a cell at `cell` along
    // `axis` (0 x, 1 y, 2 z), -1 beyond the one at -axis, 0 between the two.
    int side(int axis, int cell) const;

private:
    std::array<double, 4> eye_{};
};

// The block texture (0 to 7) a cube is drawn with: its own colour's, through
// the palette's order, also when the material follows its layer.
inline std::size_t blockTexture(const rules::Game& game, const rules::TWellCell& cell) {
    constexpr unsigned n = presentation::kBlockTextureCount;
    return game.palette.colourOrder[cell.colour % n] % n;
}

// A settled opaque cube in the grid at its own cell (not moving, not turned
// away from it).
bool solidAt(const rules::TWell& well, int x, int y, int z);

// A settled opaque cube at its own cell whose six neighbours are all settled
// opaque cubes at their own cells: the neighbours cover it from every side. A
// cube next to a wall or the open top always shows (the walls are translucent).
bool cubeHidden(const rules::TWell& well, int x, int y, int z);

// A cube whose neighbours on the eye's sides are settled opaque cubes: it
// shows only through the narrow gaps between them.
bool behindNeighbours(const rules::TWell& well, const EyePosition& eye, int x, int y, int z);

// The cubes to draw, as indices into the well's cells: all of them in the
// well's drawing order; the opaque ones grouped (the cubes facing the eye
// first, then those behind their neighbours, each texture by texture); the
// translucent ones in the well's drawing order.
//
// Opaque cubes do not touch one another and write depth, so their order does
// not change the picture. A translucent cube writes no depth: drawn after
// every opaque one, it shows over the opaque cubes behind it and under those
// in front, whichever comes first in the well's order.
struct CubeOrder {
    static constexpr std::size_t kTextures = presentation::kBlockTextureCount;
    // [behind * kTextures + texture]
    std::array<std::vector<std::uint32_t>, 2 * kTextures> byTexture;
    std::vector<std::uint32_t> inOrder;
    std::vector<std::uint32_t> translucent;

    // Appends what a kept picture of the opaque cubes depends on: every
    // cube's index, colour, opacity, shown place, turn and vanishing, group
    // by group.
    void appendKey(const rules::TWell& well, std::vector<double>& key) const;
};

// The cubes of the game's well to draw under `view`. skipHidden leaves out
// the cubes the neighbours cover from every side (and, outside the main view,
// those behind their neighbours); each opaque group is sorted nearest first.
CubeOrder orderCubes(const rules::Game& game, const ViewMatrices& view, bool mainView,
                     bool skipHidden);

} // namespace kk::gl
