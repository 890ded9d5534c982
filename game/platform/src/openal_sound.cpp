#include "kk/platform/openal_sound.h"

#include "kk/platform/wav_samples.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace kk::platform {

namespace {

constexpr const char* kSampleFiles[] = {"klocopad2.wav", "bzium1.wav", "bum.wav",
                                        "wyb.wav",       "pop.wav",    "obrot.wav",
                                        "spusc.wav",     "etap.wav",   "znik3.wav"};
static_assert(std::size(kSampleFiles) == rules::kSoundCount);
constexpr int kMinRate = 100, kMaxRate = 705600;

std::string alcErrorText(ALCdevice* device) {
    const ALCenum error = alcGetError(device);
    const char* text = alcGetString(device, error);
    return text ? text : "unknown error";
}

AlBuffer makeBuffer(const std::vector<std::int16_t>& samples, int rate) {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), rate);
    return AlBuffer(buffer);
}

} // namespace

Expected<AlOutput, std::string> openOutput(SoundOutput output) {
    AlOutput opened;
    std::vector<ALCint> attributes;
    if (output == SoundOutput::Device) {
        opened.device.reset(alcOpenDevice(nullptr));
        if (!opened.device)
            return unexpected<std::string>("no sound output device could be opened");
    } else {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            return unexpected<std::string>("the sound library offers no loopback device");
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        opened.renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        opened.device.reset(open ? open(nullptr) : nullptr);
        if (!opened.device || !opened.renderSamples)
            return unexpected<std::string>("the loopback sound device could not be opened");
        attributes = {ALC_FORMAT_CHANNELS_SOFT,
                      ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,
                      ALC_FREQUENCY,
                      OpenAlSound::kMixRate,
                      ALC_HRTF_SOFT,
                      ALC_FALSE};
    }
    attributes.push_back(0);
    opened.context.reset(alcCreateContext(opened.device.get(), attributes.data()));
    if (!opened.context || !alcMakeContextCurrent(opened.context.get()))
        return unexpected("the sound device refused a context: " +
                          alcErrorText(opened.device.get()));
    // Placed sounds are panned by where they are in the picture, never made
    // quieter by distance: the listener stands back from the well by a
    // different length in every view, and a landing must sound as loud in
    // one as in another, and as loud as the menu's unplaced sounds.
    alDistanceModel(AL_NONE);
    return opened;
}

Expected<ChosenOutput, std::string> openChosenOutput(int soundOutput, const OutputOpener& open) {
    ChosenOutput chosen;
    if (soundOutput == 1) {
        auto device = open(SoundOutput::Device);
        if (device) {
            chosen.output = std::move(*device);
            return chosen;
        }
        chosen.deviceFailure = device.error();
    }
    auto loopback = open(SoundOutput::Loopback);
    if (!loopback)
        return unexpected(loopback.error());
    chosen.output = std::move(*loopback);
    return chosen;
}

namespace {

// One sample file as a slot: its buffers, forwards and backwards, in the
// current context.
Expected<TSampleSlot, std::string> loadSample(const std::string& path) {
    auto wav = loadMonoWav(path);
    if (!wav)
        return unexpected(wav.error());
    TSampleSlot slot;
    slot.rate = wav->rate;
    slot.forward = makeBuffer(wav->samples, wav->rate);
    std::reverse(wav->samples.begin(), wav->samples.end());
    slot.backward = makeBuffer(wav->samples, wav->rate);
    if (alGetError() != AL_NO_ERROR)
        return unexpected<std::string>("the sound library refused the samples");
    return slot;
}

// The whole start's work, or the message the player is shown when it fails.
// Runs on a thread of its own: it touches nothing but what it returns.
Expected<LoadedSound, std::string> loadSound(int soundOutput, const std::string& dataFolder) {
    auto chosen = openChosenOutput(soundOutput, openOutput);
    if (!chosen)
        return unexpected("Blad przy inicjalizacji dzwieku!\r\n" + chosen.error());
    LoadedSound loaded{std::move(*chosen), {}};
    for (const char* file : kSampleFiles) {
        auto slot = loadSample(dataFolder + file);
        if (!slot)
            return unexpected(std::string("Blad przy wczytywaniu dzieku ") + file + "\r\n" +
                              slot.error());
        loaded.samples.push_back(std::move(*slot));
    }
    return loaded;
}

} // namespace

OpenAlSound::OpenAlSound(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

// The members free their handles, sources first and the device last; a
// preparation still running is waited for by its future.
OpenAlSound::~OpenAlSound() = default;

void OpenAlSound::prepareInBackground(const TSettings& settings) {
    if (preparing_.valid() || output_.context)
        return;
    preparing_ = std::async(std::launch::async, loadSound, settings.soundOutput, dataFolder_);
}

bool OpenAlSound::fmodstart(const TSettings& settings, shell::MessageBoxes& messages) {
    auto loaded =
        preparing_.valid() ? preparing_.get() : loadSound(settings.soundOutput, dataFolder_);
    if (!loaded) {
        messages.show("Blad!", loaded.error(), shell::MessageIcon::None);
        return false;
    }
    output_ = std::move(loaded->chosen.output);
    deviceFailure_ = std::move(loaded->chosen.deviceFailure);
    sampleTable_ = std::move(loaded->samples);
    setEffectsVolume(static_cast<int>(settings.soundVolume) * 10);
    return true;
}

Expected<void, std::string> OpenAlSound::start(SoundOutput output) {
    auto opened = openOutput(output);
    if (!opened)
        return unexpected(opened.error());
    output_ = std::move(*opened);
    return {};
}

Expected<void, std::string> OpenAlSound::wczytaj_dzwiek(const std::string& name, int number,
                                                        bool /*hardware3D*/, float minDistance,
                                                        float maxDistance) {
    if (number < 0)
        return unexpected(std::string("no such sound number"));
    if (sampleTable_.size() < static_cast<std::size_t>(number) + 1)
        sampleTable_.resize(static_cast<std::size_t>(number) + 1);
    auto slot = loadSample(dataFolder_ + name);
    if (!slot)
        return unexpected(slot.error());
    sampleTable_[static_cast<std::size_t>(number)] = std::move(*slot);
    // Sounds are not attenuated by distance (see openOutput), so the
    // distances of the replaced library have nothing to set.
    (void)minDistance;
    (void)maxDistance;
    return {};
}

int OpenAlSound::acquireSource() {
    int oldest = -1;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        ALint state = 0;
        alGetSourcei(sources_[i].id.get(), AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING || state == AL_PAUSED)
            continue;
        if (oldest < 0 || sources_[i].started < sources_[static_cast<std::size_t>(oldest)].started)
            oldest = static_cast<int>(i);
    }
    if (oldest >= 0)
        return oldest;
    if (sources_.size() >= static_cast<std::size_t>(kMaxSources))
        return -1;
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR)
        return -1;
    alSourcei(id, AL_LOOPING, AL_FALSE);
    sources_.push_back({AlSource(id), 0});
    return static_cast<int>(sources_.size()) - 1;
}

void OpenAlSound::graj_dzwiek(int number, bool positioned, double x, double y, double z,
                              int frequency) {
    if (!output_.context || number < 0 || static_cast<std::size_t>(number) >= sampleTable_.size())
        return;
    TSampleSlot& slot = sampleTable_[static_cast<std::size_t>(number)];
    if (!slot.forward)
        return;
    slot.x = static_cast<float>(x);
    slot.y = static_cast<float>(y);
    slot.z = static_cast<float>(z);
    const int index = acquireSource();
    if (index < 0)
        return; // every source is still sounding; none is cut off
    Source& source = sources_[static_cast<std::size_t>(index)];
    source.started = ++plays_;
    slot.channel = index;

    const ALuint id = source.id.get();
    alSourceStop(id); // a finished source back to its initial state
    alSourcei(id, AL_BUFFER,
              static_cast<ALint>((frequency < 0 ? slot.backward : slot.forward).get()));
    // An unplaced sound sits on the listener: no panning, no attenuation.
    alSourcei(id, AL_SOURCE_RELATIVE, positioned ? AL_FALSE : AL_TRUE);
    if (positioned)
        alSource3f(id, AL_POSITION, slot.x, slot.y, slot.z);
    else
        alSource3f(id, AL_POSITION, 0, 0, 0);
    alSource3f(id, AL_VELOCITY, 0, 0, 0);
    float pitch = 1;
    if (frequency != 0) {
        const int rate = std::clamp(std::abs(frequency), kMinRate, kMaxRate);
        pitch = static_cast<float>(rate) / static_cast<float>(slot.rate);
    }
    alSourcef(id, AL_PITCH, pitch);
    alSourcePlay(id);
}

void OpenAlSound::setEffectsVolume(int volume) {
    if (!output_.context)
        return;
    alListenerf(AL_GAIN, static_cast<float>(std::clamp(volume, 0, 255)) / 255.0f);
}

void OpenAlSound::setListener(const presentation::ListenerValues& listener) {
    if (!output_.context)
        return;
    alListener3f(AL_POSITION, listener.position[0], listener.position[1], listener.position[2]);
    alListener3f(AL_VELOCITY, listener.velocity[0], listener.velocity[1], listener.velocity[2]);
    const auto& f = listener.forward;
    const auto& u = listener.top;
    // A degenerate orientation (no forward, or forward along the top) has no
    // left and right; keep the previous one rather than feed the mixer NaNs.
    const float cx = f[1] * u[2] - f[2] * u[1], cy = f[2] * u[0] - f[0] * u[2],
                cz = f[0] * u[1] - f[1] * u[0];
    if (cx * cx + cy * cy + cz * cz < 1e-12f)
        return;
    const float orientation[6] = {f[0], f[1], f[2], u[0], u[1], u[2]};
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlSound::update() {
    // The device plays in its own thread; the loopback device advances only
    // when rendered, so it is rendered one tick at a time and thrown away.
    if (!loopback())
        return;
    scratch_.resize(static_cast<std::size_t>(kMixRate / 60) * 2);
    output_.renderSamples(output_.device.get(), scratch_.data(), kMixRate / 60);
}

std::vector<float> OpenAlSound::render(int frames) {
    std::vector<float> out;
    if (!loopback() || frames <= 0)
        return out;
    out.resize(static_cast<std::size_t>(frames) * 2);
    output_.renderSamples(output_.device.get(), out.data(), frames);
    return out;
}

int OpenAlSound::playingSources() const {
    int playing = 0;
    for (const Source& s : sources_) {
        ALint state = 0;
        alGetSourcei(s.id.get(), AL_SOURCE_STATE, &state);
        playing += state == AL_PLAYING ? 1 : 0;
    }
    return playing;
}

} // namespace kk::platform
