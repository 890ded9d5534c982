/*
 * Lays out a fixed row of slots over a scroll bar and turns left clicks into signals. Slots hold
 * no block of their own: on each paint a slot works out its index from its tag and the scroll
 * position, then reads the caller's vector and selected index through references. Both must
 * therefore outlive the strip. Scrolling repaints the slots by itself, but after a change to the
 * set or the selection the owner has to call updateRange or repaintSlots.
 */
#include "block_strip.h"

#include "block_painter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace kk::editor {

namespace {
constexpr int kSlotSize = 80;
// The pitch leaves a gap of 3 pixels between slots: slot 1 starts at x = 1 + 83 = 84, while slot 0
// ends at column 80.
constexpr int kSlotPitch = 83;
constexpr int kScrollHeight = 16;

QFont stripFont(int points) {
    QFont f("Arial");
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(points);
    return f;
}
} // namespace

ThumbnailSlot::ThumbnailSlot(int tag, const std::vector<Tkloc>& set, const int& selected,
                             const QScrollBar& scroll, QWidget* parent)
    : QWidget(parent), tag_(tag), set_(set), selected_(selected), scroll_(scroll) {
    setObjectName(QStringLiteral("PnKlocki%1").arg(tag));
    setGeometry(1 + kSlotPitch * tag, 1, kSlotSize, kSlotSize);
}

// With the scroll bar at 4, slot 2 gives 2 + 4 - 1 = 5, the block labelled 6.
int ThumbnailSlot::blockIndex() const {
    return tag_ + scroll_.value() - 1;
}

void ThumbnailSlot::paintEvent(QPaintEvent*) {
    const int j = blockIndex();
    // In a set shorter than the strip, the slots past its end stay blank, without even a frame.
    if (j < 0 || j >= static_cast<int>(set_.size()))
        return;
    const Tkloc& block = set_[static_cast<std::size_t>(j)];
    QPainter p(this);
    drawBlock(p, height(), BlockView::Thumbnail, block, -1);

    p.setFont(stripFont(7));
    p.setPen(kBlack);
    p.drawText(QRect(2, 1, width() - 4, height() - 2), Qt::AlignLeft | Qt::AlignTop,
               QString::number(j + 1));
    p.setFont(stripFont(8));
    p.setPen(kRed);
    p.drawText(QRect(0, 1, width() - 2, height() - 2), Qt::AlignRight | Qt::AlignTop,
               QString::number(block.chance));

    // The frame goes last so the cubes cannot cover it. An unselected set has index -1, which no j
    // reaching this point equals.
    p.setPen(j == selected_ ? kRed : palette().color(QPalette::Highlight));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, width() - 1, height() - 1));
}

// The base handler is not called, so the press stays accepted and does not reach the strip, which
// would report it as a background click too. The index may lie past the set's end; the receiver
// has to check it.
void ThumbnailSlot::mousePressEvent(QMouseEvent* event) {
    // A click is the left button; the others leave the selection alone.
    if (event->button() == Qt::LeftButton)
        emit clicked(blockIndex());
}

BlockStrip::BlockStrip(const std::vector<Tkloc>& set, const int& selected, QWidget* parent)
    : QFrame(parent), set_(set) {
    setObjectName(QStringLiteral("PnlKlocki"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);

    scroll_ = new QScrollBar(Qt::Horizontal, this);
    scroll_->setObjectName(QStringLiteral("ScrKlocki"));
    // The range is set before the connection and before the slots exist, so its value change from
    // 0 to 1 calls nothing.
    scroll_->setRange(1, 1);
    scroll_->setSingleStep(1);
    scroll_->setPageStep(5);
    scroll_->setFocusPolicy(Qt::NoFocus);
    connect(scroll_, &QScrollBar::valueChanged, this, &BlockStrip::repaintSlots);

    for (int i = 0; i < kStripSlots; ++i) {
        auto* slot = new ThumbnailSlot(i, set, selected, *scroll_, this);
        connect(slot, &ThumbnailSlot::clicked, this, &BlockStrip::slotClicked);
        slots_.push_back(slot);
    }
}

// Call this after the set's length changes. With 20 blocks the last position is 20 - 7 = 13,
// showing indices 12 to 19; with 3 blocks it is 1. If the position stays the same no repaint
// follows, so callers also call repaintSlots.
void BlockStrip::updateRange() {
    const int n = static_cast<int>(std::min<std::size_t>(set_.size(), 1u << 30));
    // QScrollBar pulls its value into the new range by itself.
    scroll_->setRange(1, std::max(1, n - (kStripSlots - 1)));
}

void BlockStrip::repaintSlots() {
    for (ThumbnailSlot* slot : slots_)
        slot->update();
}

void BlockStrip::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const int edge = frameWidth();
    scroll_->setGeometry(edge, height() - edge - kScrollHeight, width() - 2 * edge, kScrollHeight);
}

void BlockStrip::mousePressEvent(QMouseEvent* event) {
    QFrame::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit backgroundClicked();
}

} // namespace kk::editor
