/*
 * Checks the way of a block set from bytes to play: decodeBlockSetFile turns bytes into records,
 * buildBlockSet turns records into blocks and a bag, and loadBlockSet gives the same result for a
 * named file. The refusals are tables with one broken rule a row, many of them made by changing a
 * few bytes of one valid set. checkPlayableSet is asked directly which block is at fault and how
 * the message reads. The last tests need no file: they build small blocks in memory for the fit
 * test and the outlined edges.
 */
#include "kk/block.h"
#include "kk/block_set_file.h"
#include "kk/byte_io.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kk {
namespace {

// Little-endian 32-bit integers, then one byte a cell: count 1 at offset 0, sizes 2, 1, 1 at 4, 8
// and 12, centre 0, 0, 0 at 16, 20 and 24, chance 3 at 28, two filled cells at 32 and 33. The
// offsets given to withInt below rest on this layout.
const std::vector<std::uint8_t> kTwoCubeSet = {1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0,
                                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 1};

// The centre 0, 0, 0 lies inside any box of positive sizes. Without cells the block is solid; a
// given list is kept as it stands, even if its length does not match the sizes, so that a test can
// break one chosen rule.
BlockRecord record(int sx, int sy, int sz, int chance, std::vector<std::uint8_t> cells = {}) {
    if (cells.empty())
        cells.assign(static_cast<std::size_t>(sx * sy * sz), 1);
    return {sx, sy, sz, 0, 0, 0, chance, std::move(cells)};
}

TEST(BlockSetFile, DecodesTheThirtyFourByteExample) {
    auto blocks = decodeBlockSetFile(kTwoCubeSet);
    ASSERT_TRUE(blocks);
    ASSERT_EQ(blocks->size(), 1u);
    const BlockRecord& b = (*blocks)[0];
    EXPECT_EQ(b.sizeX, 2);
    EXPECT_EQ(b.sizeY, 1);
    EXPECT_EQ(b.sizeZ, 1);
    EXPECT_EQ(b.chance, 3);
    EXPECT_EQ(b.cells, (std::vector<std::uint8_t>{1, 1}));
    EXPECT_EQ(encodeBlockSetFile(*blocks), kTwoCubeSet);
}

// Works on its own copy, so the shared example stays whole. std::copy overwrites and does not grow
// the vector, so all four bytes must lie inside it: for 34 bytes the last valid offset is 30.
std::vector<std::uint8_t> withInt(std::vector<std::uint8_t> bytes, std::size_t at, std::int32_t v) {
    ByteWriter w;
    w.i32(v);
    std::copy(w.data().begin(), w.data().end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

struct MalformedCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
    BlockSetError gameError;
};

TEST(BlockSetFile, MalformedFilesAreRefusedByTheGame) {
    auto cut = [](std::size_t n) {
        return std::vector<std::uint8_t>(kTwoCubeSet.begin(),
                                         kTwoCubeSet.begin() + static_cast<std::ptrdiff_t>(n));
    };
    // Two rows need arithmetic. In "huge sizes", 0x7fffffff times itself wraps to 1 in 32 bits,
    // which the two cells present would satisfy, so ShortFile shows that the product is not taken
    // that way. In "block without a cube", the write at 30 covers the upper half of the chance,
    // already zero, and both cells, so the chance stays 3.
    const MalformedCase cases[] = {
        {"empty file", {}, BlockSetError::ShortFile},
        {"count only half there", {1, 0}, BlockSetError::ShortFile},
        {"ends inside the cells", cut(33), BlockSetError::ShortFile},
        {"ends inside the header", cut(20), BlockSetError::ShortFile},
        {"negative count", withInt(kTwoCubeSet, 0, -1), BlockSetError::ShortFile},
        {"huge count", withInt(kTwoCubeSet, 0, 0x7fffffff), BlockSetError::ShortFile},
        {"zero width", withInt(kTwoCubeSet, 4, 0), BlockSetError::BadSize},
        {"negative depth", withInt(kTwoCubeSet, 12, -5), BlockSetError::BadSize},
        {"huge sizes", withInt(withInt(kTwoCubeSet, 4, 0x7fffffff), 8, 0x7fffffff),
         BlockSetError::ShortFile},
        {"centre outside", withInt(kTwoCubeSet, 16, 2), BlockSetError::CentreOutside},
        {"negative centre", withInt(kTwoCubeSet, 24, -1), BlockSetError::CentreOutside},
        {"negative chance", withInt(kTwoCubeSet, 28, -1), BlockSetError::BadChance},
        {"no chance at all", withInt(kTwoCubeSet, 28, 0), BlockSetError::EmptyBag},
        {"no block", {0, 0, 0, 0}, BlockSetError::NoBlocks},
        {"bag beyond any sense", withInt(kTwoCubeSet, 28, 0x7fffffff), BlockSetError::BagTooLarge},
        // A block with no cube would fall through the floor for ever.
        {"block without a cube", withInt(kTwoCubeSet, 30, 0), BlockSetError::EmptyBlock},
        // Each cell of a built block takes some thirty bytes: a set of more
        // than a million cells would cost far more memory than its file.
        {"more cells than the game builds",
         encodeBlockSetFile(std::vector<BlockRecord>(kMaxSetCells / 125 + 1, record(5, 5, 5, 1))),
         BlockSetError::TooManyCells},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto records = decodeBlockSetFile(c.bytes);
        // Decoding and building share one error type, so a row need not say which of the two
        // refuses it. buildBlockSet runs only on records that decoded.
        auto built = records ? buildBlockSet(*records)
                             : Expected<BlockSetState, BlockSetError>(unexpected(records.error()));
        ASSERT_FALSE(built);
        EXPECT_EQ(built.error(), c.gameError);
    }
}

struct FaultCase {
    const char* what;
    std::vector<BlockRecord> set;
    BlockSetError error;
    // Index from 0 of the block at fault, or -1 when the set as a whole breaks the rule; index 1
    // reads as "block 2" in the text.
    int block;
    const char* text;
};

// The one check the game's loader and the editor's save share: it names the
// first block that breaks a rule, counted from 1 in its text.
TEST(BlockSetRules, TheFaultNamesTheBlockThatBreaksTheRule) {
    const BlockRecord good = record(2, 1, 1, 3);
    BlockRecord outside = good;
    // Width 2 allows centres 0 and 1, so 2 is the first value outside.
    outside.centreX = 2;
    const FaultCase cases[] = {
        {"no block", {}, BlockSetError::NoBlocks, -1, "the set holds no block"},
        {"empty second block",
         {good, record(2, 1, 1, 1, {0, 0})},
         BlockSetError::EmptyBlock,
         1,
         "block 2 has no cube"},
        {"negative chance",
         {good, good, record(1, 1, 1, -1)},
         BlockSetError::BadChance,
         2,
         "block 3 has a negative chance"},
        {"centre outside",
         {outside},
         BlockSetError::CentreOutside,
         0,
         "block 1's rotation centre lies outside its box"},
        {"zero size",
         {record(1, 0, 1, 1, {1})},
         BlockSetError::BadSize,
         0,
         "block 1 has an impossible size"},
        {"every chance zero",
         {record(1, 1, 1, 0), record(1, 1, 1, 0)},
         BlockSetError::EmptyBag,
         -1,
         "no block of the set can ever be picked"},
        // Two chances of 2^31 - 1 wrap a 32-bit sum to -2.
        {"chances that overflow",
         {record(1, 1, 1, 0x7fffffff), record(1, 1, 1, 0x7fffffff)},
         BlockSetError::BagTooLarge,
         -1,
         "the chances of the blocks add up to more than the bag can hold"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fault = checkPlayableSet(c.set);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->error, c.error);
        EXPECT_EQ(fault->block, c.block);
        EXPECT_EQ(describe(*fault), c.text);
    }
    EXPECT_FALSE(checkPlayableSet({good, record(1, 1, 1, 0)})) << "one block never picked";
}

// Chances 1, 2, 3 and 0 give one 0, two 1s, three 2s and no 3. The fourth block still keeps its
// place in blockSet, so the numbers in the bag stay valid as indices into it.
TEST(BlockSet, BagHoldsEachIndexChanceTimesInFileOrder) {
    auto built = buildBlockSet(
        {record(1, 1, 1, 1), record(1, 1, 1, 2), record(1, 1, 1, 3), record(1, 1, 1, 0)});
    ASSERT_TRUE(built);
    EXPECT_EQ(built->blockBag, (std::vector<std::int32_t>{0, 1, 1, 2, 2, 2}));
    EXPECT_EQ(built->blockSet.size(), 4u);
    EXPECT_EQ(built->blockSet[2].cell(0, 0, 0).filled, 1);
}

class BlockSetFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("kk_blockset_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "Klocki");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary, closed at the end of the statement, so the bytes are in the
        // file before a test loads it.
        std::ofstream(dir / "Klocki" / (name + ".zkloc"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path dir;
};

TEST_F(BlockSetFolder, LoadsTheNamedSetOrSaysWhyNot) {
    write("good", kTwoCubeSet);
    write("short", std::vector<std::uint8_t>(kTwoCubeSet.begin(), kTwoCubeSet.end() - 1));
    const auto good = loadBlockSet("good", dir.string());
    ASSERT_TRUE(good);
    EXPECT_EQ(good->blockBag, (std::vector<std::int32_t>{0, 0, 0}));

    const auto shortFile = loadBlockSet("short", dir.string());
    ASSERT_FALSE(shortFile);
    EXPECT_EQ(shortFile.error(), BlockSetError::ShortFile);
    const auto missing = loadBlockSet("missing", dir.string());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), BlockSetError::CannotOpen);
}

struct FitCase {
    int sx, sy, sz, width, depth;
    bool fits;
};

// A size fits where it is not larger than the room. Width picks first, and depth takes from the
// two sizes left with no second try: 2x5x3 in 3x2 is refused, though giving 3 to the width and 2
// to the depth would fit.
TEST(BlockSet, FitTestIsGreedyInTheOrderXZY) {
    const FitCase cases[] = {
        {5, 1, 1, 5, 1, true}, // width takes 5, depth takes 1
        {4, 4, 4, 3, 15, false}, {4, 4, 4, 15, 3, false},
        {2, 5, 3, 3, 2, false}, // width takes 2, depth finds neither 3 nor 5
        {2, 5, 3, 3, 5, true},   {1, 5, 5, 1, 5, true},
        {5, 5, 1, 1, 5, true},   {3, 3, 3, 3, 3, true},
        {3, 1, 3, 2, 2, false},  {1, 1, 1, 1, 1, true},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.sx << "x" << c.sy << "x" << c.sz << " in " << c.width << "x" << c.depth);
        auto built = buildBlockSet({record(c.sx, c.sy, c.sz, 1)});
        ASSERT_TRUE(built);
        EXPECT_EQ(blockSetFitsWell(built->blockSet, c.width, c.depth), c.fits);
    }
}

Tkloc blockOf(int sx, int sy, int sz, std::initializer_list<std::array<int, 3>> filled) {
    Tkloc b;
    b.sizeX = sx;
    b.sizeY = sy;
    b.sizeZ = sz;
    b.resetCells();
    for (auto [x, y, z] : filled)
        b.cell(x, y, z).filled = 1;
    // The edges follow from the filled flags, so they are marked last; whoever fills cells later
    // has to mark them again, as the solid block below does.
    markBlockEdges(b);
    return b;
}

using Edges = std::array<std::uint8_t, 12>;

// In the expected arrays, entries 1, 5, 9 and 10 are the edges round the +x face of a cube and 3,
// 7, 8 and 11 those round its -x face: these are the zeros where the pair touches.
TEST(BlockEdges, OutlinesConvexConcaveAndTouchingEdges) {
    Tkloc single = blockOf(1, 1, 1, {{0, 0, 0}});
    EXPECT_EQ(single.cell(0, 0, 0).edges, Edges({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));

    // Side by side along x: the four edges in the shared face are hidden.
    Tkloc pair = blockOf(2, 1, 1, {{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(pair.cell(0, 0, 0).edges, Edges({1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1}));
    EXPECT_EQ(pair.cell(1, 0, 0).edges, Edges({1, 1, 1, 0, 1, 1, 1, 0, 0, 1, 1, 0}));

    // An L in one layer: the inner vertical corner edge (x = 1, z = 1) stays an
    // outline on all three cubes.
    Tkloc l = blockOf(2, 1, 2, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    EXPECT_EQ(l.cell(0, 0, 0).edges[9], 1);  // +z/+x of the corner cube
    EXPECT_EQ(l.cell(1, 0, 0).edges[8], 1);  // +z/-x
    EXPECT_EQ(l.cell(0, 0, 1).edges[10], 1); // -z/+x

    // Cubes touching only along an edge keep it.
    Tkloc diag = blockOf(2, 2, 1, {{0, 0, 0}, {1, 1, 0}});
    // The shared edge runs along z at x = 1, y = 1: it is edge 5 of the lower cube and edge 3 of
    // the upper one.
    EXPECT_EQ(diag.cell(0, 0, 0).edges[5], 1);
    EXPECT_EQ(diag.cell(1, 1, 0).edges[3], 1);

    // Inside a full 3x3x3 solid, the centre cube has no outline; empty cells none.
    Tkloc solid = blockOf(3, 3, 3, {});
    for (auto& c : solid.cells)
        c.filled = 1;
    markBlockEdges(solid);
    EXPECT_EQ(solid.cell(1, 1, 1).edges, Edges{});
    EXPECT_EQ(l.cell(1, 0, 1).edges, Edges{});
}

} // namespace
} // namespace kk
