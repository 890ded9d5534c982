/*
 * Turns a WAV file into 16-bit mono samples at the file's own rate. loadMonoWav reads the file and
 * hands its bytes to decodeMonoWav, which lets SDL parse and convert them. On failure both return
 * nothing and put the reason in error; on success error is left as it was.
 */
#include "kk/platform/wav_samples.h"

#include "kk/safe_file.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace kk::platform {

std::optional<MonoSamples> decodeMonoWav(std::span<const std::uint8_t> bytes, std::string& error) {
    // SDL takes the size as an int, so a larger one must be turned away before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = "the file is empty or too large";
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream whether or not loading succeeds, so it must not be closed
    // again here.
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &data, &length)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    if (length == 0) {
        SDL_FreeWAV(data);
        error = "the file holds no samples";
        return std::nullopt;
    }
    SDL_AudioCVT cvt{};
    // The rate is the same on both sides, so the conversion touches just the sample format and the
    // channel count.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, spec.freq) <
        0) {
        error = SDL_GetError();
        SDL_FreeWAV(data);
        return std::nullopt;
    }
    // SDL converts in place and may need more room on the way: 100 bytes of 8-bit mono grow to
    // 200, so the buffer is length times len_mult.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // len_cvt is set by the conversion; without one the loaded length still holds.
    const std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    MonoSamples out;
    out.rate = spec.freq;
    // Two bytes make a sample, and an odd last byte is dropped.
    out.samples.resize(converted / 2);
    std::memcpy(out.samples.data(), buffer.data(), out.samples.size() * 2);
    if (out.samples.empty()) {
        error = "the file holds no samples";
        return std::nullopt;
    }
    return out;
}

std::optional<MonoSamples> loadMonoWav(const std::string& path, std::string& error) {
    const auto bytes = readWholeFile(path);
    if (!bytes) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    return decodeMonoWav(*bytes, error);
}

} // namespace kk::platform
