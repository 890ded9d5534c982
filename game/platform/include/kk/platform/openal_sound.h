// The game's sound effects on OpenAL Soft: the start of the sound system
// (fmodstart), the sample table (wczytaj_dzwiek) and the one play operation
// (graj_dzwiek), the effects volume, the 3-D listener and the per-tick update.
//
// soundOutput 1 plays on the default output device. soundOutput 0 ("no sound")
// opens a loopback device instead, of which every update renders 1/60 s and
// throws it away: every play request still runs and sources advance and
// finish as in real time, but nothing is heard. Tests render that device
// themselves to measure what would be heard. A machine without a sound
// device (or server) is no reason to stop the game: when the default device
// cannot be opened the loopback device takes its place, and deviceFailure()
// says why, for the program to tell the player. Only a loopback device that
// cannot open either fails the start.
//
// Every play starts a new source from a small pool, reusing the source that
// finished longest ago; a sound in play is never cut off (with all sources
// busy the new sound is dropped). Positions are in the units the game gives
// them (twice the scene's), as is the listener's; a placed sound is panned by
// its direction from the listener and never attenuated by distance. A
// non-zero frequency f sets the pitch to |f| / the sample's own rate, |f|
// clamped to 100..705600 Hz; a negative f plays the sample backwards.
// Samples of any format SDL_LoadWAV reads are accepted and kept as 16-bit
// mono, since only mono sources are placed in space.
#pragma once

#include "kk/expected.h"
#include "kk/platform/openal_handles.h"
#include "kk/settings.h"
#include "kk/shell/ports.h"

#include <AL/alext.h>

#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace kk::platform {

struct TSampleSlot {
    AlBuffer forward;          // none = not loaded
    AlBuffer backward;         // the same samples reversed
    int rate = 0;              // the sample's own rate in Hz
    int channel = -1;          // the pool index of the last play
    float x = 0, y = 0, z = 0; // the last position
};

enum class SoundOutput { Device, Loopback };

// An open output: the device and its context (current once opened); the
// loopback device also has the function that renders it.
struct AlOutput {
    AlcDevice device;
    AlcContext context;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr; // loopback only
};

// The output a soundOutput setting plays on. deviceFailure is set when the
// default device was chosen but could not be opened, and the loopback device
// plays in its place.
struct ChosenOutput {
    AlOutput output;
    std::optional<std::string> deviceFailure;
};

// Opens one kind of output; our error text on failure.
using OutputOpener = std::function<Expected<AlOutput, std::string>(SoundOutput)>;

// The default device for soundOutput 1, the loopback device otherwise, and
// the loopback device when the default one cannot be opened. An error (the
// loopback's reason) only when the loopback device cannot be opened.
Expected<ChosenOutput, std::string> openChosenOutput(int soundOutput, const OutputOpener& open);

// The real opener of openChosenOutput: OpenAL Soft's default device, or its
// loopback device; either gets a current context.
Expected<AlOutput, std::string> openOutput(SoundOutput output);

// What the start loads, whole: the open output and the nine samples.
struct LoadedSound {
    ChosenOutput chosen;
    std::vector<TSampleSlot> samples;
};

class OpenAlSound final : public shell::SoundSystem {
public:
    static constexpr int kMaxSources = 32;
    static constexpr int kMixRate = 44100;

    // dataFolder holds the samples ("dane/" in the program folder).
    explicit OpenAlSound(std::string dataFolder = "dane/");
    ~OpenAlSound() override;
    OpenAlSound(const OpenAlSound&) = delete;
    OpenAlSound& operator=(const OpenAlSound&) = delete;

    // Starts the sound system for settings.soundOutput, loads the nine samples
    // and sets the effects volume. A failure shows its message box and returns
    // false; the program then ends.
    bool fmodstart(const TSettings& settings, shell::MessageBoxes& messages);
    // After fmodstart: why the chosen sound device could not be opened, when
    // the game plays silently in its place. The settings are left as they are.
    const std::optional<std::string>& deviceFailure() const { return deviceFailure_; }

    // Opens the device and reads the samples on a thread of their own while
    // the program makes its window; fmodstart then takes the loaded sound (or
    // the failure) and reports it at its own place in the start-up, as if it
    // had done the work itself. The thread works on nothing of this object:
    // the sound is handed over whole, so no half-loaded state is ever seen.
    void prepareInBackground(const TSettings& settings);

    // The steps of fmodstart, for tests that make a sound system bit by bit;
    // each returns our error text on failure. Not mixed with fmodstart.
    Expected<void, std::string> start(SoundOutput output);
    Expected<void, std::string> wczytaj_dzwiek(const std::string& name, int number, bool hardware3D,
                                               float minDistance, float maxDistance);
    void graj_dzwiek(int number, bool positioned, double x, double y, double z, int frequency);

    void play(int number, bool positioned, double x, double y, double z, int frequency) override {
        graj_dzwiek(number, positioned, x, y, z, frequency);
    }
    void setEffectsVolume(int volume) override;
    void setListener(const presentation::ListenerValues& listener) override;
    void update() override;

    // Loopback only: renders `frames` stereo frames (left, right interleaved).
    std::vector<float> render(int frames);
    // Sources playing right now.
    int playingSources() const;
    const std::vector<TSampleSlot>& sampleTable() const { return sampleTable_; }

private:
    struct Source {
        AlSource id;
        std::uint64_t started = 0;
    };
    int acquireSource();
    bool loopback() const { return output_.renderSamples != nullptr; }

    std::string dataFolder_;
    // Declared in the order they are made, so each goes before what it needs.
    AlOutput output_;
    std::optional<std::string> deviceFailure_;
    std::vector<TSampleSlot> sampleTable_;
    std::vector<Source> sources_;
    std::uint64_t plays_ = 0;
    std::vector<float> scratch_;

    // The loaded sound, or the message that tells why it could not be had.
    std::future<Expected<LoadedSound, std::string>> preparing_;
};

} // namespace kk::platform
