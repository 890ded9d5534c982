// The high-score table of the chosen block set, its record file's bytes
// (ten entries, little-endian, no header; record_store.h keeps it), the stable
// exchange sort that keeps it best first, the table's defaults and the keys
// that type a name on the game-over screen. Names are Windows-1250 bytes.
//
// Entry layout: score i64, level i32, lines i32, width, depth, height (bytes),
// then the name as a counted string. Decoding is partial: every entry the
// bytes hold whole keeps the file's values, the rest keep the defaults.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kk::shell {

struct TScoreEntry {
    std::string name;
    std::int64_t score = 0;
    std::int32_t level = 1;
    std::int32_t lines = 1;
    std::uint8_t width = 6, depth = 6, height = 15;

    bool operator==(const TScoreEntry&) const = default;
};

inline constexpr int kRecordCount = 10;
using RecordTable = std::array<TScoreEntry, kRecordCount>;

inline constexpr const char* kRecordWriteCaption = "Błąd";
inline constexpr const char* kRecordWriteText = "Błąd podczas zapisu pliku rekordów!";

// A name read from a file keeps at most this many characters.
inline constexpr std::size_t kMaxRecordNameLength = 60;

// Entry i has an empty name and score i (so the sorted table reads 9 down to 0).
RecordTable defaultRecordTable();
// Exchange passes until one makes no exchange; equal scores keep their order.
void sortRecords(RecordTable& table);
std::vector<std::uint8_t> encodeRecordFile(const RecordTable& table);
// Over the defaults, not sorted.
RecordTable decodeRecordFile(std::span<const std::uint8_t> bytes);

// One key of the name entry: the character it types and the modifier it needs.
struct TNameKey {
    std::uint8_t scanCode = 0;
    char character = 0; // a Windows-1250 byte
    bool needsRightAlt = false;
    bool needsShift = false;
};
inline constexpr int kNameKeyCount = 57;
extern const std::array<TNameKey, kNameKeyCount> nameKeys;

inline constexpr int kScanLeftShift = 42, kScanRightShift = 54, kScanRightAlt = 184;

} // namespace kk::shell
