// blockedit: the block-set editor. Makes the program folder the current
// directory (block sets are found by relative names) and shows the editor
// window centred on the screen, its file dialogs starting in the folder the
// game reads sets from.
#include "editor_texts.h"
#include "editor_window.h"
#include "kk/info_options.h"
#include "kk/program_files.h"
#include "kk/program_folder.h"
#include "kk/qt_tools/display_check.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
    if (auto status = kk::answerInfoOption(argc, argv, "blockedit",
                                           "The block-set editor of the Kostkarka game."))
        return *status;
    if (const int status = kk::refuseWithoutDisplay("blockedit"))
        return status;
    QApplication app(argc, argv);
    // Wayland's app_id: the shell matches the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kostkarka.BlockEdit"));
    QApplication::setApplicationName(kk::editor::texts::kApplicationTitle);
    const auto folder = kk::enterProgramFolder();
    if (!folder) {
        std::fprintf(stderr, "blockedit: %s\n", folder.error().c_str());
        QMessageBox::critical(nullptr, kk::kProgramFolderErrorCaption,
                              QString::fromLocal8Bit(folder.error().c_str()));
        return 1;
    }
    // The game lists only the sets in Klocki of its program folder (the
    // per-user one for an installed game): the dialogs start there.
    kk::editor::EditorWindow window(
        nullptr, QFile::decodeName((folder->program / kk::kBlockSetFolder).string().c_str()));
    if (const QScreen* screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    return QApplication::exec();
}
