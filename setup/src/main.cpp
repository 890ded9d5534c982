// gamesetup: edits the configuration file the game reads at start.
#include "config_window.h"
#include "kk/config_file.h"
#include "kk/display_check.h"
#include "kk/info_options.h"
#include "kk/program_folder.h"
#include "message_boxes.h"
#include "sdl_display_modes.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (auto status = kk::answerInfoOption(
            argc, argv, "gamesetup",
            "The configuration tool of the Kostkarka game: display mode, sound, keys."))
        return *status;
    if (const int status = kk::refuseWithoutDisplay("gamesetup"))
        return status;
    QApplication app(argc, argv);
    kk::setup::QtMessageBoxes messages;
    // The configuration file lives in the program folder, whatever folder it was started from.
    if (auto folder = kk::enterProgramFolder(); !folder) {
        std::fprintf(stderr, "gamesetup: %s\n", folder.error().c_str());
        messages.showError(nullptr, kk::kProgramFolderErrorCaption,
                           QString::fromLocal8Bit(folder.error().c_str()));
        return 1;
    }
    kk::setup::SdlDisplayModeSource modes;
    kk::setup::TForm1 window(modes, messages, kk::kConfigFileName);
    window.show();
    return QApplication::exec();
}
