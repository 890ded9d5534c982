// The small well's triangle arrays: every cube turned and placed as its own
// drawing turns and places it, one batch per texture and material.
#include "kk/gl/small_well_mesh.h"
#include "quiet_game.h"

#include <gtest/gtest.h>

#include <string>

namespace kk::gl {
namespace {

// A 3 x 1 x 1 well and a model of one triangle with a corner at (0.4, 0.3,
// 0.2), normal (0, 0, 1).
struct Row : testing::QuietGame {
    Row() {
        rules::TWell& well = game.well;
        well.wellWidth = 3;
        well.wellHeight = well.wellDepth = 1;
        well.wellCells.resize(3);
        game.palette.layerColours = {{{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}},
                                     {{0.7, 0.8, 0.9}, {1.0, 1.0, 1.0}}};
        model.vertices = {{0.4f, 0.3f, 0.2f}, {0, 0, 0}, {0, 0.1f, 0}};
        model.normals = {{0, 0, 1}};
        model.texCoords = {{0.25f, 0.75f}};
        presentation::TOBJFace face;
        face.vertexIndex = {0, 1, 2};
        face.normalIndex = {0, 0, 0};
        face.texIndex = {0, 0, 0};
        model.groups.push_back({"Cube", {face}});
    }
    void settle(int x, std::uint8_t colour = 0, int angleA = 0, int angleB = 0) {
        rules::TWellCell& c = game.well.cell(x, 0, 0);
        c.filled = 1;
        c.opacity = 1;
        c.colour = colour;
        c.shownX = x;
        c.angleA = angleA;
        c.angleB = angleB;
    }
    std::vector<CubeBatch> batches(std::size_t group = 0) {
        CubeOrder order;
        for (std::uint32_t i = 0; i < 3; ++i)
            if (game.well.wellCells[i].filled) {
                order.inOrder.push_back(i);
                order.byTexture[group].push_back(i);
            }
        return smallWellBatches(game, false, order, model);
    }

    presentation::TOBJModel model;
};

TEST(SmallWellMesh, TurnsAboutXThenYAndPlacesAtTheShownCell) {
    struct Case {
        int angleA, angleB;
        std::array<float, 3> corner, normal;
    };
    // glRotate(a, X) then glRotate(b, Y): the corner is turned about Y first.
    const Case cases[] = {
        {0, 0, {2.4f, 0.3f, 0.2f}, {0, 0, 1}},       {90, 0, {2.4f, -0.2f, 0.3f}, {0, -1, 0}},
        {0, 90, {2.2f, 0.3f, -0.4f}, {1, 0, 0}},     {90, 90, {2.2f, 0.4f, 0.3f}, {1, 0, 0}},
        {-90, 450, {2.2f, -0.4f, -0.3f}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.angleA) + " " + std::to_string(c.angleB));
        Row row;
        row.settle(2, 0, c.angleA, c.angleB);
        const auto batches = row.batches();
        ASSERT_EQ(batches.size(), 1u);
        ASSERT_EQ(batches[0].corners(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(batches[0].positions[i], c.corner[i], 1e-6);
            EXPECT_NEAR(batches[0].normals[i], c.normal[i], 1e-6);
        }
        EXPECT_EQ(batches[0].texCoords[0], 0.25f);
        EXPECT_EQ(batches[0].texCoords[1], 0.75f);
    }
}

TEST(SmallWellMesh, OneBatchPerMaterialInTheOrderTheyFirstAppear) {
    Row row;
    row.settle(0, 1);
    row.settle(1, 0);
    row.settle(2, 1);
    const auto batches = row.batches(12);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].material.base[0], 0.7f);
    EXPECT_EQ(batches[0].corners(), 6u);
    EXPECT_EQ(batches[1].material.base[0], 0.1f);
    EXPECT_EQ(batches[1].corners(), 3u);
    // Group 12 holds cubes behind their neighbours of texture slot 4.
    EXPECT_EQ(batches[0].textureSlot, 4u);
}

} // namespace
} // namespace kk::gl
