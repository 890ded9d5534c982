// Drawing of a block in oblique projection: the large preview of the edited
// block and the small thumbnails of the strip share one routine, drawBlock.
//
// Geometry (origin at the bottom-left of the target, rows growing downwards):
// with face size s and depth step d, the cell (x, y, z) lies k = sizeZ-1-z
// layers behind the front; its front face spans columns k*d + x*s to
// k*d + (x+1)*s and rows H - (y+1)*s - k*d - 1 to H - y*s - k*d - 1, and its
// back face is the front face moved d right and d up. Cells are drawn back to
// front, bottom to top, left to right so nearer cubes cover farther ones.
#pragma once

#include "kk/editor/editor_block.h"

#include <QColor>
#include <QRect>
#include <QWidget>

class QPainter;

namespace kk::editor {

enum class BlockView { Preview, Thumbnail };

struct ViewScale {
    int face;  // s
    int depth; // d
};
ViewScale scaleOf(BlockView view);

// Colours of the drawing (the classic 16-colour palette's values).
inline const QColor kRed{255, 0, 0};
inline const QColor kBlue{0, 0, 255};
inline const QColor kBlack{0, 0, 0};
inline const QColor kGreen{0, 128, 0};

// The front face of a cell as a rectangle whose right and bottom edges are the
// face's last column and row.
QRect cubeFrontFace(const Tkloc& block, BlockView view, int height, int x, int y, int z);

// Draws `block` into a target `height` pixels high. In the preview every cell of
// the box is drawn (empty ones as a dotted outline) and the level
// `selectedLevel` is blue; a thumbnail shows only the filled cells, in black.
void drawBlock(QPainter& painter, int height, BlockView view, const Tkloc& block,
               int selectedLevel);

// The 3-D preview of the edited block (the paint box Pnkloc).
class BlockPreview : public QWidget {
public:
    BlockPreview(const Tkloc& block, const int& selectedLevel, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Tkloc& block_;
    const int& selectedLevel_;
};

} // namespace kk::editor
