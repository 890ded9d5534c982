// Any bytes given to the sample reader end in 16-bit mono samples at a
// positive rate, or in a message.
#include "kk/platform/wav_samples.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto wav = kk::platform::decodeMonoWav({data, size});
    if (wav ? wav->samples.empty() || wav->rate <= 0 : wav.error().empty())
        std::abort();
    return 0;
}
