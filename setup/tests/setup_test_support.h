// Fixtures shared by gamesetup's window tests: a display that reports the
// modes a test gives it, message boxes that record (and answer questions) instead of blocking, and
// a temporary program folder with helpers to put bytes into the configuration file and read them
// back.
#pragma once

#include "config_window.h"
#include "kk/config_file.h"

#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace kk::setup::test {

class FakeModes : public DisplayModeSource {
public:
    std::vector<TDisplayMode> modes;
    std::optional<TDisplayMode> desktop;
    std::vector<TDisplayMode> reportedModes() override { return modes; }
    std::optional<TDisplayMode> desktopMode() override { return desktop; }
};

class RecordingMessages : public MessageBoxes {
public:
    struct Shown {
        QString caption;
        QString text;
    };
    std::vector<Shown> shown;
    std::vector<Shown> asked;
    bool answerYes = false;
    void showError(QWidget*, const QString& caption, const QString& text) override {
        shown.push_back({caption, text});
    }
    bool askYesNo(QWidget*, const QString& caption, const QString& text) override {
        asked.push_back({caption, text});
        return answerYes;
    }
};

using Bytes = std::vector<std::uint8_t>;

inline std::optional<Bytes> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A program folder of its own, a display with a few modes (the default
// 800 x 600 x 32 x 75 among them, not first) and the window over them.
struct SetupFixture {
    QTemporaryDir folder;
    FakeModes modes;
    RecordingMessages messages;
    std::filesystem::path configPath =
        std::filesystem::path(folder.path().toStdString()) / kConfigFileName;

    SetupFixture() {
        modes.modes = {
            {800, 600, 32, 75}, {1024, 768, 32, 60}, {640, 480, 8, 60}, {1280, 1024, 32, 60}};
    }

    std::unique_ptr<TForm1> open() {
        auto window = std::make_unique<TForm1>(modes, messages, configPath);
        window->show();
        return window;
    }
};

} // namespace kk::setup::test
