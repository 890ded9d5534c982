// Where every program finds the picture it gives its windows: inside the data
// folder, relative to the program folder, which is the current directory. The
// data generator writes it there.
#pragma once

namespace kk {

inline constexpr const char* kWindowIconFile = "dane/kostkarka.png";

} // namespace kk
