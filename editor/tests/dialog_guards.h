// Guards for tests that drive real modal dialogs or change the current folder.
//
// whileModal runs checks against the modal widget once it shows. A failed
// QVERIFY inside the checks returns from them early and would leave the
// dialog open, hanging the test until ctest's time-out; here whatever modal
// widget is still open afterwards is closed, and a watchdog closes any that
// stays open longer than a few seconds, so the test fails at once instead.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Closes every modal widget that is open (innermost first).
inline void closeModalWidgets() {
    for (int guard = 0; guard < 8; ++guard) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

// Closes any modal widget still open after `ms`; `fired` tells whether it had to.
class ModalWatchdog {
public:
    explicit ModalWatchdog(int ms = 5000) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QApplication::activeModalWidget()) {
                fired_ = true;
                closeModalWidgets();
            }
        });
        timer_.start(ms);
    }
    bool fired() const { return fired_; }

private:
    QTimer timer_;
    bool fired_ = false;
};

// Runs `checks` on the next turn of the event loop (once the dialog about to
// be opened shows); if they return with a modal widget still open (a failed
// check, or checks that did not close it), that widget is closed.
inline void whileModal(std::function<void()> checks) {
    QTimer::singleShot(0, [checks = std::move(checks)] {
        QWidget* before = QApplication::activeModalWidget();
        checks();
        if (before && QApplication::activeModalWidget() == before)
            closeModalWidgets();
    });
}

// Makes `folder` the current folder for the guard's lifetime, then restores
// the one before.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString& folder) : before_(QDir::currentPath()) {
        QDir::setCurrent(folder);
    }
    ~CurrentFolder() { QDir::setCurrent(before_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString before_;
};
