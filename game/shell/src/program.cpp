/*
 * Keeps the screen state and writes the configuration file. Paused is not stored as a screen of
 * its own: it is playing plus the game's pause flag, which setScreen splits and screen() joins
 * again.
 */
#include "kk/shell/program.h"

#include "kk/config_file.h"
#include "kk/program_files.h"

namespace kk::shell {

presentation::Screen Program::screen() const {
    using presentation::Screen;
    return screen_ == Screen::playing && game_->gamePaused ? Screen::paused : screen_;
}

bool Program::nameEntryAllowed() const {
    return screen_ == presentation::Screen::gameOver && nameEntryAllowed_;
}

void Program::setScreen(presentation::Screen screen, bool nameEntryAllowed) {
    using presentation::Screen;
    // Written on each change, so leaving the paused screen for any other also clears the pause.
    game_->gamePaused = screen == Screen::paused;
    screen_ = screen == Screen::paused ? Screen::playing : screen;
    nameEntryAllowed_ = screen == Screen::gameOver && nameEntryAllowed;
}

void writeConfiguration(Program& program, const std::filesystem::path& configFolder) {
    if (!writeConfig(configFolder / kConfigFileName, program.settings, program.input.keyBindings))
        program.ports.messages.show(kGameConfigWriteCaption, kGameConfigWriteText,
                                    MessageIcon::Error);
}

} // namespace kk::shell
