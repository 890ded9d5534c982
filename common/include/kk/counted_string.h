// The counted string of the configuration and record files: a signed 32-bit
// length, then that many 8-bit (Windows-1250) bytes. The empty text is never
// stored with length 0; it is written as the two bytes 01 02, and those two
// bytes read back as the empty text.
#pragma once

#include "kk/byte_io.h"

#include <optional>
#include <string>

namespace kk {

// Nothing when the length claims more bytes than remain (a short file).
// A length of 0 or below reads as the empty text and consumes only the length.
std::optional<std::string> readCountedString(ByteReader& in);
void writeCountedString(ByteWriter& out, const std::string& text);

} // namespace kk
