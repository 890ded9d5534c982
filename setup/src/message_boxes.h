// How gamesetup reports a failure to the user: an error message box with a
// caption and a text. An interface, so tests answer and record the messages
// instead of blocking on a real box.
#pragma once

#include <QString>

class QWidget;

namespace kk::setup {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Returns when the user has dismissed the message.
    virtual void showError(QWidget* owner, const QString& caption, const QString& text) = 0;
};

// Modal over the whole application, with the error icon and an OK button.
class QtMessageBoxes : public MessageBoxes {
public:
    void showError(QWidget* owner, const QString& caption, const QString& text) override;
};

} // namespace kk::setup
