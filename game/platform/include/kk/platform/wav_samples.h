// Reading a sound sample: any WAV file SDL reads (PCM of any width, float,
// ADPCM), turned into 16-bit mono at the file's own rate, since only mono
// sources are placed in space. Any bytes end in samples or a message, and no
// file costs more memory than a small multiple of its own size, whatever
// lengths its chunks declare.
#pragma once

#include "kk/expected.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kk::platform {

struct MonoSamples {
    std::vector<std::int16_t> samples;
    int rate = 0;
};

// From the bytes of a file, or why they are no sample.
Expected<MonoSamples, std::string> decodeMonoWav(std::span<const std::uint8_t> bytes);

// From a regular file of at most the data files' size cap (a FIFO or a device
// under a sample's name is refused, not waited on).
Expected<MonoSamples, std::string> loadMonoWav(const std::string& path);

} // namespace kk::platform
