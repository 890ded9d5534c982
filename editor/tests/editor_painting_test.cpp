// Pixel checks of the drawing: the oblique preview (faces, receding edges,
// dotted empty cells, the centre's ellipse, the selected level in blue), a
// thumbnail, the level grid and a strip slot.
#include "block_painter.h"
#include "block_strip.h"
#include "editor_window.h"
#include "fake_dialogs.h"
#include "level_grid.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace kk::editor;

namespace {

const QColor kWhite(255, 255, 255);

// A 2 x 1 x 1 box: the right cell filled, the left one empty and the centre.
Tkloc twoCells() {
    Tkloc b;
    b.sizeX = 2;
    b.cells = {0, 1};
    return b;
}

QImage render(const Tkloc& b, BlockView view, int size, int level) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kWhite);
    QPainter p(&image);
    drawBlock(p, size, view, b, level);
    return image;
}

QColor at(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

} // namespace

class EditorPaintingTest : public QObject {
    Q_OBJECT
private slots:
    void previewGeometryAndColours() {
        const QImage image = render(twoCells(), BlockView::Preview, 327, 0);
        // The filled cell x = 1: front face columns 50..100, rows 276..326;
        // the back face 15 right and 15 up.
        QCOMPARE(at(image, 75, 300), kBlue);  // front face
        QCOMPARE(at(image, 108, 295), kBlue); // right face
        QCOMPARE(at(image, 80, 268), kBlue);  // top face
        QCOMPARE(at(image, 75, 276), kRed);   // front top edge
        QCOMPARE(at(image, 100, 326), kRed);  // front bottom-right corner
        QCOMPARE(at(image, 50, 300), kRed);   // its left edge covers the empty cell's
        QCOMPARE(at(image, 90, 261), kRed);   // back face top edge
        QCOMPARE(at(image, 115, 290), kRed);  // back face right edge
        QCOMPARE(at(image, 108, 268), kRed);  // receding edge from the top-right corner
        QCOMPARE(at(image, 120, 290), kWhite);
        QCOMPARE(at(image, 75, 255), kWhite);
        // The empty centre cell: its ellipse is drawn all the same.
        QCOMPARE(at(image, 25, 300), kGreen);
        // Its outline is dotted: about half the pixels of its left edge.
        int dotted = 0;
        for (int y = 277; y < 326; ++y)
            dotted += at(image, 0, y) == kBlue ? 1 : 0;
        QVERIFY2(dotted > 10 && dotted < 40, qPrintable(QString::number(dotted)));
    }

    void centreEllipseCoversExactlyTheCube() {
        // An empty 1 x 2 x 1 box with the centre in the upper cell: only the
        // ellipse is red or green. The cell's front face spans columns 0..50 and
        // rows 226..276, its back face is 15 right and 15 up.
        Tkloc b;
        b.sizeY = 2;
        b.cells = {0, 0};
        b.centreY = 1;
        const QImage image = render(b, BlockView::Preview, 327, -1);
        QRect extent;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (at(image, x, y) == kRed || at(image, x, y) == kGreen)
                    extent |= QRect(x, y, 1, 1);
        QCOMPARE(extent, QRect(QPoint(0, 211), QPoint(65, 276)));
    }

    void previewDrawsOtherLevelsBlack() {
        Tkloc b = twoCells();
        b.sizeY = 2;
        b.cells = {0, 1, 0, 0}; // the top level empty
        const QImage image = render(b, BlockView::Preview, 327, 1);
        QCOMPARE(at(image, 75, 300), kBlack);
        // The empty top cell above it is dotted in blue, the selected level.
        int blue = 0;
        for (int y = 227; y < 276; ++y)
            blue += at(image, 0, y) == kBlue ? 1 : 0;
        QVERIFY(blue > 10);
    }

    void thumbnailShowsOnlyFilledCells() {
        Tkloc b = twoCells();
        const QImage image = render(b, BlockView::Thumbnail, 80, -1);
        QCOMPARE(at(image, 15, 74), kBlack); // front face: columns 10..20, rows 69..79
        QCOMPARE(at(image, 15, 69), kRed);
        QCOMPARE(at(image, 22, 72), kBlack); // right face
        QCOMPARE(at(image, 25, 70), kRed);   // back face right edge
        QCOMPARE(at(image, 5, 74), kWhite);  // the empty centre cell is not drawn

        b.cells = {1, 1};
        const QImage withCentre = render(b, BlockView::Thumbnail, 80, -1);
        QCOMPARE(at(withCentre, 7, 72), kGreen);
        QCOMPARE(at(withCentre, 0, 79), kRed);
    }

    void emptyBlockDrawsNothing() {
        Tkloc b;
        b.cells.clear();
        const QImage image = render(b, BlockView::Preview, 327, 0);
        QImage white(327, 327, QImage::Format_RGB32);
        white.fill(kWhite);
        QCOMPARE(image, white);
    }

    void levelGridPaintsFromTheBottom() {
        Tkloc b;
        b.sizeX = 2;
        b.sizeY = 2;
        b.sizeZ = 2;
        b.cells.assign(8, 0);
        b.setCell(1, 0, 1, true);
        int level = 0;
        LevelGrid grid(b, level);
        grid.resize(250, 250);
        QImage image(250, 250, QImage::Format_RGB32);
        image.fill(kWhite);
        grid.render(&image, {}, {}, QWidget::RenderFlags());
        QCOMPARE(at(image, 75, 225), kBlack); // filled: front row, x 1
        QCOMPARE(at(image, 50, 225), kRed);
        QCOMPARE(at(image, 99, 249), kRed);
        QCOMPARE(at(image, 0, 225), kBlue); // empty: outline only
        QCOMPARE(at(image, 25, 225), kWhite);
        QCOMPARE(at(image, 25, 175), kGreen); // the centre (0, 0, 0) in the back row
        QCOMPARE(at(image, 25, 150), kRed);
        QCOMPARE(at(image, 25, 125), kWhite); // rows above the block stay blank
        QCOMPARE(at(image, 125, 225), kWhite);

        level = 1; // the centre's level is not shown: no disc
        image.fill(kWhite);
        grid.render(&image, {}, {}, QWidget::RenderFlags());
        QCOMPARE(at(image, 25, 175), kWhite);
        QCOMPARE(at(image, 0, 175), kBlue);
    }

    void stripSlotShowsNumberChanceAndFrame() {
        EditorWindow window(std::make_unique<FakeDialogs>());
        Tkloc b = twoCells();
        b.cells = {1, 1};
        b.chance = 42;
        window.editedBlock() = b;
        window.BtnDodajClick();
        window.BtnDodajClick();
        window.PnKlockiClick(1);
        auto* strip = window.findChild<BlockStrip*>();
        const QImage first = strip->slotAt(0)->grab().toImage();
        const QImage second = strip->slotAt(1)->grab().toImage();
        QCOMPARE(first.size(), QSize(80, 80));
        QCOMPARE(at(second, 0, 0), kRed); // the selected block's frame
        QCOMPARE(at(second, 79, 40), kRed);
        QCOMPARE(at(first, 0, 0), strip->palette().color(QPalette::Highlight));
        QCOMPARE(at(first, 15, 74), kBlack); // the thumbnail
        auto count = [&](const QRect& area, auto test) {
            int n = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    n += test(first.pixelColor(x, y)) ? 1 : 0;
            return n;
        };
        // The number at the top left in black, the chance at the top right in red.
        QVERIFY(count({2, 1, 12, 14}, [](QColor c) { return c.lightness() < 100; }) > 3);
        QVERIFY(count({55, 1, 23, 14}, [](QColor c) { return c.red() > 200 && c.green() < 100; }) >
                3);
        QCOMPARE(count({0, 1, 2, 14}, [](QColor c) { return c.lightness() < 100; }), 0);
        // A slot past the end of the set stays empty.
        const QImage empty = strip->slotAt(2)->grab().toImage();
        QCOMPARE(at(empty, 0, 0), at(empty, 40, 40));
    }
};

QTEST_MAIN(EditorPaintingTest)
#include "editor_painting_test.moc"
