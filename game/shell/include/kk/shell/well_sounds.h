// The sounds of the whole well on their way to the sound device. The rules ask
// for a special event's warning, a new level and full layers at the scene's
// origin, the well's corner, which in the first view lies left of the picture
// and would sound from the left. WellSounds places those three (when asked for
// placed) at the middle of the followed well, so they sound from the middle of
// the picture; every other request and call passes through as it is. It sits
// between the program's recorder and the device, so what the rules asked for
// (and what the session and replay runners note) stays as asked, and no game
// state depends on it.
#pragma once

#include "kk/rules/game.h"
#include "kk/shell/ports.h"

namespace kk::shell {

class WellSounds final : public SoundSystem {
public:
    explicit WellSounds(SoundSystem& output) : output_(output) {}

    // The well whose middle the sounds come from; until then none is moved.
    void follow(const rules::TWell& well) { well_ = &well; }

    void play(int number, bool positioned, double x, double y, double z, int frequency) override;
    void setEffectsVolume(int volume) override { output_.setEffectsVolume(volume); }
    void setListener(const presentation::ListenerValues& listener) override {
        output_.setListener(listener);
    }
    void update() override { output_.update(); }

private:
    SoundSystem& output_;
    const rules::TWell* well_ = nullptr;
};

} // namespace kk::shell
