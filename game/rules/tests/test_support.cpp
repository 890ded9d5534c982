/*
 * Builds the block sets and game states that the rule tests begin with. start opens a game; fill,
 * fillLayer and placeBlock then write straight into its well and falling block and bring the
 * projections up to date; tick runs one step and its chores. start has to come first, since it
 * sets the size of the well.
 */
#include "test_support.h"

#include "kk/rules/well.h"

namespace kk::rules::testing {

BlockSetState cubeSet() {
    return makeSet({makeShape(1, 1, 1, {{0, 0, 0}})});
}

// Each shape is one cell deep in z, so the set also suits a well of depth 1.
BlockSetState flatFourSet() {
    return makeSet({
        makeShape(4, 1, 1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {1, 0, 0}),
        makeShape(2, 2, 1, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}),
        makeShape(3, 2, 1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}}, {1, 0, 0}),
        makeShape(3, 2, 1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}}, {1, 0, 0}),
        makeShape(3, 2, 1, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}}, {1, 0, 0}),
    });
}

TSettings GameFixture::slimSettings() {
    TSettings s = defaultSettings();
    s.optSlowShow = 0;
    s.optBonuses = 0;
    s.optLevelColouring = 0;
    return s;
}

void GameFixture::start(int w, int d, int h, BlockSetState set, std::uint64_t seed) {
    settings.optWellWidth = w;
    settings.optWellDepth = d;
    settings.optWellHeight = h;
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_EQ(startGame(game, std::move(set), seed), StartResult::Started);
    // What the start itself reported is dropped, so tests see only what they cause.
    sound.calls.clear();
    shell.messages.clear();
}

void GameFixture::fill(int x, int y, int z, int colour) {
    TWellCell& c = game.well.cell(x, y, z);
    // Clearing the cell first removes timers and marks left from earlier use.
    c = TWellCell{};
    c.filled = 1;
    c.colour = static_cast<std::uint8_t>(colour);
    c.shownX = x;
    c.shownY = y;
    c.shownZ = z;
    // The wall counts and hole floors are derived from the cells and go stale without this.
    updateProjections(game);
}

void GameFixture::fillLayer(int y, std::vector<std::array<int, 2>> holesXZ) {
    for (int z = 0; z < game.well.wellDepth; ++z)
        for (int x = 0; x < game.well.wellWidth; ++x) {
            bool hole = false;
            for (const auto& h : holesXZ)
                hole = hole || (h[0] == x && h[1] == z);
            if (!hole)
                fill(x, y, z);
        }
}

void GameFixture::placeBlock(const Tkloc& shape, int x, int y, int z) {
    Tkloc& b = game.currentBlock;
    copyBlock(shape, b);
    // Exactly one cell may carry the centre mark, so marks copied with the shape are removed
    // first.
    for (TBlockCell& c : b.cells)
        c.isCentre = 0;
    b.cell(b.centreX, b.centreY, b.centreZ).isCentre = 1;
    b.posX = x;
    b.posY = y;
    b.posZ = z;
    b.shownX = x;
    b.shownZ = z;
    b.speedX = b.speedZ = 0;
    b.turnAngle = 0;
    b.dropping = 0;
    // Tests that want an early landing must shorten fallCountdown after this call.
    b.fallInterval = b.fallCountdown = game.palette.levelFallInterval;
    updateProjections(game);
}

int GameFixture::filledCount() const {
    int n = 0;
    for (const TWellCell& c : game.well.wellCells)
        n += c.filled ? 1 : 0;
    return n;
}

void GameFixture::tick(std::initializer_list<Action> held) {
    actions.nextTick(held);
    playStep(game, actions.input());
    tickChores(game);
}

} // namespace kk::rules::testing
