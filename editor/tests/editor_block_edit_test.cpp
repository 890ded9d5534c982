// The editing rules of one block, without widgets: the random block's shape,
// resizing, centre clamping and the level grid's click mapping.
#include "block_edit.h"

#include <QtTest>

#include <random>

using namespace kk::editor;

namespace {

// Gives an all-empty box; the centre and the chance stay at the defaults of Tkloc.
Tkloc blockOf(int sx, int sy, int sz) {
    Tkloc b;
    b.sizeX = sx;
    b.sizeY = sy;
    b.sizeZ = sz;
    b.cells.assign(static_cast<std::size_t>(sx * sy * sz), 0);
    return b;
}

// Whether every filled cell is reachable from the centre through face neighbours.
bool connectedFromCentre(const Tkloc& b) {
    std::vector<std::uint8_t> seen(b.cells.size(), 0);
    std::vector<std::array<int, 3>> todo{{b.centreX, b.centreY, b.centreZ}};
    // The centre is the start whether it is filled or not, so a caller that needs it filled checks
    // that itself, as the random block test does.
    seen[b.index(b.centreX, b.centreY, b.centreZ)] = 1;
    while (!todo.empty()) {
        auto [x, y, z] = todo.back();
        todo.pop_back();
        const int steps[6][3] = {{-1, 0, 0}, {1, 0, 0},  {0, -1, 0},
                                 {0, 1, 0},  {0, 0, -1}, {0, 0, 1}};
        for (const auto& s : steps) {
            const int nx = x + s[0], ny = y + s[1], nz = z + s[2];
            // This must come before index(), because a coordinate outside the box has no cell of
            // its own.
            if (nx < 0 || ny < 0 || nz < 0 || nx >= b.sizeX || ny >= b.sizeY || nz >= b.sizeZ)
                continue;
            const std::size_t i = b.index(nx, ny, nz);
            // A cell is marked when it is queued, not when it is taken out, so none is queued
            // twice and the loop ends.
            if (b.cells[i] && !seen[i]) {
                seen[i] = 1;
                todo.push_back({nx, ny, nz});
            }
        }
    }
    for (std::size_t i = 0; i < b.cells.size(); ++i)
        if (b.cells[i] && !seen[i])
            return false;
    return true;
}

} // namespace

class BlockEditTest : public QObject {
    Q_OBJECT
private slots:
    void randomBlockKeepsItsShapeRules() {
        // The fixed seed repeats the same rounds on each run, so a failing round can be
        // reproduced.
        std::mt19937 gen(12345);
        // random(n) gives 0 to n - 1, both ends included.
        auto random = [&gen](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
        bool sawFiveLong = false;
        for (int round = 0; round < 3000; ++round) {
            // The old size and the chance of 7 must both be replaced; the check for chance 1 below
            // would prove nothing if the block started with 1.
            Tkloc b = blockOf(2, 2, 2);
            b.chance = 7;
            makeRandomBlock(b, random);
            const int sum = b.sizeX + b.sizeY + b.sizeZ;
            QVERIFY2(sum >= 6 && sum <= 8, qPrintable(QString::number(sum)));
            QVERIFY(b.sizeX <= 5 && b.sizeY <= 5 && b.sizeZ <= 5);
            QCOMPARE(b.cells.size(), std::size_t(b.sizeX * b.sizeY * b.sizeZ));
            QCOMPARE(b.centreX, b.sizeX / 2);
            QCOMPARE(b.centreY, b.sizeY / 2);
            QCOMPARE(b.centreZ, b.sizeZ / 2);
            QVERIFY(b.cell(b.centreX, b.centreY, b.centreZ));
            const auto cubes = std::count(b.cells.begin(), b.cells.end(), 1);
            QVERIFY2(cubes >= 2 && cubes <= 9, qPrintable(QString::number(cubes)));
            QVERIFY(connectedFromCentre(b));
            QCOMPARE(b.chance, 1);
            // Gathered over all rounds, since a single block need not have a side of 5. Without it
            // the limit checks above would also pass if that length never came up.
            sawFiveLong = sawFiveLong || b.sizeX == 5 || b.sizeY == 5 || b.sizeZ == 5;
        }
        QVERIFY(sawFiveLong);
    }

    void randomBlockLosesStepsOnAFullAxis() {
        // Five steps all on X: the fifth is lost at size 5, so the box is 5 x 1 x 1.
        std::vector<int> script{0, 0, 0, 0, 0, 0, /*k-1*/ 0, /*x,y,z*/ 3, 0, 0};
        std::size_t next = 0;
        Tkloc b;
        // Values are handed out in call order and the bound is ignored, so a change in the number
        // or order of draws shifts every later value. The script allows ten draws.
        makeRandomBlock(b, [&](int) { return script[next++]; });
        QCOMPARE(b.sizeX, 5);
        QCOMPARE(b.sizeY, 1);
        QCOMPARE(b.sizeZ, 1);
        QCOMPARE(b.centreX, 2);
        QVERIFY(b.cell(2, 0, 0) && b.cell(3, 0, 0));
        // One cube is the centre at x = 2, the other the scripted one at x = 3.
        QCOMPARE(std::count(b.cells.begin(), b.cells.end(), 1), 2);
    }

    void resizeKeepsLowCellsAndClampsCentre() {
        Tkloc b = blockOf(3, 1, 1);
        b.setCell(0, 0, 0, true);
        b.setCell(1, 0, 0, true);
        b.setCell(2, 0, 0, true);
        b.centreX = 2;

        resizeBlock(b, Axis::X, 2);
        // Centre 2 does not exist in a width of 2, so it moves to the last cell, 1.
        QCOMPARE(b.centreX, 1);
        resizeBlock(b, Axis::X, 1);
        QCOMPARE(b.cells, std::vector<std::uint8_t>({1}));
        QCOMPARE(b.centreX, 0);
        resizeBlock(b, Axis::X, 3);
        // Cells cut off by the shrink to 1 do not come back: the two regained cells are empty.
        QCOMPARE(b.cells, std::vector<std::uint8_t>({1, 0, 0}));
        // Growing does not move the centre back to where it was before the shrink.
        QCOMPARE(b.centreX, 0);

        // Growing another axis keeps each old cell at its coordinates.
        Tkloc c = blockOf(2, 2, 2);
        c.setCell(1, 1, 1, true);
        c.setCell(0, 1, 0, true);
        resizeBlock(c, Axis::Y, 4);
        QCOMPARE(c.cells.size(), std::size_t(16));
        QVERIFY(c.cell(1, 1, 1) && c.cell(0, 1, 0));
        // Still two filled cells, so the added levels are empty and nothing was copied twice.
        QCOMPARE(std::count(c.cells.begin(), c.cells.end(), 1), 2);
        resizeBlock(c, Axis::Z, 9); // beyond the limit
        // An excessive size is cut to the limit, not refused; a refusal would have left sizeZ at
        // 2.
        QCOMPARE(c.sizeZ, 5);
    }

    void centreStaysInsideTheBox() {
        Tkloc b = blockOf(2, 3, 4);
        setCentre(b, Axis::X, 2); // one past the box, as a step up on "SX" gives
        setCentre(b, Axis::Y, 4);
        setCentre(b, Axis::Z, 1);
        // X goes from 2 to 1 and Y from 4 to 2, the last cells of sizes 2 and 3; Z is inside
        // already and stays 1.
        clampCentre(b);
        QCOMPARE(b.centreX, 1);
        QCOMPARE(b.centreY, 2);
        QCOMPARE(b.centreZ, 1);
        // Each centre becomes half the size, rounded down: 2 / 2 = 1, 3 / 2 = 1, 4 / 2 = 2.
        centreBlock(b);
        QCOMPARE(b.centreX, 1);
        QCOMPARE(b.centreY, 1);
        QCOMPARE(b.centreZ, 2);
    }

    void levelGridMapsClicksFromTheBottom_data() {
        QTest::addColumn<int>("sizeX");
        QTest::addColumn<int>("sizeZ");
        QTest::addColumn<int>("px");
        QTest::addColumn<int>("py");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("z"); // -1: ignored
        // The grid is 250 high with rows of 50, so y 249 is in the lowest row, which is the last
        // layer, z = 1.
        QTest::newRow("depth 2 bottom row is the front") << 3 << 2 << 10 << 249 << 0 << 1;
        QTest::newRow("depth 2 second row from bottom") << 3 << 2 << 149 << 150 << 2 << 0;
        // One pixel above the previous case begins a third row, which a block of depth 2 does not
        // have.
        QTest::newRow("depth 2 third row ignored") << 3 << 2 << 10 << 149 << -1 << -1;
        QTest::newRow("column past the width ignored") << 3 << 2 << 150 << 240 << -1 << -1;
        QTest::newRow("depth 5 top row is the back") << 5 << 5 << 249 << 0 << 4 << 0;
        QTest::newRow("depth 1 only the bottom row") << 1 << 1 << 0 << 200 << 0 << 0;
    }
    void levelGridMapsClicksFromTheBottom() {
        QFETCH(int, sizeX);
        QFETCH(int, sizeZ);
        QFETCH(int, px);
        QFETCH(int, py);
        QFETCH(int, x);
        QFETCH(int, z);
        const auto cell = levelGridCellAt(blockOf(sizeX, 1, sizeZ), px, py, 250);
        // A negative z marks a click that must give no cell at all.
        if (z < 0) {
            QVERIFY(!cell);
        } else {
            QVERIFY(cell);
            QCOMPARE(cell->x, x);
            QCOMPARE(cell->z, z);
        }
    }
};

// Enough while the cases create no widgets; a widget would need an application object.
QTEST_APPLESS_MAIN(BlockEditTest)
#include "editor_block_edit_test.moc"
