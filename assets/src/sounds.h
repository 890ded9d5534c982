// The game's nine sound effects, synthesised: mono, 16-bit, each
// short and with a character of its own — a landing thud, a warning buzz, an
// explosion, a menu tick, a pop, a turning swish, a dropping whoosh, a
// level-up chime and the sparkle of a vanishing layer. Mono, because the game
// places most of them in space.
//
// Most are recorded at 44.1 kHz. Two are always or sometimes played at a rate
// of the game's choosing, so they are recorded for it: the landing thud plays
// at about 12 to 27 kHz (and backwards up to 100 kHz on low levels), so it is
// recorded at 22.05 kHz with its energy at a few hundred hertz, where it stays
// audible however it is pitched; the level chime is also played at 32 kHz for
// the empty-well bonus, so it is recorded at 32 kHz and sounds the same both
// ways. The explosion is the loudest of all, louder than the thud.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kk::assets {

inline constexpr int kSampleRate = 44100;

struct SoundFile {
    std::string name;           // file name inside dane/
    std::vector<float> samples; // -1..1
    int rate = kSampleRate;     // samples per second
};

// In sound-number order: the game plays them by their index.
std::vector<SoundFile> synthesiseSounds();

// A RIFF/WAVE file of 16-bit PCM, one channel, at `rate`.
std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int rate = kSampleRate);

} // namespace kk::assets
