// The block strip (PnlKlocki): eight 80 x 80 thumbnail slots over a horizontal
// scroll bar (ScrKlocki) whose 1-based position P is the first visible block,
// so slot i shows block i + P - 1. Each slot draws its block as a thumbnail,
// the block's number (index + 1) at the top left, its chance in red at the top
// right, and a frame, red for the selected block. The scroll range is
// 1..max(1, N - 7), so the last position shows the last eight blocks.
//
// The strip only draws and reports clicks; the window decides what a click on a
// slot or on the strip's background does.
#pragma once

#include "kk/editor/editor_block.h"

#include <QFrame>
#include <QWidget>

#include <vector>

class QScrollBar;

namespace kk::editor {

inline constexpr int kStripSlots = 8;

class ThumbnailSlot : public QWidget {
    Q_OBJECT
public:
    ThumbnailSlot(int tag, const std::vector<Tkloc>& set, const int& selected,
                  const QScrollBar& scroll, QWidget* parent);
    int tag() const { return tag_; }
    // The index of the block this slot shows (may lie past the set's end).
    int blockIndex() const;

signals:
    void clicked(int blockIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int tag_;
    const std::vector<Tkloc>& set_;
    const int& selected_;
    const QScrollBar& scroll_;
};

class BlockStrip : public QFrame {
    Q_OBJECT
public:
    BlockStrip(const std::vector<Tkloc>& set, const int& selected, QWidget* parent = nullptr);

    // Recomputes the scroll range from the set's length.
    void updateRange();
    void repaintSlots();

    QScrollBar* scrollBar() const { return scroll_; }
    ThumbnailSlot* slotAt(int i) const { return slots_[static_cast<std::size_t>(i)]; }

signals:
    void slotClicked(int blockIndex);
    void backgroundClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const std::vector<Tkloc>& set_;
    QScrollBar* scroll_;
    std::vector<ThumbnailSlot*> slots_;
};

} // namespace kk::editor
