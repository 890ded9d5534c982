// The level grid (PnPlasz): one level of the edited block seen from above, one
// 50 x 50 square per cell, X to the right and Z downwards, aligned to the
// bottom edge so the front layer is the bottom row. A filled cell is a black
// square with a red outline, an empty one a blue outline; the centre cell of
// the shown level carries a green disc. Any mouse button toggles the cell under
// the pointer; clicks outside the block are ignored.
#pragma once

#include "kk/editor/editor_block.h"

#include <QWidget>

namespace kk::editor {

class LevelGrid : public QWidget {
    Q_OBJECT
public:
    LevelGrid(Tkloc& block, const int& selectedLevel, QWidget* parent = nullptr);

signals:
    // A cell was toggled; the preview needs repainting.
    void cellToggled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Tkloc& block_;
    const int& selectedLevel_;
};

} // namespace kk::editor
