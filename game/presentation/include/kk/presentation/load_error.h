// The error of a data-file reader: the text and caption of the message box the
// game shows before it stops. The readers show nothing themselves, so tests and
// tools can inspect the failure.
#pragma once

#include <string>

namespace kk::presentation {

struct LoadError {
    std::string message;
    std::string caption;

    bool operator==(const LoadError&) const = default;
};

} // namespace kk::presentation
