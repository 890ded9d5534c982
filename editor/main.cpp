// blockedit: the block-set editor. Makes the program folder the current
// directory (block sets are found by relative names) and shows the editor
// window centred on the screen.
#include "editor_texts.h"
#include "editor_window.h"
#include "kk/info_options.h"
#include "kk/program_folder.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
    if (auto status = kk::answerInfoOption(argc, argv, "blockedit",
                                           "The block-set editor of the Kostkarka game."))
        return *status;
    QApplication app(argc, argv);
    // Wayland's app_id: the shell matches the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kostkarka.BlockEdit"));
    QApplication::setApplicationName(kk::editor::texts::kApplicationTitle);
    if (auto folder = kk::enterProgramFolder(); !folder) {
        std::fprintf(stderr, "blockedit: %s\n", folder.error().c_str());
        QMessageBox::critical(nullptr, kk::kProgramFolderErrorCaption,
                              QString::fromLocal8Bit(folder.error().c_str()));
        return 1;
    }
    kk::editor::EditorWindow window;
    window.adjustSize();
    if (const QScreen* screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    return QApplication::exec();
}
