// The game's message boxes on SDL (SDL_ShowMessageBox), owned by the main
// window once there is one.
//
// SDL puts each line of the text on one line of the box, however long, and
// does not show a box much larger than the screen at all. So the text is laid
// out to fit a small screen: lines longer than kMessageBoxLineLength
// characters are broken (at a space where there is one), and a text of more
// than kMessageBoxLines lines keeps its first lines and its last one, with a
// line holding kMessageCutMark in place of the rest. A text that was cut also
// goes whole to stderr, so nothing of it is lost.
//
// For tests of the start-up failures the boxes can be answered instead of
// shown (the environment hooks KK_MESSAGE_BOX_LOG and KK_MESSAGE_BOX_ANSWER,
// environment_hooks.h): each box is appended to a log file as "caption|text"
// on its own line, and the Yes/No question takes the given answer.
#pragma once

#include "kk/shell/ports.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

struct SDL_Window;

namespace kk::platform {

// In SDL's X11 box, 24 lines of a 100-character path measure about 1,150 x 680
// pixels: a box that a 1280 x 1024 screen holds whole.
inline constexpr std::size_t kMessageBoxLineLength = 100;
inline constexpr std::size_t kMessageBoxLines = 24;
inline constexpr const char* kMessageCutMark = "[...]";

// With an answer no box is shown: each is logged (when there is a log file)
// and a question gets the answer.
struct MessageBoxAnswers {
    std::optional<std::string> logFile;
    std::optional<bool> answer;
};

class SdlMessageBoxes final : public shell::MessageBoxes {
public:
    explicit SdlMessageBoxes(MessageBoxAnswers answers = {})
        : logFile_(std::move(answers.logFile)), answer_(answers.answer) {}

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
