// checkInvariants must notice each kind of broken state: a healthy game is
// corrupted in one field per row, and the report must name that fault.
#include "kk/rules/invariants.h"

#include "test_support.h"

#include <functional>

namespace kk::rules::testing {
namespace {

using InvariantsTest = GameFixture;

TEST_F(InvariantsTest, EachCorruptedFieldIsReported) {
    struct Row {
        const char* expected; // part of one reported line
        std::function<void(Game&)> corrupt;
    };
    const Row rows[] = {
        {"invalid gamePhase", [](Game& g) { g.gamePhase = 6; }},
        {"invalid gamePhase", [](Game& g) { g.gamePhase = -1; }},
        {"shownScore above score", [](Game& g) { g.shownScore = g.score + 1; }},
        {"negative score",
         [](Game& g) {
             g.score = -5;
             g.shownScore = -5;
         }},
        {"wellCells has", [](Game& g) { g.well.wellCells.emplace_back(); }},
        {"layerFull has", [](Game& g) { g.well.layerFull.pop_back(); }},
        {"layerColours has", [](Game& g) { g.palette.layerColours.pop_back(); }},
        {"cube drawn off its column", [](Game& g) { g.well.cell(1, 0, 1).shownX = 1.5; }},
        {"cube drawn off its column", [](Game& g) { g.well.cell(1, 0, 1).shownZ = 0; }},
        {"opacity above 1", [](Game& g) { g.well.cell(1, 0, 1).opacity = 1.08; }},
        {"colour out of range", [](Game& g) { g.well.cell(1, 0, 1).colour = 8; }},
        {"wall counts differ", [](Game& g) { g.well.rowCountX[0] += 1; }},
        {"wall counts differ", [](Game& g) { g.well.rowCountZ[1] = 0; }},
        {"wall counts differ", [](Game& g) { g.well.columnCount[4] += 1; }},
        {"wall counts differ", [](Game& g) { g.well.layerOccupied[5] = 1; }},
        {"wall counts differ", [](Game& g) { g.well.columnCount.pop_back(); }},
        // A cube added without the recount that every grid change makes.
        {"wall counts differ",
         [](Game& g) {
             TWellCell& c = g.well.cell(0, 0, 0);
             c.filled = 1;
             c.shownX = c.shownZ = 0;
         }},
        {"holeFloor differs", [](Game& g) { g.well.cell(1, 0, 1).holeFloor = 0; }},
        {"holeFloor differs", [](Game& g) { g.well.cell(1, 2, 1).holeFloor = 1; }}, // the top cube
        {"holeFloor differs", [](Game& g) { g.well.cell(2, 2, 2).holeFloor = 1; }}, // empty cell
        {"currentBlock cells do not match", [](Game& g) { g.currentBlock.cells.pop_back(); }},
        {"currentBlock centre outside", [](Game& g) { g.currentBlock.centreY = 5; }},
        {"fallInterval below 3", [](Game& g) { g.currentBlock.fallInterval = 2; }},
        {"falling block outside the well", [](Game& g) { g.currentBlock.posY = -1; }},
        {"falling block outside the well", [](Game& g) { g.currentBlock.posX = 5; }},
    };
    for (const Row& row : rows) {
        start(4, 4, 10);
        // A column with a hole: cubes at layers 0 and 2 of (1, 1), so the
        // cube at layer 0 is a hole's floor.
        fill(1, 0, 1);
        fill(1, 2, 1);
        ASSERT_TRUE(checkInvariants(game).empty()) << checkInvariants(game).front();
        ASSERT_EQ(game.well.cell(1, 0, 1).holeFloor, 1);
        row.corrupt(game);
        const auto problems = checkInvariants(game);
        std::string all;
        for (const std::string& p : problems)
            all += p + "; ";
        EXPECT_NE(all.find(row.expected), std::string::npos)
            << "expected \"" << row.expected << "\", got \"" << all << "\"";
    }
}

} // namespace
} // namespace kk::rules::testing
