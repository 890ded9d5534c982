// The game's nine sound effects, synthesised: mono, 16-bit, 44.1 kHz, each
// short and with a character of its own — a landing thud, a warning buzz, an
// explosion, a menu tick, a pop, a turning swish, a dropping whoosh, a
// level-up chime and the sparkle of a vanishing layer. Mono, because the game
// places most of them in space.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kk::assets {

inline constexpr int kSampleRate = 44100;

struct SoundFile {
    std::string name;           // file name inside dane/
    std::vector<float> samples; // -1..1
};

// In sound-number order: the game plays them by their index.
std::vector<SoundFile> synthesiseSounds();

// A RIFF/WAVE file of 16-bit PCM, one channel, kSampleRate.
std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples);

} // namespace kk::assets
