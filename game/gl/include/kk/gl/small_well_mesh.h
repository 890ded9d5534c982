// The small well's settled cubes as a few triangle arrays instead of a display
// list per cube. The small well turns every tick, so its cubes are drawn anew
// every frame; at its size a cube is a few pixels across, and what costs is
// the number of draws and the state set between them. The cubes' triangles are
// placed in the well's coordinates here, once per frame, and go to GL texture
// by texture and colour by colour in the view's order. (No face can be left
// out as hidden: the cube model is smaller than its cell, so the faces between
// two neighbours show through the gap.) Pure: tested without GL.
#pragma once

#include "kk/gl/cube_order.h"
#include "kk/presentation/obj_model.h"
#include "kk/rules/game.h"

#include <array>
#include <cstddef>
#include <vector>

namespace kk::gl {

struct CubeMaterial {
    std::array<float, 4> base{}, specular{};
    float shininess = 0;
    bool operator==(const CubeMaterial&) const = default;
};

// The material a settled cube in layer `layer` is drawn with: its own colour's
// or, when the levels colour the cubes, its layer's; translucent while it
// fades in; brightening towards white while it vanishes.
CubeMaterial cubeMaterial(const rules::Game& game, bool levelColouring,
                          const rules::TWellCell& cell, int layer);

// Triangles of one texture (a block texture slot, 0 to 7) and one material:
// three floats a corner for positions and normals, two for texture
// coordinates.
struct CubeBatch {
    std::size_t textureSlot = 0;
    CubeMaterial material;
    std::vector<float> positions, normals, texCoords;
    std::size_t corners() const { return positions.size() / 3; }
};

// The opaque cubes of `cubes` (its groups in order) made of the triangles of
// `cube`, each turned and placed as the cube's own drawing would. The batches
// keep the groups' order; within a group, the order in which their materials
// first appear.
std::vector<CubeBatch> smallWellBatches(const rules::Game& game, bool levelColouring,
                                        const CubeOrder& cubes,
                                        const presentation::TOBJModel& cube);

} // namespace kk::gl
