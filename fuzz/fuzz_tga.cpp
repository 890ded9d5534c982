// Any bytes given to the picture reader end in an image whose pixel buffer
// matches its size, or in an error.
#include "kk/presentation/tga_image.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto image = kk::presentation::DecodeTGA(std::span<const std::uint8_t>(data, size));
    if (image) {
        const std::size_t expected = static_cast<std::size_t>(image->width) *
                                     static_cast<std::size_t>(image->height) *
                                     image->bytesPerPixel();
        if (image->data.size() != expected)
            std::abort();
    }
    return 0;
}
