#include "kk/platform/wav_samples.h"

#include "kk/safe_file.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace kk::platform {

namespace {

std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                      bytes[at + 3] << 24);
}

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void appendChunk(std::vector<std::uint8_t>& out, const char* id,
                 std::span<const std::uint8_t> body) {
    out.insert(out.end(), id, id + 4);
    appendU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 != 0)
        out.push_back(0);
}

bool hasId(std::span<const std::uint8_t> bytes, std::size_t at, const char* id) {
    return std::memcmp(bytes.data() + at, id, 4) == 0;
}

// SDL allocates whatever length a chunk declares before it reads the chunk,
// so a few bytes declaring gigabytes would cost gigabytes. It is handed a
// copy instead whose every declared length is true: the first format chunk
// and, after it, the samples of the first data chunk that are really in the
// file (a file cut short keeps what it has). Every other chunk carries nothing
// a sample needs and is left out.
Expected<std::vector<std::uint8_t>, std::string>
withTrueLengths(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !hasId(bytes, 0, "RIFF") || !hasId(bytes, 8, "WAVE"))
        return unexpected(std::string("not a RIFF WAVE file"));
    std::span<const std::uint8_t> format;
    bool haveFormat = false;
    for (std::size_t at = 12; bytes.size() - at >= 8;) {
        const std::size_t length = readU32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t present = bytes.size() - body;
        if (hasId(bytes, at, "fmt ") && !haveFormat) {
            if (length > present)
                return unexpected(std::string("the format chunk runs past the end of the file"));
            format = bytes.subspan(body, length);
            haveFormat = true;
        } else if (hasId(bytes, at, "data") && haveFormat) {
            // The header's length is set once the chunks are in.
            std::vector<std::uint8_t> out{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
            out.reserve(12 + 8 + format.size() + 1 + 8 + std::min(length, present) + 1);
            appendChunk(out, "fmt ", format);
            appendChunk(out, "data", bytes.subspan(body, std::min(length, present)));
            const auto riffLength = static_cast<std::uint32_t>(out.size() - 8);
            for (int i = 0; i < 4; ++i)
                out[4 + i] = static_cast<std::uint8_t>(riffLength >> (8 * i));
            return out;
        }
        // Chunks are padded to an even length.
        const std::size_t next = length + length % 2;
        if (next >= present)
            break;
        at = body + next;
    }
    return unexpected(
        std::string(haveFormat ? "the file has no data chunk" : "the file has no format chunk"));
}

} // namespace

Expected<MonoSamples, std::string> decodeMonoWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return unexpected(std::string("the file is too large"));
    const auto file = withTrueLengths(bytes);
    if (!file)
        return unexpected(file.error());
    SDL_RWops* stream = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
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
    // A data chunk shorter than one frame leaves no whole sample.
    if (converted < 2)
        return unexpected(std::string("the file holds no samples"));
    MonoSamples out;
    out.rate = spec.freq;
    out.samples.resize(converted / 2);
    std::memcpy(out.samples.data(), buffer.data(), out.samples.size() * 2);
    return out;
}

Expected<MonoSamples, std::string> loadMonoWav(const std::string& path) {
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return unexpected("cannot read " + path);
    return decodeMonoWav(*bytes);
}

} // namespace kk::platform
