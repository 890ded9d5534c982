// gamesetup: edits the configuration file the game reads at start.
#include "config_window.h"
#include "kk/config_file.h"
#include "kk/info_options.h"
#include "kk/program_folder.h"
#include "kk/qt_tools/display_check.h"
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
    // Wayland's app_id: the shell matches the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kostkarka.GameSetup"));
    kk::setup::QtMessageBoxes messages;
    // The configuration file is the game's, whatever folder the tool was started from.
    const auto folders = kk::enterProgramFolder();
    if (!folders) {
        std::fprintf(stderr, "gamesetup: %s\n", folders.error().c_str());
        messages.showError(nullptr, kk::kProgramFolderErrorCaption,
                           QString::fromLocal8Bit(folders.error().c_str()));
        return 1;
    }
    kk::setup::SdlDisplayModeSource modes;
    kk::setup::TForm1 window(modes, messages, folders->config / kk::kConfigFileName);
    window.show();
    return QApplication::exec();
}
