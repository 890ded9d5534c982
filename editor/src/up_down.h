// A spin box whose handler runs only when the user steps it (arrow buttons,
// arrow keys, page keys, wheel), never when the program sets its value and not
// while the user types: a typed number takes effect with the next step, as the
// block's sizes and centre must change together with their refresh.
#pragma once

#include <QSpinBox>

namespace kk::editor {

class UpDown : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

    void stepBy(int steps) override {
        QSpinBox::stepBy(steps);
        emit stepped();
    }

signals:
    void stepped();
};

} // namespace kk::editor
