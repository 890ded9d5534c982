// The game's message boxes on SDL (SDL_ShowMessageBox), owned by the main
// window once there is one.
//
// For tests of the start-up failures there is an environment hook: when
// KK_MESSAGE_BOX_LOG names a file, each box is appended to it as
// "caption|text" on its own line instead of being shown, and the Yes/No
// question takes its answer from KK_MESSAGE_BOX_ANSWER ("yes" or "no"; yes when
// unset). KK_MESSAGE_BOX_ANSWER alone answers without showing or logging.
#pragma once

#include "kk/shell/ports.h"

#include <optional>
#include <string>

struct SDL_Window;

namespace kk::platform {

class SdlMessageBoxes final : public shell::MessageBoxes {
public:
    SdlMessageBoxes();

    void setOwner(SDL_Window* owner) { owner_ = owner; }

    void show(const std::string& caption, const std::string& text,
              shell::MessageIcon icon) override;
    bool askYesNo(const std::string& caption, const std::string& text,
                  shell::MessageIcon icon) override;

private:
    void log(const std::string& caption, const std::string& text) const;

    SDL_Window* owner_ = nullptr;
    std::optional<std::string> logFile_;
    std::optional<bool> answer_;
};

} // namespace kk::platform
