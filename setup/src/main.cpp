// gamesetup: edits the configuration file the game reads at start.
#include "config_window.h"
#include "kk/config_file.h"
#include "kk/program_folder.h"
#include "message_boxes.h"
#include "sdl_display_modes.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The configuration file lives beside the program, whatever folder it was started from.
    kk::enterProgramFolder();
    kk::setup::SdlDisplayModeSource modes;
    kk::setup::QtMessageBoxes messages;
    kk::setup::TForm1 window(modes, messages, kk::kConfigFileName);
    window.show();
    return QApplication::exec();
}
