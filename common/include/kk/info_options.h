// The two options every program answers before it does anything else (before
// choosing its folder, before any window): --version and --help print to
// standard output and end the program with status 0. Every other argument is
// ignored, as it always was.
#pragma once

#include <optional>
#include <string>

namespace kk {

// The text to print for the first --version or --help among the arguments
// (argv[0] excluded), or nothing when neither is there.
std::optional<std::string> infoOptionText(int argc, const char* const* argv, const char* name,
                                          const char* summary);

// Prints that text when there is one; the status to end with (0, or 1 when
// standard output could not take it), or nothing to go on.
std::optional<int> answerInfoOption(int argc, const char* const* argv, const char* name,
                                    const char* summary);

} // namespace kk
