/*
 * Runs the prompt that gives one action a new key. captureKey picks the action, starts the poll
 * timer and blocks in exec(); the ticks run PowerTimer1Process, which ends the dialog with
 * accept() or reject(). Both go through done(), which stops the timer, and the dialog's result
 * becomes captureKey's answer.
 */
#include "key_capture.h"

#include "setup_strings.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace kk::setup {

namespace {
// The poll's search starts one above this code, so Escape can never be stored as a binding.
constexpr int kEscape = 1;
constexpr int kPromptWidth = 288;
constexpr int kPromptHeight = 68;
} // namespace

TForm2::TForm2(KeyBindings& keyBindings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      keyBindings_(keyBindings), heldKeys_(this) {
    setModal(true);
    setFixedSize(kPromptWidth, kPromptHeight);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette highlight = panel->palette();
    highlight.setColor(QPalette::Window, highlight.color(QPalette::Light));
    panel->setPalette(highlight);

    label_ = new QLabel(QString::fromUtf8(strings::kPressAKey), panel);
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    font.setBold(true);
    label_->setFont(font);
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);

    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    panelLayout->addWidget(label_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);

    PowerTimer1.setTimerType(Qt::PreciseTimer);
    // Integer division makes this 16 ms, so there are about 62 polls a second.
    PowerTimer1.setInterval(1000 / kPollsPerSecond);
    connect(&PowerTimer1, &QTimer::timeout, this, &TForm2::PowerTimer1Process);
}

bool TForm2::captureKey(int action) {
    if (action < 0 || action >= kActionCount)
        return false;
    actionIndex = action;
    centreOnParent();
    // The timer cannot fire before exec() runs its event loop, so the first poll finds the prompt
    // shown.
    PowerTimer1.start();
    return exec() == QDialog::Accepted;
}

void TForm2::PowerTimer1Process() {
    if (heldKeys_.isHeld(kEscape)) {
        reject();
        return;
    }
    // With 29 and 30 both held, 29 is found first and stored; the caller's table changes before
    // accept() reports success.
    for (int code = 2; code < 256; ++code) {
        if (heldKeys_.isHeld(code)) {
            keyBindings_[static_cast<std::size_t>(actionIndex)] = static_cast<std::uint8_t>(code);
            accept();
            return;
        }
    }
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

void TForm2::done(int result) {
    // However the prompt closes, it stops polling until it is shown again.
    PowerTimer1.stop();
    QDialog::done(result);
}

void TForm2::centreOnParent() {
    if (QWidget* owner = parentWidget()) {
        const QRect frame = owner->window()->frameGeometry();
        move(frame.center() - QPoint(width() / 2, height() / 2));
    }
}

} // namespace kk::setup
