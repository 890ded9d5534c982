/*
 * Converts text between Windows-1250 and UTF-8 by way of Unicode code points, using one table for
 * the upper 128 bytes. Towards UTF-8 the byte indexes the table; in the other direction the table
 * is searched for the code point. Bad input is not reported as an error: it turns into U+FFFD on
 * the way to UTF-8 and into '?' on the way back.
 */
#include "kk/text_encoding.h"

#include <array>
#include <cstdint>

namespace kk {

namespace {

// Unicode code points of the Windows-1250 bytes 0x80..0xFF; 0 where the code
// page leaves a byte undefined.
constexpr std::array<std::uint16_t, 128> kUpperHalf{
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Writes at most three bytes, which is enough for the 16-bit table entries and U+FFFD. For
// example, 0x0104 becomes 0xC4 0x84.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at s[i]; a malformed byte decodes as U+FFFD.
std::uint32_t nextCodePoint(const std::string& s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    std::uint8_t b = byte(i++);
    // The lead byte tells how many continuation bytes follow. A stray continuation byte, 0x80 to
    // 0xBF, also gets 0 here and is refused by the next test.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (b >= 0x80 && extra == 0)
        return 0xFFFD;
    // The mask strips the length marker: 0x1F, 0x0F or 0x07 for one, two or three extra bytes.
    std::uint32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so decoding resumes with it: 0xC4
        // followed by 'A' gives U+FFFD and then 'A'.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

} // namespace

std::string cp1250ToUtf8(const std::string& bytes) {
    std::string out;
    for (char c : bytes) {
        auto b = static_cast<std::uint8_t>(c);
        std::uint32_t cp = b < 0x80 ? b : kUpperHalf[b - 0x80];
        appendUtf8(out, cp == 0 ? 0xFFFD : cp);
    }
    return out;
}

std::string utf8ToCp1250(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp = nextCodePoint(utf8, i);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        // Code points below 0x80 have already been handled, so cp cannot match the 0 entries of
        // undefined bytes. U+FFFD is not in the table and stays '?'.
        for (std::size_t k = 0; k < kUpperHalf.size(); ++k)
            if (kUpperHalf[k] == cp) {
                // U+0104 sits at index 37, so it becomes byte 0xA5.
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        out += mapped;
    }
    return out;
}

} // namespace kk
