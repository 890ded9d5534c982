// The ports of a program run without a window: message boxes written to a
// text (questions answered No), a fixed clock seed and a sound that goes
// nowhere. The session runner and the replay check run the game's tick on them.
#pragma once

#include "kk/shell/ports.h"

#include <cstdint>
#include <string>

namespace kk::session {

// Every message box goes to stderr; questions are answered No.
class StderrMessages final : public shell::MessageBoxes {
public:
    explicit StderrMessages(std::string& err) : err_(err) {}
    void show(const std::string& caption, const std::string& text, shell::MessageIcon) override {
        err_ += caption + ": " + text + "\n";
    }
    bool askYesNo(const std::string& caption, const std::string& text,
                  shell::MessageIcon icon) override {
        show(caption, text, icon);
        return false;
    }

private:
    std::string& err_;
};

class FixedHost final : public shell::ProgramHost {
public:
    explicit FixedHost(std::uint64_t seed) : seed_(seed) {}
    std::uint64_t clockSeed() override { return seed_; }

private:
    std::uint64_t seed_;
};

// Sound goes nowhere; the recorder in front of it notes every play.
class SilentSound final : public shell::SoundSystem {
public:
    void play(int, bool, double, double, double, int) override {}
    void setEffectsVolume(int) override {}
    void setListener(const presentation::ListenerValues&) override {}
    void update() override {}
};

} // namespace kk::session
