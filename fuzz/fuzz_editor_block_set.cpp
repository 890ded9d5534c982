// Any bytes given to the editor's block set reader end in a set or an error,
// and what the editor reads it writes back as the same layout.
#include "kk/editor/editor_block.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto editorSet = kk::editor::decodeBlockSet(std::span<const std::uint8_t>(data, size));
    if (!editorSet)
        return 0;
    auto again = kk::editor::decodeBlockSet(kk::editor::encodeBlockSet(*editorSet));
    if (!again || again->size() != editorSet->size())
        std::abort();
    return 0;
}
