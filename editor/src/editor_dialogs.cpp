#include "editor_dialogs.h"

#include "editor_texts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace kk::editor {

namespace {

// The save dialog refuses a name in a folder that does not exist and stays
// open, as the open dialog does for a missing file; otherwise the choice would
// only fail later, when the set is written.
class SetFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        if (acceptMode() == AcceptSave && !selectedFiles().isEmpty()) {
            const QFileInfo chosen(selectedFiles().constFirst());
            if (!chosen.isDir() && !chosen.absoluteDir().exists()) {
                QMessageBox::warning(this, windowTitle(),
                                     QStringLiteral("%1\nThe folder does not exist.\n"
                                                    "Check the path and try again.")
                                         .arg(QDir::toNativeSeparators(chosen.absolutePath())));
                return;
            }
        }
        QFileDialog::accept();
    }
};

// Both dialogs start on the file last opened or saved, or in the given folder
// (the folder the game reads sets from), show only block sets and add the
// extension when the user leaves it out.
std::optional<QString> runFileDialog(QWidget* parent, const QString& startFolder,
                                     const QString& startFile, bool save) {
    SetFileDialog dialog(parent, save ? texts::kSaveDialogTitle : texts::kOpenDialogTitle);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(texts::kFileFilter);
    dialog.setDefaultSuffix(texts::kDefaultSuffix);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving asks before overwriting (Qt's default) and needs an existing
    // folder; opening needs an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDirectory(startFolder);
    if (!startFile.isEmpty())
        dialog.selectFile(startFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

Answer QtEditorDialogs::askSaveChanges(QWidget* parent) {
    const auto button = QMessageBox::question(
        parent, texts::kQuestionCaption, texts::kUnsavedChanges,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (button == QMessageBox::Yes)
        return Answer::Yes;
    if (button == QMessageBox::No)
        return Answer::No;
    return Answer::Cancel;
}

void QtEditorDialogs::showMessage(QWidget* parent, const QString& caption, const QString& text,
                                  MessageIcon icon) {
    const QMessageBox::Icon shown = icon == MessageIcon::Stop          ? QMessageBox::Critical
                                    : icon == MessageIcon::Information ? QMessageBox::Information
                                                                       : QMessageBox::Warning;
    QMessageBox box(shown, caption, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

std::optional<QString> QtEditorDialogs::chooseSaveFile(QWidget* parent, const QString& startFolder,
                                                       const QString& startFile) {
    return runFileDialog(parent, startFolder, startFile, true);
}

std::optional<QString> QtEditorDialogs::chooseOpenFile(QWidget* parent, const QString& startFolder,
                                                       const QString& startFile) {
    return runFileDialog(parent, startFolder, startFile, false);
}

} // namespace kk::editor
