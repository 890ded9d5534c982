// The editor's questions to the user (the unsaved-changes prompt, the file
// dialogs and the error boxes) behind one small interface, so the window's file
// flows can be driven by tests without modal windows. QtEditorDialogs is the
// real one: Qt's own (non-native) file dialogs and message boxes.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace kk::editor {

enum class Answer { Yes, No, Cancel };
enum class MessageIcon { Exclamation, Stop, Information };

class EditorDialogs {
public:
    virtual ~EditorDialogs() = default;

    // "You have unsaved changes. Do you want to save?" with Yes, No, Cancel.
    virtual Answer askSaveChanges(QWidget* parent) = 0;
    // An OK box with the given caption, text and icon.
    virtual void showMessage(QWidget* parent, const QString& caption, const QString& text,
                             MessageIcon icon) = 0;
    // The chosen path, or nothing when the dialog was cancelled. The dialog
    // starts on `startFile` when there is one, else in `startFolder`.
    virtual std::optional<QString> chooseSaveFile(QWidget* parent, const QString& startFolder,
                                                  const QString& startFile) = 0;
    virtual std::optional<QString> chooseOpenFile(QWidget* parent, const QString& startFolder,
                                                  const QString& startFile) = 0;
};

class QtEditorDialogs : public EditorDialogs {
public:
    Answer askSaveChanges(QWidget* parent) override;
    void showMessage(QWidget* parent, const QString& caption, const QString& text,
                     MessageIcon icon) override;
    std::optional<QString> chooseSaveFile(QWidget* parent, const QString& startFolder,
                                          const QString& startFile) override;
    std::optional<QString> chooseOpenFile(QWidget* parent, const QString& startFolder,
                                          const QString& startFile) override;
};

} // namespace kk::editor
