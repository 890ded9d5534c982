// The keyboard as a table of 256 held flags indexed by DirectInput (PC set-1)
// scan code, so gamesetup can poll key state the way the game does instead of
// reacting to single key events. The table watches every key press and release
// of the whole application, so keys already held when a prompt opens count too.
#pragma once

#include <QObject>

#include <array>

namespace kk::setup {

class HeldKeyTable : public QObject {
    Q_OBJECT
public:
    // Starts watching the application's key events at once.
    explicit HeldKeyTable(QObject* parent = nullptr);

    bool isHeld(int code) const;
    // Direct access for callers that know the state without events (tests).
    void setHeld(int code, bool held);
    void releaseAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<bool, 256> held_{};
};

} // namespace kk::setup
