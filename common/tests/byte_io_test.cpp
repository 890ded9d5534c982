/*
 * Pins the exact bytes of ByteWriter's integers, the way ByteReader takes them back or refuses
 * them without moving, and the checksum of a known text.
 */
#include "kk/byte_io.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace kk {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteIo, VarintsTakeSevenBitsAByteLowestFirst) {
    struct Case {
        std::uint64_t value;
        Bytes bytes;
    };
    // 300 shows the split: its low seven bits are 0x2C, written as 0xAC with the "more follows"
    // bit 0x80, and 300 >> 7 leaves 0x02. The largest value needs ten bytes: nine carry 63 bits
    // and the last one bit.
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {UINT64_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
    };
    for (const Case& c : cases) {
        ByteWriter out;
        out.varint(c.value);
        EXPECT_EQ(out.data(), c.bytes) << c.value;
        ByteReader in(c.bytes);
        EXPECT_EQ(in.varint(), c.value);
        EXPECT_EQ(in.remaining(), 0u) << c.value;
    }
}

TEST(ByteIo, AVarintCutShortOrTooLongIsNoneAndConsumesNothing) {
    // The first three inputs end while another byte is due; the fourth runs on past the ten bytes
    // a 64-bit value can need.
    for (const Bytes& bad : {Bytes{}, Bytes{0x80}, Bytes{0xFF, 0xFF}, Bytes(11, 0x80)}) {
        ByteReader in(bad);
        EXPECT_FALSE(in.varint()) << bad.size() << " bytes";
        EXPECT_EQ(in.position(), 0u);
    }
}

TEST(ByteIo, U64IsLittleEndianAndNeedsAllEightBytes) {
    ByteWriter out;
    out.u64(0x0102030405060708u);
    const Bytes expected{8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(out.data(), expected);
    EXPECT_EQ(ByteReader(expected).u64(), 0x0102030405060708u);
    ByteReader shortBytes(std::span<const std::uint8_t>(expected).first(7));
    EXPECT_FALSE(shortBytes.u64());
    EXPECT_EQ(shortBytes.remaining(), 7u);
}

TEST(ByteIo, Crc32IsTheZipOne) {
    constexpr std::string_view check = "123456789";
    const Bytes bytes(check.begin(), check.end());
    EXPECT_EQ(crc32(bytes), 0xCBF43926u);
    EXPECT_EQ(crc32({}), 0u);
}

} // namespace
} // namespace kk
