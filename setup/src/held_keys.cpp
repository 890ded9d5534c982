#include "held_keys.h"

#include "kk/scan_codes.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace kk::setup {

HeldKeyTable::HeldKeyTable(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool HeldKeyTable::isHeld(int code) const {
    return code >= 0 && code < static_cast<int>(held_.size()) &&
           held_[static_cast<std::size_t>(code)];
}

void HeldKeyTable::setHeld(int code, bool held) {
    if (code >= 0 && code < static_cast<int>(held_.size()))
        held_[static_cast<std::size_t>(code)] = held;
}

void HeldKeyTable::releaseAll() {
    held_.fill(false);
}

bool HeldKeyTable::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat arrives as release + press pairs while the key stays
        // down; taking the release would let a held key look up at a poll.
        if (!key->isAutoRepeat()) {
            // Under X11 and Wayland the native scan code is the X keycode.
            const int code = scanCodeFromXKeycode(static_cast<int>(key->nativeScanCode()));
            if (code != 0)
                setHeld(code, event->type() == QEvent::KeyPress);
        }
        break;
    }
    case QEvent::ApplicationDeactivate:
        // Releases made while another program has the keyboard never reach
        // us; forget everything rather than keep a key held for ever.
        releaseAll();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kk::setup
