// Any bytes given to the game's block set reader end in a set or an error, and a set
// the game accepts is safe to mark, fit and copy.
#include "kk/block.h"
#include "kk/block_set_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    auto records = kk::decodeBlockSetFile(bytes);
    if (!records)
        return 0;
    auto built = kk::buildBlockSet(*records);
    if (!built)
        return 0;
    for (kk::Tkloc& block : built->blockSet) {
        kk::markBlockEdges(block);
        kk::Tkloc copy;
        kk::copyBlock(block, copy);
    }
    kk::blockSetFitsWell(built->blockSet, 5, 5);
    for (std::int32_t index : built->blockBag)
        if (index < 0 || static_cast<std::size_t>(index) >= built->blockSet.size())
            std::abort();
    return 0;
}
