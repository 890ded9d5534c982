// How gamesetup reports a failure to the user (an error message box with a
// caption and a text) and asks before it does something that cannot be undone
// (a Yes/No question). An interface, so tests answer and record the messages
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
    // True for Yes; No is the default answer, so Enter or Escape keeps things as they are.
    virtual bool askYesNo(QWidget* owner, const QString& caption, const QString& text) = 0;
};

// Modal over the whole application: the error icon and an OK button, or the
// question icon with Yes and No.
class QtMessageBoxes : public MessageBoxes {
public:
    void showError(QWidget* owner, const QString& caption, const QString& text) override;
    bool askYesNo(QWidget* owner, const QString& caption, const QString& text) override;
};

} // namespace kk::setup
