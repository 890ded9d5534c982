// Little-endian reading and writing of the binary records every data file of
// the system is made of. The reader is bounded: it never reads past the end of
// its buffer and tells how many bytes remain, so a loader can refuse a count or
// size that the file cannot hold before it allocates anything.
//
// Varints are the usual base-128 kind, lowest seven bits first, the top bit of
// a byte set while more follow; at most ten bytes make one 64-bit value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kk {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - pos_; }
    std::size_t position() const { return pos_; }

    // Each returns nothing, and consumes nothing, when too few bytes remain.
    std::optional<std::uint8_t> u8();
    std::optional<std::int32_t> i32();
    std::optional<std::uint64_t> u64();
    std::optional<double> f64();
    std::optional<std::uint64_t> varint();
    // Exactly n bytes, or nothing.
    std::optional<std::vector<std::uint8_t>> bytes(std::size_t n);

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

class ByteWriter {
public:
    void u8(std::uint8_t v) { out_.push_back(v); }
    void i32(std::int32_t v);
    void u64(std::uint64_t v);
    void f64(double v);
    void varint(std::uint64_t v);
    void bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
    void text(const std::string& s) { out_.insert(out_.end(), s.begin(), s.end()); }

    const std::vector<std::uint8_t>& data() const { return out_; }
    std::vector<std::uint8_t> take() { return std::move(out_); }

private:
    std::vector<std::uint8_t> out_;
};

// The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320), which the
// replay files end with.
std::uint32_t crc32(std::span<const std::uint8_t> bytes);

} // namespace kk
