// The high-score table of the chosen block set, its record file
// "Klocki/<set name>.rek" (ten entries, little-endian, no header), the stable
// exchange sort that keeps it best first, and the table's defaults. Names are
// Windows-1250 bytes.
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

} // namespace kk::shell
