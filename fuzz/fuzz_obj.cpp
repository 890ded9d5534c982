// Any text given to the model reader ends in a model or an error, and group
// lookup works on whatever came out.
#include "kk/presentation/obj_model.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto model = kk::presentation::ParseOBJ(text, 1.0, "fuzz.obj");
    if (model)
        kk::presentation::FindGroup(*model, "a");
    return 0;
}
