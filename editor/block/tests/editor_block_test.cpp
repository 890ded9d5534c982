/*
 * Checks the editor's reading and writing of block sets: what is written can be read back
 * unchanged, and only blocks that do not fit the editor's box are refused. Expected bytes are
 * spelled out once by hand; the other inputs are built with encodeBlockSetFile(), which does not
 * apply the editor's limits and so can produce sets that decodeBlockSet() must refuse.
 */
#include "kk/editor/editor_block.h"

#include <gtest/gtest.h>

namespace kk::editor {
namespace {

// One block of 2 x 1 x 1, chance 3, both cells filled.
const std::vector<std::uint8_t> kTwoCubeSet = {1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0,
                                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 1};

// A block with its centre at (0, 0, 0) and all sx * sy * sz cells set to the same byte; passing 0
// as the cell gives a block without a cube.
BlockRecord record(int sx, int sy, int sz, int chance, std::uint8_t cell = 1) {
    return {
        sx, sy, sz,     0,
        0,  0,  chance, std::vector<std::uint8_t>(static_cast<std::size_t>(sx * sy * sz), cell)};
}

TEST(EditorBlockSet, RoundTripWritesZeroAndOne) {
    auto blocks = decodeBlockSet(kTwoCubeSet);
    ASSERT_TRUE(blocks);
    EXPECT_EQ(encodeBlockSet(*blocks), kTwoCubeSet);

    Tkloc b;
    b.sizeX = 2;
    b.sizeY = 3;
    b.sizeZ = 1;
    b.centreX = 1;
    b.centreY = 2;
    b.chance = 100;
    b.cells = {1, 0, 0, 1, 1, 1};
    auto bytes = encodeBlockSet({b, b});
    // Four bytes for the number of blocks, then for each block seven 4-byte numbers and its 2 * 3
    // * 1 = 6 cells: 72 bytes.
    EXPECT_EQ(bytes.size(), 4u + 2 * (28 + 6));
    auto back = decodeBlockSet(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1].cells, b.cells);
    EXPECT_EQ((*back)[1].centreY, 2);
    // Index (0 * 3 + 2) * 2 + 0 = 4 holds 1, and (1, 0, 0) is index 1, which holds 0. Swapped axes
    // would show up here.
    EXPECT_TRUE((*back)[1].cell(0, 2, 0));
    EXPECT_FALSE((*back)[1].cell(1, 0, 0));
}

// The editor refuses what it cannot show in its box, and opens sets the game
// refuses only for their chances or contents, so they can be mended.
TEST(EditorBlockSet, OpensWhatCanBeMendedAndNothingOutsideItsBox) {
    BlockRecord centreOutside = record(2, 1, 1, 1);
    // With a width of 2 the valid centres are 0 and 1, so 2 is the first one outside.
    centreOutside.centreX = 2;
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        // Empty when the set has to open.
        std::optional<BlockSetError> error;
    } cases[] = {
        {"short file", {1, 0}, BlockSetError::ShortFile},
        {"wider than the box", encodeBlockSetFile({record(kMaxBlockSize + 1, 1, 1, 1)}),
         BlockSetError::BadSize},
        {"centre outside", encodeBlockSetFile({centreOutside}), BlockSetError::CentreOutside},
        {"the largest block", encodeBlockSetFile({record(5, 5, 5, 1)}), std::nullopt},
        {"negative chance", encodeBlockSetFile({record(1, 1, 1, -1)}), std::nullopt},
        {"no chance at all", encodeBlockSetFile({record(1, 1, 1, 0)}), std::nullopt},
        {"block without a cube", encodeBlockSetFile({record(1, 1, 1, 1, 0)}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto blocks = decodeBlockSet(c.bytes);
        if (c.error) {
            ASSERT_FALSE(blocks);
            EXPECT_EQ(blocks.error(), *c.error);
        } else {
            EXPECT_TRUE(blocks);
        }
    }
}

} // namespace
} // namespace kk::editor
