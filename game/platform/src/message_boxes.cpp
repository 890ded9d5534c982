/*
 * Shows messages and yes/no questions through SDL, or settles them without a box when the
 * environment supplies an answer. The constructor reads the environment once; from then on a set
 * answer_ keeps both methods from opening a box, and log records the text if a file was named.
 */
#include "kk/platform/message_boxes.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>

namespace kk::platform {

namespace {

Uint32 iconFlag(shell::MessageIcon icon) {
    switch (icon) {
    case shell::MessageIcon::Error:
        return SDL_MESSAGEBOX_ERROR;
    case shell::MessageIcon::Warning:
        return SDL_MESSAGEBOX_WARNING;
    case shell::MessageIcon::None:
        break;
    }
    return 0;
}

} // namespace

// An empty variable counts as unset. An answer other than exactly "no" means yes, and a log file
// on its own also means yes, so a logged run does not wait for a player.
SdlMessageBoxes::SdlMessageBoxes() {
    if (const char* file = std::getenv("KK_MESSAGE_BOX_LOG"); file && *file)
        logFile_ = file;
    if (const char* answer = std::getenv("KK_MESSAGE_BOX_ANSWER"); answer && *answer)
        answer_ = std::string(answer) != "no";
    else if (logFile_)
        answer_ = true;
}

void SdlMessageBoxes::log(const std::string& caption, const std::string& text) const {
    if (!logFile_)
        return;
    // Opened and closed for each message, so earlier lines are already in the file if the program
    // stops. Binary mode keeps the line end a single '\n' on Windows.
    std::ofstream out(*logFile_, std::ios::app | std::ios::binary);
    out << caption << '|' << text << '\n';
}

void SdlMessageBoxes::show(const std::string& caption, const std::string& text,
                           shell::MessageIcon icon) {
    if (answer_) {
        log(caption, text);
        return;
    }
    SDL_ShowSimpleMessageBox(iconFlag(icon), caption.c_str(), text.c_str(), owner_);
}

bool SdlMessageBoxes::askYesNo(const std::string& caption, const std::string& text,
                               shell::MessageIcon icon) {
    if (answer_) {
        log(caption, text);
        return *answer_;
    }
    // The ids 1 and 0 are what pressed is compared with below. Closing the box without a button
    // gives -1 in SDL, which counts as No.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    const SDL_MessageBoxData box{iconFlag(icon), owner_, caption.c_str(), text.c_str(), 2,
                                 buttons,        nullptr};
    int pressed = 0;
    // A box that cannot be shown counts as No: nothing was agreed to.
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        return false;
    return pressed == 1;
}

} // namespace kk::platform
