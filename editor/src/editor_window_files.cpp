// The file side of the main window: a new set, saving and opening block set
// files, the unsaved-changes prompt before a set is replaced or the window
// closes, and the about box.
//
// Saving goes through a safe replacement (a temporary file renamed over the
// target), so a failed save leaves the file that was there whole. Opening reads
// and checks the whole file before anything is shown: a file that is not a
// valid set leaves an empty set named "Noname", never a partly loaded one.
#include "editor_window.h"

#include "about_box.h"
#include "block_strip.h"
#include "editor_dialogs.h"
#include "editor_texts.h"
#include "kk/safe_file.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <filesystem>

namespace kk::editor {

namespace {

std::filesystem::path toPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A chosen path may come back relative to the current folder (a name typed
// with a folder in it). Kept as it is, the title would show a partial name
// and the next dialog would start elsewhere than on this file.
QString absolutePath(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

void EditorWindow::newSet() {
    setFileName_ = texts::kNoname;
    setModified_ = false;
    editedSet_.clear();
    strip_->updateRange();
    newBlock();
    odswieztytul();
}

bool EditorWindow::confirmUnsavedChanges() {
    if (!setModified_)
        return true;
    switch (dialogs_->askSaveChanges(this)) {
    case Answer::Cancel:
        return false;
    case Answer::Yes:
        // The command goes on whatever the save's outcome (the user has had
        // the chance to keep the set and was told if it failed), except for a
        // set refused for its contents: that is mended in a moment, and
        // closing would lose all of it.
        return saveSet() != SaveResult::Unplayable;
    case Answer::No:
        break;
    }
    return true;
}

EditorWindow::SaveResult EditorWindow::saveSet() {
    if (editedSet_.empty()) {
        dialogs_->showMessage(this, texts::kErrorCaption, texts::kSetEmpty,
                              MessageIcon::Exclamation);
        return SaveResult::NotSaved;
    }
    if (const auto fault = checkPlayable(editedSet_)) {
        dialogs_->showMessage(
            this, texts::kErrorCaption,
            QString::fromUtf8(texts::kSetUnplayable).arg(QString::fromStdString(describe(*fault))),
            MessageIcon::Exclamation);
        return SaveResult::Unplayable;
    }
    auto path = dialogs_->chooseSaveFile(this, setsFolder_, dialogFile_);
    if (!path)
        return SaveResult::NotSaved;
    path = absolutePath(*path);
    const std::vector<std::uint8_t> bytes = encodeBlockSet(editedSet_);
    const bool saved = replaceFileSafely(toPath(*path), bytes);
    if (saved) {
        setFileName_ = *path;
        dialogFile_ = *path;
        setModified_ = false;
        tellWhereTheGameReadsSets(*path);
    } else {
        dialogs_->showMessage(this, texts::kErrorCaption, texts::kSaveFailed, MessageIcon::Stop);
    }
    odswieztytul();
    return saved ? SaveResult::Saved : SaveResult::NotSaved;
}

// A set saved anywhere else never appears in the game's list. Said once a
// run: whoever keeps sets elsewhere on purpose has heard it.
void EditorWindow::tellWhereTheGameReadsSets(const QString& savedPath) {
    const QString savedIn = QFileInfo(savedPath).absoluteDir().canonicalPath();
    const QString gameReads = QDir(setsFolder_).canonicalPath();
    if (toldWhereTheGameReadsSets_ || (!gameReads.isEmpty() && savedIn == gameReads))
        return;
    toldWhereTheGameReadsSets_ = true;
    dialogs_->showMessage(
        this, texts::kInformationCaption,
        QString::fromUtf8(texts::kGameReadsSetsFrom).arg(QDir::toNativeSeparators(setsFolder_)),
        MessageIcon::Information);
}

void EditorWindow::openSet() {
    auto path = dialogs_->chooseOpenFile(this, setsFolder_, dialogFile_);
    if (!path)
        return;
    path = absolutePath(*path);
    const auto bytes = readWholeFile(toPath(*path));
    newSet();
    auto blocks = bytes ? decodeBlockSet(*bytes) : unexpected(BlockSetError::CannotOpen);
    if (blocks) {
        applyLoadedSet(std::move(*blocks), *path);
    } else {
        dialogs_->showMessage(this, texts::kErrorCaption, texts::kOpenFailed, MessageIcon::Stop);
        newSet();
    }
    odswieztytul();
    odswiez();
}

void EditorWindow::applyLoadedSet(std::vector<Tkloc> blocks, const QString& path) {
    editedSet_ = std::move(blocks);
    strip_->updateRange();
    setFileName_ = path;
    dialogFile_ = path;
    setModified_ = false;
}

void EditorWindow::Nowyzestaw1Click() {
    if (confirmUnsavedChanges())
        newSet();
}

void EditorWindow::Wczytajzestaw1Click() {
    if (confirmUnsavedChanges())
        openSet();
}

void EditorWindow::Oprogramie1Click() {
    about_->exec();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (confirmUnsavedChanges())
        event->accept();
    else
        event->ignore();
}

void EditorWindow::buildMenu() {
    QMenu* file = menuBar()->addMenu(texts::kMenuFile);
    file->addAction(texts::kMenuNewSet, QKeySequence(Qt::CTRL | Qt::Key_N), this,
                    &EditorWindow::Nowyzestaw1Click)
        ->setObjectName(QStringLiteral("Nowyzestaw1"));
    file->addAction(texts::kMenuSaveSet, QKeySequence(Qt::CTRL | Qt::Key_S), this,
                    &EditorWindow::Zapiszzestaw1Click)
        ->setObjectName(QStringLiteral("Zapiszzestaw1"));
    file->addAction(texts::kMenuOpenSet, QKeySequence(Qt::CTRL | Qt::Key_O), this,
                    &EditorWindow::Wczytajzestaw1Click)
        ->setObjectName(QStringLiteral("Wczytajzestaw1"));
    file->addSeparator();
    file->addAction(texts::kMenuExit, this, &QWidget::close)
        ->setObjectName(QStringLiteral("Wyjcie1"));
    QMenu* help = menuBar()->addMenu(texts::kMenuHelp);
    help->addAction(texts::kMenuAbout, this, &EditorWindow::Oprogramie1Click)
        ->setObjectName(QStringLiteral("Oprogramie1"));
}

} // namespace kk::editor
