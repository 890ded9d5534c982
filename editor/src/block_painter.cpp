#include "block_painter.h"

#include <QPainter>
#include <QPolygon>

namespace kk::editor {

ViewScale scaleOf(BlockView view) {
    return view == BlockView::Preview ? ViewScale{50, 15} : ViewScale{10, 5};
}

QRect cubeFrontFace(const Tkloc& block, BlockView view, int height, int x, int y, int z) {
    const ViewScale sc = scaleOf(view);
    const int k = block.sizeZ - 1 - z;
    const int left = k * sc.depth + x * sc.face;
    const int top = height - (y + 1) * sc.face - k * sc.depth - 1;
    return QRect(QPoint(left, top), QPoint(left + sc.face, top + sc.face));
}

namespace {

// The lines of a cube's outline: the front rectangle, the receding edges from
// the front face's top-left, top-right and bottom-right corners, and the back
// face's top and right edges.
void drawOutline(QPainter& p, const QRect& f, int d) {
    const QPoint tl = f.topLeft(), tr = f.topRight(), br = f.bottomRight();
    const QPoint bl = f.bottomLeft(), back(d, -d);
    p.drawLine(tl, tr);
    p.drawLine(tr, br);
    p.drawLine(br, bl);
    p.drawLine(bl, tl);
    p.drawLine(tl, tl + back);
    p.drawLine(tr, tr + back);
    p.drawLine(br, br + back);
    p.drawLine(tl + back, tr + back);
    p.drawLine(tr + back, br + back);
}

// Front, right and top faces in one solid colour.
void fillFaces(QPainter& p, const QRect& f, int d, const QColor& colour) {
    const QPoint back(d, -d);
    p.setPen(colour);
    p.setBrush(colour);
    p.fillRect(f, colour);
    p.drawPolygon(
        QPolygon{{f.topRight(), f.topRight() + back, f.bottomRight() + back, f.bottomRight()}});
    p.drawPolygon(QPolygon{{f.topLeft(), f.topLeft() + back, f.topRight() + back, f.topRight()}});
    p.setBrush(Qt::NoBrush);
}

void drawCube(QPainter& p, const QRect& f, int d, bool filled, bool centre,
              const QColor& faceColour) {
    if (filled) {
        fillFaces(p, f, d, faceColour);
        p.setPen(QPen(kRed, 0));
    } else {
        p.setPen(QPen(faceColour, 0, Qt::DotLine));
    }
    drawOutline(p, f, d);
    if (centre) {
        p.setPen(QPen(kRed, 0));
        p.setBrush(kGreen);
        // An outlined QRect covers one pixel more than its size on the right and
        // at the bottom, so the ellipse's box ends one short of the cube's last
        // column and row to cover exactly the cube's extent.
        p.drawEllipse(
            QRect(QPoint(f.left(), f.top() - d), QPoint(f.right() + d - 1, f.bottom() - 1)));
        p.setBrush(Qt::NoBrush);
    }
}

} // namespace

void drawBlock(QPainter& painter, int height, BlockView view, const Tkloc& block,
               int selectedLevel) {
    if (block.cells.empty())
        return;
    const int d = scaleOf(view).depth;
    const bool preview = view == BlockView::Preview;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int z = 0; z < block.sizeZ; ++z)
        for (int y = 0; y < block.sizeY; ++y)
            for (int x = 0; x < block.sizeX; ++x) {
                const bool filled = block.cell(x, y, z);
                if (!preview && !filled)
                    continue;
                const bool centre = x == block.centreX && y == block.centreY && z == block.centreZ;
                const QColor& face = preview && y == selectedLevel ? kBlue : kBlack;
                drawCube(painter, cubeFrontFace(block, view, height, x, y, z), d, filled, centre,
                         face);
            }
    painter.restore();
}

BlockPreview::BlockPreview(const Tkloc& block, const int& selectedLevel, QWidget* parent)
    : QWidget(parent), block_(block), selectedLevel_(selectedLevel) {}

void BlockPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawBlock(p, height(), BlockView::Preview, block_, selectedLevel_);
}

} // namespace kk::editor
