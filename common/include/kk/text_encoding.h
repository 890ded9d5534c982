// Texts in the data files are Windows-1250 bytes. They stay bytes inside the
// programs and are converted only where they reach the operating system or a
// toolkit that speaks Unicode.
#pragma once

#include <string>

namespace kk {

std::string cp1250ToUtf8(const std::string& bytes);
// Characters without a Windows-1250 code become '?'.
std::string utf8ToCp1250(const std::string& utf8);

} // namespace kk
