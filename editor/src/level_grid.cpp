/*
 * Draws the selected level of a block and toggles its cells on a mouse press. The block and the
 * level number are references, read afresh at each paint and press, so both must outlive the
 * widget, and code that changes them elsewhere must ask for a repaint.
 */
#include "level_grid.h"

#include "block_edit.h"
#include "block_painter.h"

#include <QMouseEvent>
#include <QPainter>

namespace kk::editor {

LevelGrid::LevelGrid(Tkloc& block, const int& selectedLevel, QWidget* parent)
    : QWidget(parent), block_(block), selectedLevel_(selectedLevel) {
    setCursor(Qt::PointingHandCursor);
}

void LevelGrid::paintEvent(QPaintEvent*) {
    const Tkloc& b = block_;
    const int level = selectedLevel_;
    if (b.cells.empty() || level < 0 || level >= b.sizeY)
        return;
    QPainter p(this);
    const int bottom = height();
    // A square of side kGridCell whose outline covers its first and last pixel.
    auto square = [&](int x, int z) {
        // With height 250 and sizeZ 2, layer z = 1 starts at y 200 and z = 0 at y 150. The
        // one-pixel pen adds a pixel to each side, hence kGridCell - 1.
        return QRect(kGridCell * x, bottom - kGridCell * (b.sizeZ - z), kGridCell - 1,
                     kGridCell - 1);
    };
    for (int z = b.sizeZ - 1; z >= 0; --z)
        for (int x = 0; x < b.sizeX; ++x) {
            if (b.cell(x, level, z)) {
                p.setPen(kRed);
                p.setBrush(kBlack);
            } else {
                p.setPen(kBlue);
                p.setBrush(Qt::NoBrush);
            }
            p.drawRect(square(x, z));
        }
    // Drawn after the squares, so the disc lies over its cell.
    if (level == b.centreY) {
        p.setPen(kRed);
        p.setBrush(kGreen);
        p.drawEllipse(square(b.centreX, b.centreZ));
    }
}

void LevelGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const auto cell = levelGridCellAt(block_, at.x(), at.y(), height());
    if (!cell || selectedLevel_ < 0 || selectedLevel_ >= block_.sizeY)
        return;
    block_.setCell(cell->x, selectedLevel_, cell->z,
                   !block_.cell(cell->x, selectedLevel_, cell->z));
    update();
    emit cellToggled();
}

} // namespace kk::editor
