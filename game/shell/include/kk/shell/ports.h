// What the game program's shell needs from the platform, as small interfaces
// the program implements with SDL2 and OpenAL and tests and the headless
// session runner implement with fakes and recorders.
#pragma once

#include "kk/presentation/camera.h"
#include "kk/rules/ports.h"

#include <cstdint>
#include <string>

namespace kk::shell {

// The sound effects: play (from the rules' SoundPlayer), the master effects
// volume, the 3-D listener and the per-tick update.
class SoundSystem : public rules::SoundPlayer {
public:
    // 0..250 (soundVolume x 10).
    virtual void setEffectsVolume(int volume) = 0;
    virtual void setListener(const presentation::ListenerValues& listener) = 0;
    // Last step of every tick.
    virtual void update() = 0;
};

enum class MessageIcon { None, Error, Warning };

// Message boxes. Texts and captions are UTF-8.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void show(const std::string& caption, const std::string& text, MessageIcon icon) = 0;
    // A Yes/No question; true for Yes.
    virtual bool askYesNo(const std::string& caption, const std::string& text,
                          MessageIcon icon) = 0;
};

// The rest of the program around the shell.
class ProgramHost {
public:
    virtual ~ProgramHost() = default;
    // A value to seed the random generator from (the clock in the program; a
    // fixed number in the session runner).
    virtual std::uint64_t clockSeed() = 0;
};

struct ShellPorts {
    SoundSystem& sound;
    MessageBoxes& messages;
    ProgramHost& host;
};

} // namespace kk::shell
