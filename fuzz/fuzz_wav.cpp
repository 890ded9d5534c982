// Any bytes given to the sample reader end in 16-bit mono samples at a
// positive rate, or in a message.
#include "kk/platform/wav_samples.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto wav = kk::platform::decodeMonoWav({data, size}, error);
    if (wav ? wav->samples.empty() || wav->rate <= 0 : error.empty())
        std::abort();
    return 0;
}
