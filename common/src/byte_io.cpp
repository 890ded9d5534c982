/*
 * Reads and writes little-endian numbers byte by byte, so the result does not depend on the
 * machine's own byte order. A read that finds too few bytes returns nothing and leaves the
 * position where it was.
 */
#include "kk/byte_io.h"

#include <bit>
#include <cstring>

namespace kk {

std::optional<std::uint8_t> ByteReader::u8() {
    if (remaining() < 1)
        return std::nullopt;
    return bytes_[pos_++];
}

std::optional<std::int32_t> ByteReader::i32() {
    if (remaining() < 4)
        return std::nullopt;
    std::uint32_t v = 0;
    // Starts at the highest byte: 58 02 00 00 becomes 0x258, which is 600.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | bytes_[pos_ + static_cast<std::size_t>(i)];
    pos_ += 4;
    return static_cast<std::int32_t>(v);
}

std::optional<double> ByteReader::f64() {
    if (remaining() < 8)
        return std::nullopt;
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | bytes_[pos_ + static_cast<std::size_t>(i)];
    pos_ += 8;
    return std::bit_cast<double>(v);
}

// Asking for 0 bytes succeeds with an empty vector, even at the end.
std::optional<std::vector<std::uint8_t>> ByteReader::bytes(std::size_t n) {
    if (remaining() < n)
        return std::nullopt;
    std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                  bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
    pos_ += n;
    return out;
}

void ByteWriter::i32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void ByteWriter::f64(double v) {
    // Stores the bit pattern itself, so f64 gives back exactly the same value.
    auto u = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        out_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

} // namespace kk
