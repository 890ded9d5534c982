#include "kk/platform/message_boxes.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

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

bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// One line of the text in pieces of at most kMessageBoxLineLength characters,
// broken after the last space of a piece where that keeps most of it.
void breakLine(std::string_view line, std::vector<std::string>& lines) {
    while (true) {
        std::size_t end = 0, count = 0;
        while (end < line.size() && count < kMessageBoxLineLength) {
            ++count;
            do
                ++end;
            while (end < line.size() && !startsCharacter(line[end]));
        }
        if (end == line.size()) {
            lines.emplace_back(line);
            return;
        }
        const std::size_t space = line.rfind(' ', end);
        const bool atSpace = space != std::string_view::npos && space > end / 2;
        lines.emplace_back(line.substr(0, atSpace ? space : end));
        line.remove_prefix(atSpace ? space + 1 : end);
    }
}

struct BoxText {
    std::string text;
    bool cut = false;
};

BoxText fitToBox(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        breakLine(std::string_view(text).substr(start, end - start), lines);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    BoxText box;
    box.cut = lines.size() > kMessageBoxLines;
    if (box.cut) {
        // The last line stays: a path's reason stands at its end.
        std::string last = std::move(lines.back());
        lines.resize(kMessageBoxLines - 2);
        lines.emplace_back(kMessageCutMark);
        lines.push_back(std::move(last));
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        box.text += (i ? "\n" : "") + lines[i];
    return box;
}

} // namespace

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
    const BoxText box = fitToBox(text);
    if (box.cut)
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    if (answer_) {
        log(caption, box.text);
        return;
    }
    // Where no box can be shown (no display, or a display without the fonts the
    // box needs) the message still reaches the player on the terminal.
    if (SDL_ShowSimpleMessageBox(iconFlag(icon), caption.c_str(), box.text.c_str(), owner_) != 0 &&
        !box.cut)
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

bool SdlMessageBoxes::askYesNo(const std::string& caption, const std::string& text,
                               shell::MessageIcon icon) {
    const BoxText box = fitToBox(text);
    if (box.cut)
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    if (answer_) {
        log(caption, box.text);
        return *answer_;
    }
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    const SDL_MessageBoxData data{iconFlag(icon), owner_, caption.c_str(), box.text.c_str(), 2,
                                  buttons,        nullptr};
    int pressed = 0;
    // A box that cannot be shown counts as No: nothing was agreed to.
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        if (box.cut)
            std::fprintf(stderr, "%s: answered No: no message box could be shown\n",
                         caption.c_str());
        else
            std::fprintf(stderr, "%s: %s (answered No: no message box could be shown)\n",
                         caption.c_str(), text.c_str());
        return false;
    }
    return pressed == 1;
}

} // namespace kk::platform
