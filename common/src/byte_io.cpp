/*
 * Reads and writes the little-endian primitives of the data files, independently of the machine's
 * byte order, and computes a checksum over bytes. Each read checks what remains before it moves
 * on, and a failed read leaves the position where it was, so the caller can tell missing data from
 * a value and still use the rest.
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
    // Starts with the highest byte, which is stored last: 01 02 00 00 gives 0x0201, or 513.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | bytes_[pos_ + static_cast<std::size_t>(i)];
    pos_ += 4;
    return static_cast<std::int32_t>(v);
}

std::optional<std::uint64_t> ByteReader::u64() {
    if (remaining() < 8)
        return std::nullopt;
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | bytes_[pos_ + static_cast<std::size_t>(i)];
    pos_ += 8;
    return v;
}

std::optional<double> ByteReader::f64() {
    const auto v = u64();
    if (!v)
        return std::nullopt;
    return std::bit_cast<double>(*v);
}

// Takes seven bits per byte, lowest group first; a set top bit means that more follow. AC 02 gives
// 0x2C + (2 << 7) = 300.
std::optional<std::uint64_t> ByteReader::varint() {
    const std::size_t start = pos_;
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64 && pos_ < bytes_.size(); shift += 7) {
        const std::uint8_t b = bytes_[pos_++];
        v |= std::uint64_t{b & 0x7Fu} << shift;
        if (!(b & 0x80))
            return v;
    }
    // Cut short, or longer than any 64-bit value takes.
    pos_ = start;
    return std::nullopt;
}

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

void ByteWriter::u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::f64(double v) {
    u64(std::bit_cast<std::uint64_t>(v));
}

void ByteWriter::varint(std::uint64_t v) {
    while (v >= 0x80) {
        // The cast keeps the low eight bits, that is seven bits of value and the continuation
        // mark.
        out_.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out_.push_back(static_cast<std::uint8_t>(v));
}

// The reflected CRC-32 worked bit by bit, without a table. Empty input gives 0.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace kk
