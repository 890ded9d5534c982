#include "kk/platform/wav_samples.h"

#include "kk/safe_file.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace kk::platform {

Expected<MonoSamples, std::string> decodeMonoWav(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return unexpected(std::string("the file is empty or too large"));
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &data, &length))
        return unexpected(std::string(SDL_GetError()));
    if (length == 0) {
        SDL_FreeWAV(data);
        return unexpected(std::string("the file holds no samples"));
    }
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, spec.freq) <
        0) {
        std::string error = SDL_GetError();
        SDL_FreeWAV(data);
        return unexpected(std::move(error));
    }
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return unexpected(std::string(SDL_GetError()));
    const std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    MonoSamples out;
    out.rate = spec.freq;
    out.samples.resize(converted / 2);
    std::memcpy(out.samples.data(), buffer.data(), out.samples.size() * 2);
    if (out.samples.empty())
        return unexpected(std::string("the file holds no samples"));
    return out;
}

Expected<MonoSamples, std::string> loadMonoWav(const std::string& path) {
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return unexpected("cannot read " + path);
    return decodeMonoWav(*bytes);
}

} // namespace kk::platform
