/*
 * Holds the high score table's rules and its file form, and the table of keys that type a name. A
 * file is the table's entries one after another, with no header or count, so encodeRecordFile and
 * readEntry must agree on the order and width of the fields. Decoding fills a default table from
 * the front and keeps the defaults where the file ends early. It does not sort, so the entries
 * come back in file order.
 */
#include "kk/shell/records.h"

#include "kk/byte_io.h"
#include "kk/counted_string.h"

#include <utility>

namespace kk::shell {

RecordTable defaultRecordTable() {
    RecordTable table{};
    // Scores rise with the index here (0, 1, 2 and so on), the reverse of the order sortRecords
    // gives.
    for (int i = 0; i < kRecordCount; ++i)
        table[static_cast<std::size_t>(i)].score = i;
    return table;
}

// Bubble sort, highest score first, repeated until a pass exchanges nothing. Scores 0, 1, 2 become
// 1, 2, 0, then 2, 1, 0, and a third pass ends the loop. The comparison must stay strict: equal
// scores keep their order, and exchanging them would never let the loop end.
void sortRecords(RecordTable& table) {
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t j = 0; j + 1 < table.size(); ++j)
            if (table[j].score < table[j + 1].score) {
                std::swap(table[j], table[j + 1]);
                exchanged = true;
            }
    }
}

namespace {

// Low half first, then the high half: 0x100000002 is written as 2 and then 1. readI64 takes the
// eighth byte as the most significant, so the two agree as long as i32 puts its low byte first.
void writeI64(ByteWriter& out, std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    out.i32(static_cast<std::int32_t>(static_cast<std::uint32_t>(u & 0xFFFFFFFFu)));
    out.i32(static_cast<std::int32_t>(static_cast<std::uint32_t>(u >> 32)));
}

std::optional<std::int64_t> readI64(ByteReader& in) {
    auto b = in.bytes(8);
    if (!b)
        return std::nullopt;
    std::uint64_t u = 0;
    // Runs from the last byte down, since each shift pushes what was read earlier towards the high
    // end.
    for (int i = 7; i >= 0; --i)
        u = (u << 8) | (*b)[static_cast<std::size_t>(i)];
    return static_cast<std::int64_t>(u);
}

// One whole entry, or nothing when the bytes run out inside it.
std::optional<TScoreEntry> readEntry(ByteReader& in) {
    TScoreEntry e;
    const auto score = readI64(in);
    if (!score)
        return std::nullopt;
    const auto level = in.i32();
    const auto lines = in.i32();
    if (!level || !lines)
        return std::nullopt;
    const auto width = in.u8();
    const auto depth = in.u8();
    const auto height = in.u8();
    if (!width || !depth || !height)
        return std::nullopt;
    auto name = readCountedString(in);
    if (!name)
        return std::nullopt;
    // A long name is cut, not refused. The whole string has been read by then, so the next entry
    // still starts in the right place.
    if (name->size() > kMaxRecordNameLength)
        name->resize(kMaxRecordNameLength);
    e.score = *score;
    e.level = *level;
    e.lines = *lines;
    e.width = *width;
    e.depth = *depth;
    e.height = *height;
    e.name = std::move(*name);
    return e;
}

} // namespace

std::vector<std::uint8_t> encodeRecordFile(const RecordTable& table) {
    ByteWriter out;
    for (const TScoreEntry& e : table) {
        writeI64(out, e.score);
        out.i32(e.level);
        out.i32(e.lines);
        out.u8(e.width);
        out.u8(e.depth);
        out.u8(e.height);
        writeCountedString(out, e.name);
    }
    return out.take();
}

RecordTable decodeRecordFile(std::span<const std::uint8_t> bytes) {
    RecordTable table = defaultRecordTable();
    ByteReader in(bytes);
    for (TScoreEntry& slot : table) {
        // The entry is read into a local value first, so one cut off midway never reaches the
        // table. If the third entry is incomplete, slots 0 and 1 come from the file and slot 2
        // onwards keep their default scores.
        auto e = readEntry(in);
        if (!e)
            break;
        slot = std::move(*e);
    }
    return table;
}

namespace {

constexpr TNameKey plain(int code, char c) {
    return {static_cast<std::uint8_t>(code), c, false, false};
}
// Takes an unsigned char because the characters passed here lie above 127, which a signed char
// cannot hold without a cast.
constexpr TNameKey withAlt(int code, unsigned char c) {
    return {static_cast<std::uint8_t>(code), static_cast<char>(c), true, false};
}
constexpr TNameKey withShift(int code, char c) {
    return {static_cast<std::uint8_t>(code), c, false, true};
}

} // namespace

// A code alone does not name a character: 30 gives 'A' plain and another character with Alt, and 2
// gives '1' or, with Shift, '!'. A lookup has to compare both flags as well.
const std::array<TNameKey, kNameKeyCount> nameKeys{{
    plain(57, ' '),     plain(30, 'A'),     plain(48, 'B'),     plain(46, 'C'),
    plain(32, 'D'),     plain(18, 'E'),     plain(33, 'F'),     plain(34, 'G'),
    plain(35, 'H'),     plain(23, 'I'),     plain(36, 'J'),     plain(37, 'K'),
    plain(38, 'L'),     plain(50, 'M'),     plain(49, 'N'),     plain(24, 'O'),
    plain(25, 'P'),     plain(16, 'Q'),     plain(19, 'R'),     plain(31, 'S'),
    plain(20, 'T'),     plain(22, 'U'),     plain(47, 'V'),     plain(17, 'W'),
    plain(45, 'X'),     plain(21, 'Y'),     plain(44, 'Z'),     plain(11, '0'),
    plain(2, '1'),      plain(3, '2'),      plain(4, '3'),      plain(5, '4'),
    plain(6, '5'),      plain(7, '6'),      plain(8, '7'),      plain(9, '8'),
    plain(10, '9'),     withAlt(30, 0xA5),  withAlt(46, 0xC6),  withAlt(18, 0xCA),
    withAlt(38, 0xA3),  withAlt(49, 0xD1),  withAlt(24, 0xD3),  withAlt(31, 0x8C),
    withAlt(45, 0x8F),  withAlt(44, 0xAF),  plain(52, '.'),     plain(51, ','),
    plain(12, '-'),     withShift(2, '!'),  withShift(39, ':'), plain(39, ';'),
    withShift(10, '('), withShift(11, ')'), plain(40, '\''),    plain(26, '['),
    plain(27, ']'),
}};

} // namespace kk::shell
