// The prompt that waits for the key of one game action. It polls the held-key
// table 60 times a second: Escape held closes it and changes nothing; otherwise
// the lowest scan code from 2 upwards held at a poll is stored in keyBindings.
// Only the state at a poll counts, so a key pressed and released between two
// polls is not taken. Nothing checks for duplicates: one key may serve two
// actions. Frameless, always on top, centred on its parent, modal.
#pragma once

#include "held_keys.h"
#include "kk/settings.h"

#include <QDialog>
#include <QTimer>

class QLabel;

namespace kk::setup {

class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2(KeyBindings& keyBindings, QWidget* parent);

    // Shows the prompt modally for action `action` (0..22) and returns once it
    // closed: true when a key was stored, false when Escape cancelled.
    bool captureKey(int action);

    // One poll of the keyboard; the 60 Hz timer calls it while the prompt shows.
    void PowerTimer1Process();

    HeldKeyTable& heldKeys() { return heldKeys_; }
    const QTimer& timer() const { return PowerTimer1; }

    static constexpr int kPollsPerSecond = 60;

protected:
    // The keyboard is read by polling only; Escape and Enter must not reach
    // QDialog's own handling, which would close the prompt on a key event.
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void centreOnParent();

    KeyBindings& keyBindings_;
    HeldKeyTable heldKeys_;
    QTimer PowerTimer1;
    QLabel* label_ = nullptr;
    int actionIndex = 0;
};

} // namespace kk::setup
