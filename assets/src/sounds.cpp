#include "sounds.h"

#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kk::assets {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(kSampleRate);

// The two rates of the samples the game pitches itself (see the header).
constexpr float kThudRate = 22050;
constexpr float kChimeRate = 32000;

std::vector<float> silence(float seconds, float rate = kRate) {
    return std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f);
}

float timeOf(std::size_t i, float rate = kRate) {
    return static_cast<float>(i) / rate;
}

// A band-pass filter (constant peak gain) whose centre may move every sample.
class BandPass {
public:
    explicit BandPass(float rate = kRate) : rate_(rate) {}
    float process(float x, float centre, float q) {
        const float w = 2 * kPi * std::clamp(centre, 20.0f, rate_ * 0.45f) / rate_;
        const float alpha = std::sin(w) / (2 * q);
        const float a0 = 1 + alpha;
        const float b0 = alpha / a0, b2 = -alpha / a0;
        const float a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
        const float y = b0 * x + b2 * x2_ - a1 * y1_ - a2 * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float rate_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A one-pole low-pass with a moving cut-off.
class LowPass {
public:
    explicit LowPass(float rate = kRate) : rate_(rate) {}
    float process(float x, float cutoff) {
        const float k = 1 - std::exp(-2 * kPi * cutoff / rate_);
        y_ += k * (x - y_);
        return y_;
    }

private:
    float rate_;
    float y_ = 0;
};

class Noise {
public:
    explicit Noise(std::uint32_t seed) : rng_(seed) {}
    float next() { return rng_.uniform() * 2 - 1; }

private:
    Random rng_;
};

// Softens both ends, so no sample clicks, then scales the sample to its
// peak. The peaks set the balance of the game's sounds: the landing, the
// clear, the explosion and the level fanfare carry the game near full scale;
// the turn, the drop, the pop and the warning sit below them; the menu tick,
// heard at every pause and game start, is the quietest of all.
std::vector<float> finished(std::vector<float> s, float peak, float rate = kRate) {
    const std::size_t fadeIn = static_cast<std::size_t>(0.002f * rate);
    const std::size_t fadeOut = static_cast<std::size_t>(0.01f * rate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i < fadeIn)
            s[i] *= static_cast<float>(i) / fadeIn;
        if (s.size() - i <= fadeOut)
            s[i] *= static_cast<float>(s.size() - i - 1) / fadeOut;
    }
    float top = 0;
    for (float v : s)
        top = std::max(top, std::abs(v));
    const float gain = top > 0 ? peak / top : 0;
    for (float& v : s)
        v *= gain;
    return s;
}

constexpr float kCarrying = 0.9f; // landing, clear, explosion, level fanfare
constexpr float kMenuTick = 0.3f;

// Block lands: a wooden knock on a short falling tone. The game plays it at
// half to 1.2 times its rate, so its body sits at a few hundred hertz, not in
// a bass that the slower rates would push out of hearing.
std::vector<float> thud() {
    const float rate = kThudRate;
    auto s = silence(0.3f, rate);
    Noise noise(11);
    BandPass knock(rate), knock2(rate);
    LowPass click(rate);
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i, rate);
        phase += 2 * kPi * (230 + 260 * std::exp(-t * 30)) / rate;
        const float body = (std::sin(phase) + 0.3f * std::sin(2 * phase)) * std::exp(-t * 12);
        const float n = noise.next();
        const float wood = (knock.process(n, 620, 7) * 2.4f + knock2.process(n, 1150, 9) * 1.2f) *
                           std::exp(-t * 42);
        const float tap = click.process(n, 3000) * std::exp(-t * 260) * 0.6f;
        s[i] = 1.3f * body + wood + tap;
    }
    return finished(s, kCarrying, rate);
}

// A saw wave of frequency f built from its harmonics below `ceiling` only,
// the upper ones rolled off: a buzz without the hiss of aliased partials
// that a naive saw folds back into the treble.
float softSaw(float phase, float f, float ceiling) {
    float v = 0;
    for (int k = 1; k * f < ceiling; ++k)
        v += std::sin(k * phase) / std::pow(static_cast<float>(k), 1.4f);
    return v;
}

// Warning: two pulses of a low, throbbing buzz of two detuned voices.
std::vector<float> buzz() {
    auto s = silence(0.68f);
    float p1 = 0, p2 = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        const float vibrato = 1 + 0.015f * std::sin(2 * kPi * 6 * t);
        p1 += 2 * kPi * 178 * vibrato / kRate;
        p2 += 2 * kPi * 180.5f * vibrato / kRate;
        const float tone = softSaw(p1, 178, 2400) + softSaw(p2, 180.5f, 2400);
        const float throb = 0.75f + 0.25f * std::sin(2 * kPi * 22 * t);
        auto gate = [&](float start, float end) {
            return smoothstep(start, start + 0.02f, t) * (1 - smoothstep(end - 0.05f, end, t));
        };
        const float env = gate(0.0f, 0.29f) + gate(0.36f, 0.66f);
        s[i] = tone * throb * env;
    }
    return finished(s, 0.5f);
}

// Explosion: a burst of noise that darkens as it dies, a deep thump, and
// crackles: short grains of band-passed noise with smooth edges (a step in
// the signal would click), fewer and fainter as the blast dies away, none
// in the tail, which fades out smoothly.
std::vector<float> explosion() {
    const float seconds = 1.4f;
    auto s = silence(seconds);
    Noise noise(23), grainNoise(27);
    Random crackles(29);
    LowPass roar, roar2;
    BandPass grainBand;
    float phase = 0;
    float grainStart = -1, grainLength = 0, grainLevel = 0, grainCentre = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        const float cutoff = 300 + 5500 * std::exp(-t * 5);
        const float rumble = roar2.process(roar.process(noise.next(), cutoff), cutoff);
        const float attack = smoothstep(0, 0.006f, t);
        phase += 2 * kPi * (32 + 45 * std::exp(-t * 9)) / kRate;
        const float thump = std::sin(phase) * std::exp(-t * 5.5f);
        if (t - grainStart > grainLength && t < 0.6f &&
            crackles.uniform() < 0.004f * std::exp(-t * 4)) {
            grainStart = t;
            grainLength = crackles.range(0.006f, 0.018f);
            grainLevel = crackles.range(0.4f, 1.0f) * std::exp(-t * 3);
            grainCentre = crackles.range(1200, 3500);
        }
        float crackle = 0;
        const float g = (t - grainStart) / grainLength;
        const float band = grainBand.process(grainNoise.next(), grainCentre, 3);
        if (grainStart >= 0 && g < 1)
            crackle = band * grainLevel * std::sin(kPi * g) * std::sin(kPi * g);
        const float tail = 1 - smoothstep(seconds - 0.35f, seconds, t);
        // Driven into a soft limit: the blast stays loud for longer than its
        // first peak, the loudest sound of the game.
        const float blast = rumble * 2.5f * std::exp(-t * 3.2f) + thump * 0.9f + crackle * 1.2f;
        s[i] = attack * tail * std::tanh(1.5f * blast);
    }
    return finished(s, 0.95f);
}

// Menu tick: a short, soft blip; it plays at every step through a menu, so it
// stays out of the way.
std::vector<float> tick() {
    auto s = silence(0.035f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        s[i] = (std::sin(2 * kPi * 1320 * t) + 0.15f * std::sin(2 * kPi * 2640 * t)) *
               smoothstep(0, 0.002f, t) * std::exp(-t * 140);
    }
    return finished(s, kMenuTick);
}

// Pop: a quick upward sweep, like a bubble bursting.
std::vector<float> pop() {
    auto s = silence(0.12f);
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        phase += 2 * kPi * (280 + 900 * smoothstep(0, 0.045f, t)) / kRate;
        s[i] = std::sin(phase) * smoothstep(0, 0.003f, t) * std::exp(-t * 40);
    }
    return finished(s, 0.6f);
}

// Noise through a sweeping band-pass under a smooth swell: swish and whoosh.
std::vector<float> sweep(float seconds, float from, float to, float q, std::uint32_t seed,
                         float peakAt) {
    auto s = silence(seconds);
    Noise noise(seed);
    BandPass band;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float x = timeOf(i) / seconds;
        const float centre = from * std::pow(to / from, x);
        const float env = x < peakAt
                              ? std::sin(x / peakAt * kPi / 2)
                              : std::pow(std::cos((x - peakAt) / (1 - peakAt) * kPi / 2), 2.0f);
        s[i] = band.process(noise.next(), centre, q) * env;
    }
    return s;
}

std::vector<float> swish() {
    return finished(sweep(0.18f, 700, 3200, 2.5f, 31, 0.5f), 0.5f);
}

std::vector<float> whoosh() {
    auto s = sweep(0.42f, 2600, 350, 1.8f, 37, 0.25f);
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        phase += 2 * kPi * (190 - 110 * t / 0.42f) / kRate;
        s[i] += 0.15f * std::sin(phase) * std::sin(kPi * t / 0.42f);
    }
    return finished(s, 0.55f);
}

// A bell-like note: a few slightly stretched partials, the high ones dying first.
float bell(float t, float f) {
    if (t < 0)
        return 0;
    const float attack = smoothstep(0, 0.004f, t);
    return attack * (std::sin(2 * kPi * f * t) * std::exp(-t * 3.2f) +
                     0.35f * std::sin(2 * kPi * f * 2.01f * t) * std::exp(-t * 5) +
                     0.12f * std::sin(2 * kPi * f * 3.03f * t) * std::exp(-t * 8));
}

// Level up: a rising major arpeggio ending on the octave.
std::vector<float> chime() {
    auto s = silence(1.3f, kChimeRate);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i, kChimeRate);
        float v = 0;
        for (int n = 0; n < 4; ++n)
            v += bell(t - 0.085f * n, notes[n]) * (n == 3 ? 1.2f : 1.0f);
        s[i] = v;
    }
    return finished(s, kCarrying, kChimeRate);
}

// Layers vanish: a shower of high glassy pings over a rising shimmer.
std::vector<float> sparkle() {
    auto s = silence(0.9f);
    Random rng(41);
    struct Ping {
        float start, freq, level;
    };
    std::vector<Ping> pings;
    for (int k = 0; k < 30; ++k)
        pings.push_back({rng.range(0, 0.6f), rng.range(2000, 5200), rng.range(0.3f, 1.0f)});
    auto shimmer = sweep(0.9f, 1500, 7000, 4, 43, 0.4f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        float v = shimmer[i] * 0.9f;
        for (const Ping& p : pings) {
            const float dt = t - p.start;
            if (dt >= 0)
                v += p.level * std::sin(2 * kPi * p.freq * dt) * std::exp(-dt * 22) *
                     smoothstep(0, 0.002f, dt);
        }
        s[i] = v;
    }
    return finished(s, kCarrying);
}

} // namespace

std::vector<SoundFile> synthesiseSounds() {
    return {
        {"klocopad2.wav", thud(), static_cast<int>(kThudRate)},
        {"bzium1.wav", buzz()},
        {"bum.wav", explosion()},
        {"wyb.wav", tick()},
        {"pop.wav", pop()},
        {"obrot.wav", swish()},
        {"spusc.wav", whoosh()},
        {"etap.wav", chime(), static_cast<int>(kChimeRate)},
        {"znik3.wav", sparkle()},
    };
}

std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int rate) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // one channel
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float v : samples) {
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return out;
}

} // namespace kk::assets
