// blockedit: the block-set editor. Makes its own folder the current directory
// (block sets are found by relative names) and shows the editor window centred
// on the screen.
#include "editor_texts.h"
#include "editor_window.h"
#include "kk/program_folder.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    kk::enterProgramFolder();
    QApplication app(argc, argv);
    QApplication::setApplicationName(kk::editor::texts::kApplicationTitle);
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
